#include "ui/Programm.h"

#include "ui/About.h"
#include "ui/Analyse.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Passwort.h"
#include "ui/fensterverhalten/Fensterwechsel.h"
#include "ui/umgebung/Sprache.h"
#include "ui/zugang/Zugang.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSessionManager>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>
#include <unistd.h>

namespace {

// The program keeps no state beyond the user's files: Qt's file dialog writes its history
// and last folder into the user's settings when it goes, here into a private folder that
// goes with the run. Inside the user's own runtime folder it is made only when the dialog
// writes, so a run the desktop ends leaves nothing either.
class EinstellungenDesLaufs {
public:
    EinstellungenDesLaufs()
    {
        const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QFileInfo ordner(laufzeit);
        const auto fremd = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                           | QFileDevice::WriteOther;
        if (laufzeit.startsWith(QLatin1Char('/')) && ordner.isDir()
            && ordner.ownerId() == ::geteuid() && (ordner.permissions() & fremd) == 0)
            pfad_ = laufzeit
                    + QStringLiteral("/borkan-%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(QRandomGenerator::system()->generate64(), 0, 36);
        else if (vorrat_.emplace(); vorrat_->isValid())
            pfad_ = vorrat_->path();
        if (pfad_.isEmpty())
            return;
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, pfad_);
    }
    ~EinstellungenDesLaufs()
    {
        if (!vorrat_ && !pfad_.isEmpty())
            QDir(pfad_).removeRecursively();
    }
    EinstellungenDesLaufs(const EinstellungenDesLaufs&) = delete;
    EinstellungenDesLaufs& operator=(const EinstellungenDesLaufs&) = delete;

private:
    std::optional<QTemporaryDir> vorrat_; // where there is no private runtime folder
    QString pfad_;
};

} // namespace

void FensterErzeugen()
{
    zugang::einrichten();
    fensterwechsel::einrichten();
    Borkan = new TBorkan;
    InfoBox = new TInfoBox(Borkan);
    RegelnBox = new TRegelnBox(Borkan);
    Autor = new TAutor(InfoBox);
    PasswordDlg = new TPasswordDlg(Borkan);
    Analyse = new TAnalyse(Borkan);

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
    Analyse = nullptr;
}

int ProgrammAusfuehren(QApplication& app)
{
    const EinstellungenDesLaufs einstellungen;
    QGuiApplication::setDesktopFileName(QStringLiteral("example.borkan.Borkan"));
    sprache::deutschEinstellen(app);

    FensterErzeugen();
    Borkan->show();
    const int rc = app.exec();
    FensterZerstoeren();
    return rc;
}
