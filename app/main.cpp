#include "app/Anzeigefehler.h"
#include "ui/Anwendung.h"
#include "ui/Plattform.h"
#include "ui/Programm.h"

int main(int argc, char** argv)
{
    std::vector<char*> argumente = plattform::argumente(argc, argv, plattform::ausDerUmgebung());
    int anzahl = static_cast<int>(argumente.size()) - 1;
    anzeigefehler::abfangen();
    Anwendung app(anzahl, argumente.data());
    anzeigefehler::durchlassen();
    return ProgrammAusfuehren(app);
}
