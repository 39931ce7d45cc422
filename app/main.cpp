#include "ui/Borkanverfahren.h"
#include "ui/Fehleranzeige.h"
#include "ui/Programm.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    Anwendung app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.borkanverfahren.Borkan"));

    // Qt's own dialogs and buttons speak the desktop's language.
    QTranslator qtTexte;
    if (qtTexte.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexte);

    FensterErzeugen();
    Borkan->show();
    const int rc = app.exec();
    FensterZerstoeren();
    return rc;
}
