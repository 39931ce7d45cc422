/*
 * Checks that an error's text reaches a critical message box with the expected caption and closing
 * mark, and that an exception thrown in a command or an event handler does not stop the code that
 * follows. The boxes open inside mitAntworten, which clicks OK and returns what was shown, to be
 * compared as a Meldungsbild. Werfer supplies the exceptions through a function that the test sets
 * first.
 */
#include "tests/ui/Dialoghelfer.h"
#include "ui/befehle/Befehl.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <new>
#include <stdexcept>

using namespace testhelfer;

namespace {

// A failing command, and an event handler that runs out of memory, as Qt's painting
// of a huge text can.
class Werfer : public QObject {
public:
    // Must be set before befehl() or a User event runs, as calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> wirf;
    void befehl() { wirf(); }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            wirf();
        return QObject::event(e);
    }
};

} // namespace

class FehleranzeigeTest : public QObject {
    Q_OBJECT
private slots:
    void titelNachProgrammdatei_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("titel");
        // Together the rows expect the folder dropped, the name cut at its first dot, and its
        // first letter kept with the rest in lower case: "borkan" stays, "BORKAN.EXE" becomes
        // "Borkan".
        QTest::newRow("klein") << "/usr/bin/borkan"
                               << "borkan";
        QTest::newRow("gross") << "/opt/BORKAN.EXE"
                               << "Borkan";
        QTest::newRow("mehrere Punkte") << "C:/x/Borkan.v2.exe"
                                        << "Borkan";
        QTest::newRow("ohne Punkt") << "BoRkAn"
                                    << "Borkan";
    }
    void titelNachProgrammdatei()
    {
        QFETCH(QString, datei);
        QFETCH(QString, titel);
        QCOMPARE(fehleranzeige::anwendungstitel(datei), titel);
    }

    // The rule itself is a core test; here, that the stop box shows the message with it.
    void punktregel_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("angezeigt");
        QTest::newRow("Buchstabe") << "Stream-Schreibfehler"
                                   << "Stream-Schreibfehler.";
        QTest::newRow("schon Punkt") << "Ende."
                                     << "Ende.";
        QTest::newRow("Ausrufezeichen") << "Halt!"
                                        << "Halt!";
        // A question mark still gets a full stop, unlike an exclamation mark; an empty message
        // gets none.
        QTest::newRow("Fragezeichen") << "Wirklich?"
                                      << "Wirklich?.";
        QTest::newRow("Ziffer") << "Fehler 7"
                                << "Fehler 7.";
        QTest::newRow("Umlaut") << QStringLiteral("Größe") << QStringLiteral("Größe.");
        QTest::newRow("leer") << ""
                              << "";
    }
    void punktregel()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, angezeigt);
        const auto gesehen = mitAntworten([&] { fehleranzeige::zeigen(meldung); }, {knopf("OK")});
        // Checked before gesehen[0] is read: a failed QCOMPARE returns, so an empty result is
        // never indexed.
        QCOMPARE(gesehen.size(), std::size_t(1));
        QCOMPARE(bild(gesehen[0]), (Meldungsbild{angezeigt, fehlertitel(), QMessageBox::Critical}));
    }

    void fehlerWirdAngezeigtUndProgrammLaeuftWeiter_data()
    {
        QTest::addColumn<bool>("imBefehl"); // else in an event handler
        QTest::addColumn<bool>("speicher");
        QTest::addColumn<QString>("text");
        QTest::newRow("Befehl, Laufzeitfehler")
            << true << false << QStringLiteral("Fehler bei Bereichsprüfung.");
        // For std::bad_alloc the box is expected to show a fixed sentence, while the runtime error
        // shows its own text with a full stop added.
        QTest::newRow("Befehl, Speicher")
            << true << true << QStringLiteral("Zu wenig Arbeitsspeicher.");
        QTest::newRow("Ereignis, Speicher")
            << false << true << QStringLiteral("Zu wenig Arbeitsspeicher.");
    }
    void fehlerWirdAngezeigtUndProgrammLaeuftWeiter()
    {
        QFETCH(bool, imBefehl);
        QFETCH(bool, speicher);
        QFETCH(QString, text);
        Werfer w;
        QAction aktion;
        // The command is connected through befehl::verbinden, as the exception has to end within
        // that connection.
        befehl::verbinden(&aktion, &QAction::triggered, &w, &Werfer::befehl);
        int danach = 0;
        w.wirf = [&] {
            if (!speicher)
                throw std::runtime_error("Fehler bei Bereichsprüfung");
            throw std::bad_alloc();
        };
        const auto gesehen = mitAntworten(
            [&] {
                // trigger() returns normally: the error ended inside the command's slot.
                if (imBefehl) {
                    aktion.trigger();
                } else {
                    // Posting sends the event through the application object; a direct w.event()
                    // call would throw straight into the test.
                    QCoreApplication::postEvent(&w, new QEvent(QEvent::User));
                    // Delivers the event now, so the box opens and is answered before this call
                    // returns.
                    QCoreApplication::processEvents();
                }
                // Reached only if no exception escaped the branch above; the check for 1 below
                // relies on that.
                ++danach;
            },
            {knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(1));
        QCOMPARE(bild(gesehen[0]), (Meldungsbild{text, fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(danach, 1);
    }
};

BORKAN_TEST_MAIN(FehleranzeigeTest)
#include "FehleranzeigeTest.moc"
