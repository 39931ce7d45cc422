#include "ui/Anwendung.h"
#include "ui/Laufumgebung.h"
#include "ui/Plattform.h"
#include "ui/Programm.h"

int main(int argc, char** argv)
{
    std::vector<char*> argumente = plattform::argumente(argc, argv, plattform::ausDerUmgebung());
    int anzahl = static_cast<int>(argumente.size()) - 1;
    const laufumgebung::Laufordner laufordner;
    laufumgebung::ohneEigenenBus();
    Anwendung app(anzahl, argumente.data());
    return ProgrammAusfuehren(app);
}
