// The busy cursor over the commands that can take a while (Start, loading, saving, the
// key word generator): on while they work, off over their dialogs and messages, and gone
// when they end, whichever way, errors included.
#include "tests/hilfen/Dateien.h"
#include "tests/ui/Dialoghelfer.h"

#include "ui/Programm.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace testhelfer;

namespace {

// The pointer shape the application forces at this moment, or -1 for none.
int erzwungen()
{
    // Qt keeps the forced cursors on a stack and returns the top one, or null when there is none.
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}

// Types a name into a file dialog and accepts it.
Antwort dateiname(const QString& name)
{
    // The name is captured by value, since the answer runs after this function has returned.
    return [name](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY2(d, "kein Dateidialog");
        // This is the object name in Qt's own file dialog; a native one would have no such child.
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(feld);
        feld->setText(name);
        // Queued, so that this answer returns before Enter is handled, and a message that follows
        // counts as a window of its own.
        QMetaObject::invokeMethod(
            feld, [feld] { QTest::keyClick(feld, Qt::Key_Return); }, Qt::QueuedConnection);
    };
}

// Works like dateiname, but on the field of the code number dialog; setText puts the digits in
// without key events.
Antwort codezahl(const QString& ziffern)
{
    return [ziffern](QWidget* w) {
        auto* feld = w->findChild<QLineEdit*>(QStringLiteral("Passwort"));
        QVERIFY(feld);
        feld->setText(ziffern);
        QMetaObject::invokeMethod(
            feld, [feld] { QTest::keyClick(feld, Qt::Key_Return); }, Qt::QueuedConnection);
    };
}

} // namespace

class SanduhrTest : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;

    QString pfad(const QString& name) const { return ordner_.filePath(name); }

private slots:
    // Runs before each row. The folder itself lasts for all rows, so the rows that save use
    // different file names.
    void init()
    {
        fensterErzeugen();
        QVERIFY(hilfen::anlegen(pfad(QStringLiteral("da.txt")), "GEHEIM\r\nTEXT\r\n"));
    }
    void cleanup() { FensterZerstoeren(); }

    void sanduhr_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QString>("befehlsname");
        // Each window the command opens, answered in turn: a file name, a code number,
        // or a message to confirm.
        QTest::addColumn<QStringList>("antworten");
        // The area that the command fills while it works; empty where it fills none.
        QTest::addColumn<QString>("bereichsname");

        QTest::newRow("Start") << QStringList{} << "Start" << QStringList{} << "Ausgabe";
        QTest::newRow("Start ohne Text")
            << QStringList{"NeuerText"} << "Start" << QStringList{"meldung"} << "";
        QTest::newRow("Start ohne Schlüsselwort")
            << QStringList{"Neu"} << "Start" << QStringList{"meldung"} << "";
        QTest::newRow("Laden") << QStringList{} << "Laden" << QStringList{"datei:da.txt"}
                               << "Eingabe";
        // Two windows in turn: the file dialog takes the missing name, then a message reports it.
        QTest::newRow("Laden, Datei fehlt")
            << QStringList{} << "Laden" << QStringList{"datei:fehlt.txt", "meldung"} << "";
        // Closing the file dialog is also followed by a message, hence the second answer.
        QTest::newRow("Laden abgebrochen")
            << QStringList{} << "Laden" << QStringList{"schliessen", "meldung"} << "";
        QTest::newRow("Schlüsselwort laden")
            << QStringList{} << "SWLaden" << QStringList{"datei:da.txt"} << "Schluesselwort";
        QTest::newRow("Speichern")
            << QStringList{"Start"} << "Speichern" << QStringList{"datei:neu.cod"} << "";
        QTest::newRow("Speichern in fehlenden Ordner")
            << QStringList{"Start"} << "Speichern" << QStringList{"datei:kein/neu.cod", "meldung"}
            << "";
        QTest::newRow("Schlüsselwort speichern")
            << QStringList{} << "SwSpeichern" << QStringList{"datei:neu.swd"} << "";
        QTest::newRow("generieren")
            << QStringList{} << "generieren" << QStringList{"code:12"} << "Schluesselwort";
    }
    void sanduhr()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QString, befehlsname);
        QFETCH(QStringList, antworten);
        QFETCH(QString, bereichsname);
        // These commands get no answers, so only ones that open no window belong in this column.
        for (const QString& b : vorher)
            mitAntworten([&] { befehl(qPrintable(b))->trigger(); }, {});

        QList<int> beiDenFenstern;
        std::vector<Antwort> liste;
        for (const QString& a : antworten) {
            Antwort antwort;
            // The prefix picks the kind of answer and is cut off: "datei:da.txt" leaves "da.txt",
            // "code:12" leaves "12". Any word without a branch here, such as "meldung", is
            // answered with Enter.
            if (a.startsWith(QLatin1String("datei:")))
                antwort = dateiname(pfad(a.mid(6)));
            else if (a.startsWith(QLatin1String("code:")))
                antwort = codezahl(a.mid(5));
            else if (a == QLatin1String("schliessen"))
                antwort = schliessen();
            else
                antwort = taste(Qt::Key_Return);
            // Notes the pointer before answering, as the answer may close the window. The answer
            // is copied because the loop variable is gone by the time this runs.
            liste.push_back([&beiDenFenstern, antwort](QWidget* w) {
                beiDenFenstern << erzwungen();
                antwort(w);
            });
        }
        QList<int> beimFuellen;
        // Connected only after the preparing commands, so that their changes are not counted. The
        // signal arrives during the change itself and so shows the pointer at that moment.
        if (!bereichsname.isEmpty())
            connect(bereich(qPrintable(bereichsname)), &QPlainTextEdit::textChanged, this,
                    [&beimFuellen] { beimFuellen << erzwungen(); });

        mitAntworten([&] { befehl(qPrintable(befehlsname))->trigger(); }, liste);
        // The slot refers to a local list while both sender and receiver outlive this function; a
        // later change of the text would write into a dead list.
        if (!bereichsname.isEmpty())
            disconnect(bereich(qPrintable(bereichsname)), nullptr, this, nullptr);

        // Compares the count as well: two answers need exactly two windows, both without a forced
        // pointer.
        QCOMPARE(beiDenFenstern, QList<int>(antworten.size(), -1));
        if (!bereichsname.isEmpty()) {
            // Without this, an area that was never filled would pass, as the next line would
            // compare two empty lists.
            QVERIFY(!beimFuellen.isEmpty());
            QCOMPARE(beimFuellen, QList<int>(beimFuellen.size(), int(Qt::WaitCursor)));
        }
        // A pointer set more often than it was restored would still be on the stack and show here.
        QCOMPARE(erzwungen(), -1);
    }
};

BORKAN_TEST_MAIN(SanduhrTest)
#include "SanduhrTest.moc"
