#include "ui/Programm.h"

#include "ui/About.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Passwort.h"
#include "ui/Sprache.h"
#include "ui/Zugang.h"

#include <QApplication>
#include <QSessionManager>

void FensterErzeugen()
{
    zugang::einrichten();
    Borkan = new TBorkan;
    InfoBox = new TInfoBox(Borkan);
    RegelnBox = new TRegelnBox(Borkan);
    Autor = new TAutor(InfoBox);
    PasswordDlg = new TPasswordDlg(Borkan);

#ifndef QT_NO_SESSIONMANAGER
    // The desktop's log-off or shutdown asks the main window's close query.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, Borkan,
                     [](QSessionManager& sitzung) {
                         if (!sitzung.allowsInteraction())
                             return;
                         const bool erlaubt = Borkan->FormCloseQuery();
                         sitzung.release();
                         if (!erlaubt)
                             sitzung.cancel();
                     });
#endif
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

int ProgrammAusfuehren(QApplication& app)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("example.borkan.Borkan"));
    sprache::deutschEinstellen(app);

    FensterErzeugen();
    Borkan->show();
    const int rc = app.exec();
    FensterZerstoeren();
    return rc;
}
