#include "ui/Speichervorgang.h"

#include "dateien/SichereDatei.h"
#include "dateien/Textdatei.h"
#include "ui/Sanduhr.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

#include <exception>
#include <memory>
#include <thread>

namespace speichervorgang {
namespace {

// How long the disk may stand still before the dialog offers to cancel.
constexpr qint64 StillstandMs = 5000;

} // namespace

QStringList speichern(QWidget* fenster, const QString& pfad, const QByteArray& inhalt)
{
    dateien::Fortgang fortgang;
    QStringList reste;
    std::exception_ptr fehler;
    std::atomic<bool> fertig{false};
    QEventLoop schleife;
    Sanduhr sanduhr;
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
    if (fehler)
        std::rethrow_exception(fehler);
    return reste;
}

} // namespace speichervorgang
