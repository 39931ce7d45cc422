#include "ui/befehle/Speichervorgang.h"

#include "dateien/Dateifehler.h"
#include "dateien/SichereDatei.h"
#include "dateien/Textdatei.h"
#include "ui/befehle/Sanduhr.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

#include <csignal>
#include <exception>
#include <memory>
#include <pthread.h>
#include <thread>

namespace speichervorgang {
namespace {

// How long the disk may stand still before the dialog offers to cancel.
constexpr qint64 StillstandMs = 5000;

// Cancelling wakes the save's thread with this signal from a wait that the disk holds up
// (where the file system lets a signal end it), so that the save sees it was cancelled.
extern "C" void wecken(int) {}

int wecker()
{
    static const int signal = [] {
        struct sigaction a {};
        a.sa_handler = wecken; // no SA_RESTART
        sigemptyset(&a.sa_mask);
        ::sigaction(SIGRTMIN, &a, nullptr);
        return SIGRTMIN;
    }();
    return signal;
}

} // namespace

QStringList speichern(QWidget* fenster, const QString& pfad, const QByteArray& inhalt)
{
    dateien::Fortgang fortgang;
    QStringList reste;
    std::exception_ptr fehler;
    std::atomic<bool> fertig{false};
    QEventLoop schleife;
    Sanduhr sanduhr;
    const int weckSignal = wecker();
    std::thread arbeit([&] {
        try {
            reste = textdatei::schreiben(pfad, inhalt, &fortgang);
        } catch (...) {
            fehler = std::current_exception(); // thrown again on the window's thread
        }
        fertig = true;
        QMetaObject::invokeMethod(&schleife, &QEventLoop::quit, Qt::QueuedConnection);
    });
    const auto ende = qScopeGuard([&] {
        fortgang.abbrechen = !fertig;
        arbeit.join();
    });

    std::unique_ptr<QProgressDialog> dialog;
    quint64 schritte = 0;
    QElapsedTimer still;
    still.start();
    QTimer aufpasser;
    QObject::connect(&aufpasser, &QTimer::timeout, [&] {
        if (fortgang.schritte != schritte) {
            schritte = fortgang.schritte;
            still.restart();
        }
        if (dialog || (!fortgang.wartet && still.elapsed() < StillstandMs))
            return;
        const QString text = fortgang.wartet
                                 ? QStringLiteral("Die Datei %1 wird von einem anderen Programm "
                                                  "benutzt. Borkan wartet, bis sie frei wird …")
                                 : QStringLiteral("Die Datei %1 wird gespeichert …");
        dialog = std::make_unique<QProgressDialog>(text.arg(pfad), QStringLiteral("Abbrechen"), 0,
                                                   0, fenster);
        dialog->setObjectName(QStringLiteral("Speichervorgang"));
        dialog->setWindowTitle(QStringLiteral("Speichern"));
        dialog->setWindowModality(Qt::ApplicationModal);
        const auto abbrechen = [&] {
            fortgang.abbrechen = true;
            ::pthread_kill(arbeit.native_handle(), weckSignal);
            schleife.quit();
        };
        QObject::connect(dialog.get(), &QProgressDialog::canceled, abbrechen);
        QObject::connect(dialog.get(), &QDialog::rejected, abbrechen); // Escape
        sanduhr.aus(); // a dialog is answered with the usual pointer
        dialog->show();
        schleife.quit(); // input again, for the dialog
    });
    aufpasser.start(50);
    // Input only for the dialog, while it shows; until then it waits, and nothing else
    // the user does can start meanwhile.
    while (!fertig)
        schleife.exec(dialog && dialog->isVisible() && !fortgang.abbrechen
                          ? QEventLoop::AllEvents
                          : QEventLoop::ExcludeUserInputEvents);
    aufpasser.stop();
    dialog.reset();
    if (fehler && fortgang.abbrechen) {
        // A wait that the cancel broke off fails as it can; the file is as it was all the
        // same, unless the message says its old bytes could not be put back.
        try {
            std::rethrow_exception(fehler);
        } catch (const dateifehler::NichtWiederhergestellt&) {
            throw;
        } catch (const std::exception&) {
            throw dateifehler::Abgebrochen();
        }
    }
    if (fehler)
        std::rethrow_exception(fehler);
    return reste;
}

} // namespace speichervorgang
