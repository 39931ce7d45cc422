#include "ui/Programm.h"

#include "ui/About.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Passwort.h"
#include "ui/Sprache.h"

#include <QApplication>
#include <QSessionManager>
#include <QSettings>
#include <QTemporaryDir>

void FensterErzeugen()
{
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
    // The program keeps no state beyond the user's files: Qt's file dialog writes its
    // history and last folder into the user's settings when it goes, here into a
    // private folder that goes with the run.
    const QTemporaryDir einstellungen;
    if (einstellungen.isValid()) {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, einstellungen.path());
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("example.borkan.Borkan"));
    sprache::deutschEinstellen(app);

    FensterErzeugen();
    Borkan->show();
    const int rc = app.exec();
    FensterZerstoeren();
    return rc;
}
