#include "app/Anzeigefehler.h"
#include "ui/Programm.h"
#include "ui/befehle/Anwendung.h"
#include "ui/umgebung/Laufumgebung.h"
#include "ui/umgebung/Plattform.h"

int main(int argc, char** argv)
{
    std::vector<char*> argumente = plattform::argumente(argc, argv, plattform::ausDerUmgebung());
    int anzahl = static_cast<int>(argumente.size()) - 1;
    const laufumgebung::Laufordner laufordner;
    laufumgebung::ohneEigenenBus();
    anzeigefehler::abfangen(laufumgebung::Laufordner::entfernen);
    Anwendung app(anzahl, argumente.data());
    anzeigefehler::durchlassen();
    return ProgrammAusfuehren(app);
}
