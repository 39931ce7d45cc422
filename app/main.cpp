#include "ui/Borkanverfahren.h"
#include "ui/Fehleranzeige.h"
#include "ui/Programm.h"
#include "ui/Sprache.h"

int main(int argc, char** argv)
{
    Anwendung app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.borkan.Borkan"));
    sprache::deutschEinstellen(app);

    FensterErzeugen();
    Borkan->show();
    const int rc = app.exec();
    FensterZerstoeren();
    return rc;
}
