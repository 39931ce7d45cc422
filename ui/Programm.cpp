#include "ui/Programm.h"

#include "ui/About.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Passwort.h"

void FensterErzeugen()
{
    Borkan = new TBorkan;
    InfoBox = new TInfoBox(Borkan);
    RegelnBox = new TRegelnBox(Borkan);
    Autor = new TAutor(InfoBox);
    PasswordDlg = new TPasswordDlg(Borkan);
}

void FensterZerstoeren()
{
    delete Borkan; // owns the side windows
    Borkan = nullptr;
    InfoBox = nullptr;
    RegelnBox = nullptr;
    Autor = nullptr;
    PasswordDlg = nullptr;
}
