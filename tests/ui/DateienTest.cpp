/*
 * Runs the load and save commands through their real dialogs and compares the bytes on disk, the
 * text areas and the messages. Small factories build the answers: imDateidialog prepares a dialog
 * and passes it on to eintippen, abbrechen or tippenBisZurListe, and mitAntworten applies the
 * answers in the order the windows open. The main window is rebuilt for each row, so names and
 * filters remembered by the dialogs last for one row. The temporary folder, which is also the
 * working directory, is shared by the whole run and keeps its files; tests that depend on a
 * folder's exact contents make one of their own.
 */
#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace testhelfer;
using hilfen::anlegen;
using hilfen::EigenesTmpfs;
using hilfen::Fehlt;
using hilfen::lesen;

namespace {

// What a file dialog showed when it opened.
struct Dialogblick {
    QStringList filter;
    QString gewaehlterFilter;
    QString endung;
    QString ordner;
    QString name;
    // The position includes the frame, which is unknown when the dialog is first placed; the
    // placement check therefore allows for its size.
    QRect lage;
    QSize rahmen; // what the frame adds
};

Antwort imDateidialog(const std::function<void(QFileDialog*, QLineEdit*)>& tun, Dialogblick* blick)
{
    // The answer runs long after this function has returned, so it holds copies. blick is copied
    // as a pointer only: the object behind it must live until the dialog has been answered.
    return [=](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY2(d, "Kein Dateidialog offen");
        // "fileNameEdit" is the object name inside Qt's own file dialog. A native dialog of the
        // desktop has no such child, so the check below would then fail.
        auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(feld);
        // The name field has the focus, as when the user types: only then does a typed
        // name take the place of a file the dialog's list still has selected from the
        // last showing; the list's own filtering may come later.
        d->activateWindow();
        QVERIFY(aktivGeworden(d));
        feld->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(feld->hasFocus(), 60000); // only against a hang
        // The look is taken before tun changes anything, so it shows what the dialog presets and
        // not what the test types.
        if (blick) {
            blick->filter = d->nameFilters();
            blick->gewaehlterFilter = d->selectedNameFilter();
            blick->endung = d->defaultSuffix();
            blick->ordner = d->directory().absolutePath();
            blick->name = feld->text();
            blick->lage = d->frameGeometry();
            blick->rahmen = d->frameGeometry().size() - d->geometry().size();
        }
        tun(d, feld);
    };
}

// Types a name into the dialog's name field and presses Enter; an empty name accepts
// what the dialog presets.
Antwort eintippen(const QString& name, Dialogblick* blick = nullptr, const QString& filter = {})
{
    return imDateidialog(
        [=](QFileDialog* d, QLineEdit* feld) {
            if (!filter.isEmpty())
                d->selectNameFilter(filter);
            // An empty name leaves the field alone, so that Enter accepts the preset. The tests on
            // shared names depend on this.
            if (!name.isEmpty())
                feld->setText(name);
            // Later, from the event loop: the dialog may ask a question of its own, and
            // the helper answers windows only while no answer runs.
            QMetaObject::invokeMethod(
                feld, [feld] { QTest::keyClick(feld, Qt::Key_Return); }, Qt::QueuedConnection);
        },
        blick);
}

// Types the name key by key into the dialog's window, as the keyboard does, so that the
// name field's completion list opens over it; Enter goes in once the list shows.
Antwort tippenBisZurListe(const QString& name)
{
    return imDateidialog(
        [=](QFileDialog* d, QLineEdit* feld) {
            // The preset is removed first; typed keys would otherwise be added to it and the list
            // would search for the wrong beginning.
            feld->clear();
            feld->setFocus();
            QMetaObject::invokeMethod(
                d,
                [d, name] {
                    // Keys go to the window, not to the field, because an open list has to get
                    // them as it would from a real keyboard. The conversion limits the names to
                    // Latin-1 characters.
                    for (const QChar c : name)
                        QTest::keyClick(d->windowHandle(), c.toLatin1());
                    // The list follows the folder's entries, which Qt reads in a thread
                    // of its own: however long that takes, the minute only ends a hang.
                    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), 60000);
                    QTest::keyClick(d->windowHandle(), Qt::Key_Return);
                },
                Qt::QueuedConnection);
        },
        nullptr);
}

Antwort abbrechen(Dialogblick* blick = nullptr)
{
    // Escape goes to the name field. With blick given, this answer serves to inspect the presets
    // without choosing a file.
    return imDateidialog(
        [](QFileDialog*, QLineEdit* feld) { QTest::keyClick(feld, Qt::Key_Escape); }, blick);
}

// Answers the dialog's own question before it replaces a file.
Antwort ersetzen(bool ja)
{
    return [ja](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY2(box, "Keine Rückfrage vor dem Ersetzen");
        // The buttons are picked by role and not by caption, so the test does not depend on the
        // language of Qt's own question.
        box->button(ja ? QMessageBox::Yes : QMessageBox::No)->click();
    };
}

// A file-size limit on this process, the test's own, while it lives: the save's writes
// meet it as they would a full disk, and the next row starts without it.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t grenze)
    {
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        // The default action of SIGXFSZ ends the process as soon as a write passes the limit.
        // Ignored, the signal lets the write fail with an error, which the save can then report.
        altesSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = alt_;
        // Only the soft limit moves. The hard one stays as it was, so the destructor is allowed to
        // raise the soft limit again.
        r.rlim_cur = grenze;
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
            qFatal("setrlimit: %s", std::strerror(errno));
    }
    // Undoes the constructor in reverse order: the limit goes first, so that no write can meet it
    // while the signal is deadly again.
    ~Dateigrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, altesSignal_);
    }
    // A copy would restore limit and signal a second time, possibly while another limit is in
    // force.
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

private:
    rlimit alt_{};
    void (*altesSignal_)(int) = SIG_DFL;
};

// A text whose file is exactly `groesse` bytes: lines of 63 characters, then a rest.
QString textVonDateigroesse(qsizetype groesse)
{
    // A line of 63 letters takes 65 bytes in the file, because its break is written as CR LF. For
    // 4096 bytes that makes 63 lines, or 4095 bytes, and one Z; for 5 bytes no full line fits and
    // five Z remain. The letter changes from line to line, so a misplaced block would show.
    QString text;
    for (qsizetype i = 0; i + 65 <= groesse; i += 65)
        text += QString(63, QChar(char16_t(u'A' + (i / 65) % 26))) + '\n';
    return text + QString(groesse % 65, 'Z');
}

// The order is part of the test: entries are picked by index, 2 for the code files and 3 for all
// files, and the first entry is the one a new dialog selects.
const QStringList TextFilter = {"TextDateien (*.txt)", "SchlüsselDateien (*.swd)",
                                "Code-Dateien (*.cod)", "Alle (*.*)"};
const QStringList SchluesselFilter = {"SchlüsselDateien (*.swd)"};
const QStringList CodeFilter = {"Code-Dateien (*.cod)"};

} // namespace

// The folder member is created with the test object and removed with it, so it outlasts the
// windows that the single rows build and destroy.
class DateienTest : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;
    QString pfad(const QString& name) const { return ordner.filePath(name); }

    // The area of a command, by the command's name in the table rows.
    static QPlainTextEdit* bereichVon(const QString& befehl)
    {
        if (befehl == "Laden")
            return bereich("Eingabe");
        if (befehl == "Speichern")
            return bereich("Ausgabe");
        // "SWLaden" and "SwSpeichern" both end here, as would a misspelt name: the function
        // reports no unknown command.
        return bereich("Schluesselwort");
    }
    // Runs the command named in a table row.
    static void ausfuehren(const QString& name) { befehl(qPrintable(name))->trigger(); }

private slots:
    void initTestCase()
    {
        QVERIFY(ordner.isValid());
        // A dialog that has not been used yet opens in the working directory, so this keeps the
        // tests inside the temporary folder. A test that changes the directory has to set it back.
        QVERIFY(QDir::setCurrent(ordner.path()));
    }
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    // Each dialog before any file has been chosen in it.
    void abbrechenNachErsterAnzeige_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<Meldungsbild>("meldung");
        // A cancelled load counts as an error, a cancelled save as a warning; the texts, titles
        // and icons differ accordingly.
        const Meldungsbild keineDatei{"Es wurde keine Datei gewählt!", "Fehler",
                                      QMessageBox::Critical};
        const Meldungsbild nichtGespeichert{"Die Datei wurde nicht gespeichert!", "Warnung",
                                            QMessageBox::Warning};
        // The default suffix is "swd" here although the first filter is for text files. A name
        // typed without a suffix therefore becomes a key word file, as the rows of fehlendeDatei
        // show.
        QTest::newRow("Laden") << "Laden" << TextFilter << "swd" << keineDatei;
        QTest::newRow("SWLaden") << "SWLaden" << SchluesselFilter << "swd" << keineDatei;
        QTest::newRow("Speichern") << "Speichern" << CodeFilter << "cod" << nichtGespeichert;
        QTest::newRow("SwSpeichern")
            << "SwSpeichern" << SchluesselFilter << "swd" << nichtGespeichert;
    }
    void abbrechenNachErsterAnzeige()
    {
        QFETCH(QString, befehl);
        QFETCH(QStringList, filter);
        QFETCH(QString, endung);
        QFETCH(Meldungsbild, meldung);
        QPlainTextEdit* b = bereichVon(befehl);
        // The save commands refuse an empty area before they open a dialog, so the area needs some
        // text for the dialog to appear at all.
        textbereich::setzen(b, "VORHER\n");
        Dialogblick blick;
        // Two windows are expected: the dialog, then the message about the cancelled choice.
        const auto gesehen =
            mitAntworten([&] { ausfuehren(befehl); }, {abbrechen(&blick), knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(2));
        QCOMPARE(blick.filter, filter);
        QCOMPARE(blick.gewaehlterFilter, filter.first());
        QCOMPARE(blick.endung, endung);
        QCOMPARE(blick.ordner, QDir::currentPath());
        QCOMPARE(blick.name, QString());
        // Placed before the first showing, when the frame that the system adds is unknown.
        const QRect frei = Borkan->screen()->availableGeometry();
        // Centred from side to side, give or take the frame and one pixel for rounding.
        QVERIFY(qAbs(blick.lage.center().x() - frei.center().x()) <= blick.rahmen.width() + 1);
        // From top to bottom the dialog leaves a third of the free height above it. On 800 free
        // pixels a dialog of 500 begins 100 below the top. One taller than the screen starts at
        // the top edge, because the distance is not allowed to become negative.
        QVERIFY(qAbs(blick.lage.top() - frei.top()
                     - std::max(0, (frei.height() - blick.lage.height()) / 3))
                <= blick.rahmen.height() + 1);
        QCOMPARE(bild(gesehen[1]), meldung);
        QCOMPARE(textbereich::text(b), QString("VORHER\n"));
    }

    // Loaded through both load commands, saved back from the key word area.
    void dateiformat_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("gespeichert");
        // Windows-1252's own characters in 0x80..0x9F; its five gaps load as C1 controls.
        const char16_t c1[] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        QByteArray alle;
        QString alleText;
        // Starts at 1 because a NUL byte ends the text and has a row of its own below.
        for (int b = 1; b < 256; ++b) {
            if (b == '\r' || b == '\n')
                continue; // they come as the pair at the end
            alle += char(b);
            // Bytes 0x80 to 0x9F go through the table, so 0x80 becomes U+20AC. The other bytes
            // have the same value in Unicode and are taken over as they are.
            alleText += QChar(b >= 0x80 && b <= 0x9f ? c1[b - 0x80] : char16_t(b));
        }
        alle += "\r\n";
        alleText += '\n';
        QTest::newRow("alle Bytes ausser NUL") << alle << alleText << alle;
        QTest::newRow("CR LF") << QByteArray("ab\r\ncd\r\n") << "ab\ncd\n"
                               << QByteArray("ab\r\ncd\r\n");
        // A lone CR ends a line just like CR LF. Saving writes CR LF for either, so this file
        // comes back longer than it was.
        QTest::newRow("nur CR") << QByteArray("ab\rcd\r") << "ab\ncd\n"
                                << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("nur LF") << QByteArray("ab\ncd") << "ab\ncd" << QByteArray("ab\r\ncd");
        // Only CR followed by LF forms a pair. In reverse order they are two breaks, which gives
        // an empty line between "ab" and "cd".
        QTest::newRow("LF CR") << QByteArray("ab\n\rcd") << "ab\n\ncd"
                               << QByteArray("ab\r\n\r\ncd");
        // The length is given because the literal holds a NUL, where the plain constructor would
        // stop. Of the 9 bytes the first 5 form the text; the d and the last break are lost on
        // loading and so are missing from the saved file too.
        QTest::newRow("NUL beendet")
            << QByteArray("ab\r\nc\0d\r\n", 9) << "ab\nc" << QByteArray("ab\r\nc");
        QTest::newRow("nur Zeilenumbruch") << QByteArray("\r\n") << "\n" << QByteArray("\r\n");
        QTest::newRow("leer") << QByteArray() << "" << QByteArray();
    }
    void dateiformat()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, text);
        QFETCH(QByteArray, gespeichert);
        QVERIFY(anlegen(pfad("format.txt"), datei));
        // Old text in both target areas makes a load that does nothing visible, above all in the
        // row with the empty file.
        textbereich::setzen(bereich("Eingabe"), "ALT\n");
        textbereich::setzen(bereich("Schluesselwort"), "ALT\n");
        textbereich::setzen(bereich("Ausgabe"), "AUSGABE\n");
        // The entry at index 0 is not shown: the row reads " 2 1". Together with the output text
        // it has to survive both loads, which may change just their own area.
        zahlenListe()->zeigen({0, 2, 1}, 2);

        for (QAction* laden : {befehl("Laden"), befehl("SWLaden")}) {
            const auto gesehen =
                mitAntworten([&] { laden->trigger(); }, {eintippen(pfad("format.txt"))});
            // The dialog is the only window: a load that succeeds shows no message.
            QCOMPARE(gesehen.size(), std::size_t(1));
        }
        QCOMPARE(inhalt("Eingabe"), text);
        QCOMPARE(inhalt("Schluesselwort"), text);
        QCOMPARE(inhalt("Ausgabe"), QString("AUSGABE\n"));
        QCOMPARE(inhalt("ZahlenListe"), QString(" 2 1\n"));
        if (text.isEmpty())
            return; // nothing to save: keineDaten covers that

        // The folder is shared by the rows, so the file of the row before has to go; otherwise the
        // dialog would ask whether to replace it, and no answer is listed for that.
        QFile::remove(pfad("zurueck.swd"));
        mitAntworten([&] { befehl("SwSpeichern")->trigger(); }, {eintippen(pfad("zurueck.swd"))});
        QCOMPARE(lesen(pfad("zurueck.swd")), gespeichert);
    }

    void keineDaten_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Ausgabe") << "Speichern";
        QTest::newRow("Schlüsselwort") << "SwSpeichern";
    }
    void keineDaten()
    {
        QFETCH(QString, befehl);
        bereichVon(befehl)->clear();
        // Only the message is answered: with nothing to save, the command must not get as far as
        // the dialog.
        const auto gesehen = mitAntworten([&] { ausfuehren(befehl); }, {knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(1));
        QCOMPARE(bild(gesehen[0]),
                 (Meldungsbild{"Keine Daten!", "Bestätigung", QMessageBox::Question}));
    }

    void fehlendeDatei_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("datei");
        // The message names the file with the suffix that the dialog has added, so the user sees
        // which name was really looked for.
        QTest::newRow("Text ohne Endung") << "Laden"
                                          << "fehlt"
                                          << "fehlt.swd";
        QTest::newRow("Text mit Endung") << "Laden"
                                         << "fehlt.txt"
                                         << "fehlt.txt";
        QTest::newRow("Schlüsselwort ohne Endung") << "SWLaden"
                                                   << "fehlt"
                                                   << "fehlt.swd";
    }
    void fehlendeDatei()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, getippt);
        QFETCH(QString, datei);
        QPlainTextEdit* b = bereichVon(befehl);
        // Text in the area shows that a failed load leaves the old content alone instead of
        // clearing it first.
        textbereich::setzen(b, "BLEIBT\n");
        const auto gesehen =
            mitAntworten([&] { ausfuehren(befehl); }, {eintippen(pfad(getippt)), knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(2));
        QCOMPARE(bild(gesehen[1]),
                 (Meldungsbild{QString("Datei %1 kann nicht geöffnet werden.").arg(pfad(datei)),
                               fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(textbereich::text(b), QString("BLEIBT\n"));
    }

    void endungBeimSpeichern_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Ausgabe") << "Speichern"
                                 << "ohne"
                                 << "ohne.cod";
        QTest::newRow("Schlüsselwort") << "SwSpeichern"
                                       << "ohne"
                                       << "ohne.swd";
        // A name that brings its own suffix keeps it, even one that does not match the dialog's
        // filter.
        QTest::newRow("eigene Endung") << "SwSpeichern"
                                       << "mit.txt"
                                       << "mit.txt";
    }
    void endungBeimSpeichern()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, getippt);
        QFETCH(QString, datei);
        // No break at the end, so the file must not get one either: the bytes are exactly the
        // text.
        textbereich::setzen(bereichVon(befehl), "GESPEICHERT");
        const auto gesehen = mitAntworten([&] { ausfuehren(befehl); }, {eintippen(pfad(getippt))});
        QCOMPARE(gesehen.size(), std::size_t(1));
        QCOMPARE(lesen(pfad(datei)), QByteArray("GESPEICHERT"));
    }

    void nichtErstellbar_data()
    {
        QTest::addColumn<QString>("ziel");
        // Root may write into any folder, so only folders that cannot exist will do.
        QTest::newRow("fehlender Ordner") << "gibtsnicht/neu.cod";
        QTest::newRow("Datei als Ordner") << "einedatei/neu.cod";
    }
    void nichtErstellbar()
    {
        QFETCH(QString, ziel);
        // A regular file stands where the second row's path needs a folder, so creating something
        // below it fails even with full rights.
        QVERIFY(anlegen(pfad("einedatei"), "x"));
        textbereich::setzen(bereich("Ausgabe"), "TEXT\n");
        const auto gesehen = mitAntworten([&] { befehl("Speichern")->trigger(); },
                                          {eintippen(pfad(ziel)), knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(2));
        QCOMPARE(bild(gesehen[1]),
                 (Meldungsbild{QString("Datei %1 kann nicht erstellt werden.").arg(pfad(ziel)),
                               fehlertitel(), QMessageBox::Critical}));
        QVERIFY(!QFile::exists(pfad(ziel)));
    }

    // Another program holds the lock of a file that is written in place (it has a second
    // name). The window does not wait for it: the dialog that says so shows and takes a
    // key press while it waits, and a few seconds later the message follows; cancelled,
    // nothing is saved. Either way the file keeps its old bytes.
    void sperreEinesAnderenProgramms_data()
    {
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("abwarten") << false;
        QTest::newRow("abbrechen") << true;
    }
    void sperreEinesAnderenProgramms()
    {
        QFETCH(bool, abbrechen);
        // A folder of its own: the second name made here must not meet the files of other tests.
        QTemporaryDir eigener;
        const QString ziel = eigener.filePath("gesperrt.cod");
        QVERIFY(anlegen(ziel, "ALT\r\n"));
        // The hard link gives the file its second name. Replacing the file by a new one would
        // separate the two names, which is why the save has to write into the existing file and so
        // needs its lock.
        QCOMPARE(::link(QFile::encodeName(ziel).constData(),
                        QFile::encodeName(eigener.filePath("zweiter.cod")).constData()),
                 0);
        // Held until the end of the test function. The lock therefore outlasts the whole save, and
        // waiting cannot succeed in either row.
        const kindprozess::Sperre sperre(hilfen::systempfad(ziel).toStdString());
        QVERIFY(sperre.gehalten());
        textbereich::setzen(bereich("Ausgabe"), "NEU\n");
        QString titel, text;
        const Antwort imDialog = [&](QWidget* w) {
            titel = w->objectName();
            if (auto* l = w->findChild<QLabel*>())
                text = l->text();
            // Sends a Shift key to the waiting dialog, a key that changes nothing in it. If it
            // arrives while the dialog is visible, the window is still handling events during the
            // wait.
            Tastenwache wache(w, Qt::Key_Shift, [w] { return w->isVisible(); });
            QTRY_VERIFY_WITH_TIMEOUT(wache.angekommen, 20000);
            QVERIFY(wache.zugleichGegeben);
            // In the other row the answer just returns; the dialog then goes away without a click
            // once the waiting time is over, and the error message follows.
            if (abbrechen) {
                auto* knopf = w->findChild<QPushButton*>();
                QVERIFY(knopf);
                QCOMPARE(knopf->text(), QString("Abbrechen"));
                knopf->click();
            }
        };
        // Four windows in a row: the file dialog, its question about the existing file, the
        // waiting dialog and the final message.
        const auto gesehen = mitAntworten([&] { befehl("Speichern")->trigger(); },
                                          {eintippen(ziel), ersetzen(true), imDialog, knopf("OK")});
        QCOMPARE(titel, QString("Speichervorgang"));
        QCOMPARE(gesehen.size(), std::size_t(4));
        QCOMPARE(text,
                 QString("Die Datei %1 wird von einem anderen Programm benutzt. Borkan wartet, "
                         "bis sie frei wird …")
                     .arg(ziel));
        if (abbrechen) {
            QCOMPARE(bild(gesehen[3]), (Meldungsbild{"Die Datei wurde nicht gespeichert!",
                                                     "Warnung", QMessageBox::Warning}));
        } else {
            QCOMPARE(bild(gesehen[3]),
                     (Meldungsbild{QString("Datei %1 kann nicht erstellt werden: sie wird von "
                                           "einem anderen Programm benutzt.")
                                       .arg(ziel),
                                   fehlertitel(), QMessageBox::Critical}));
        }
        QCOMPARE(lesen(ziel), QByteArray("ALT\r\n"));
    }

    // A disk that hangs in the middle of the save: the window does not hang with it. After a
    // few seconds without progress a dialog says the file is being saved, takes a key
    // press while it waits, and "Abbrechen" ends the save: nothing was saved.
    void haengendeFestplatte()
    {
#ifndef FEHLERDATEISYSTEM
        QSKIP("built without libfuse3");
#else
        QTemporaryDir basis;
        // The source folder is passed to the test file system along with the mount point; the save
        // goes to the mount point.
        const QString quelle = basis.filePath("quelle"), punkt = basis.filePath("punkt");
        QVERIFY(QDir().mkdir(quelle) && QDir().mkdir(punkt));
        using hilfen::geraet;
        QProcess dateisystem;
        dateisystem.start(FEHLERDATEISYSTEM, {quelle, punkt, "haengt"});
        // A mounted file system has a device number different from that of the folder around it,
        // which is how the mount is recognised. The wait also ends when the program has exited, so
        // a failed mount does not cost the full ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(geraet(punkt) != geraet(basis.path())
                                     || dateisystem.state() == QProcess::NotRunning,
                                 10000);
        if (geraet(punkt) == geraet(basis.path()))
            QSKIP("no FUSE file system can be mounted here");
        // Runs on every way out, failed checks included, and before the temporary folder is
        // deleted, because it was declared later. MNT_DETACH takes the file system out of the tree
        // even while it is still in use.
        const auto aushaengen = qScopeGuard([&] {
            ::umount2(QFile::encodeName(punkt).constData(), MNT_DETACH);
            dateisystem.terminate();
            dateisystem.waitForFinished();
        });
        textbereich::setzen(bereich("Ausgabe"), "NEU\n");
        QString text;
        bool waehrendDesWartens = false;
        const Antwort imDialog = [&](QWidget* w) {
            if (auto* l = w->findChild<QLabel*>())
                text = l->text();
            Tastenwache wache(w, Qt::Key_Shift, [w] { return w->isVisible(); });
            QTRY_VERIFY_WITH_TIMEOUT(wache.angekommen, 20000);
            // Kept in a variable and compared after the run, so the answer can go on and click the
            // button; the save would otherwise stay without its "Abbrechen".
            waehrendDesWartens = wache.zugleichGegeben;
            auto* knopf = w->findChild<QPushButton*>();
            QVERIFY(knopf);
            knopf->click();
        };
        const QString ziel = punkt + "/neu.cod";
        // Three windows: the file is new, so no question about replacing it comes between the
        // dialog and the waiting.
        const auto gesehen = mitAntworten([&] { befehl("Speichern")->trigger(); },
                                          {eintippen(ziel), imDialog, knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(3));
        QCOMPARE(text, QString("Die Datei %1 wird gespeichert …").arg(ziel));
        QVERIFY(waehrendDesWartens);
        QCOMPARE(bild(gesehen[2]), (Meldungsbild{"Die Datei wurde nicht gespeichert!", "Warnung",
                                                 QMessageBox::Warning}));
        // Hidden and special entries are listed too, so that a leftover under a temporary name
        // would be found as well as the file itself.
        QCOMPARE(QDir(quelle).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                        | QDir::NoDotAndDotDot),
                 QStringList{});
#endif
    }

    void ladedialogeTeilenNameUndFilter()
    {
        QVERIFY(anlegen(pfad("geteilt.cod"), "GETEILT\r\n"));
        Dialogblick blick;
        // Loads with the third filter chosen, to see which parts of this choice the other load
        // dialog takes over.
        mitAntworten([&] { befehl("Laden")->trigger(); },
                     {eintippen(pfad("geteilt.cod"), nullptr, TextFilter[2])});
        QCOMPARE(inhalt("Eingabe"), QString("GETEILT\n"));

        // The key word dialog has no third entry; it presets the name all the same.
        mitAntworten([&] { befehl("SWLaden")->trigger(); }, {abbrechen(&blick), knopf("OK")});
        QCOMPARE(blick.name, QString("geteilt.cod"));
        QCOMPARE(blick.ordner, ordner.path());
        QCOMPARE(blick.gewaehlterFilter, SchluesselFilter[0]);

        // A cancelled dialog keeps the entry from the last file returned.
        mitAntworten([&] { befehl("Laden")->trigger(); }, {abbrechen(&blick), knopf("OK")});
        QCOMPARE(blick.name, QString("geteilt.cod"));
        // The cancelled key word dialog in between has not changed the stored filter; it takes a
        // returned file to do that.
        QCOMPARE(blick.gewaehlterFilter, TextFilter[2]);

        // Accepts the preset name, so the key word dialog returns a file through its first filter.
        // The text dialog then opens with its own first entry, which shows that the position in
        // the list is shared and not the filter's text.
        mitAntworten([&] { befehl("SWLaden")->trigger(); }, {eintippen({})});
        QCOMPARE(inhalt("Schluesselwort"), QString("GETEILT\n"));
        mitAntworten([&] { befehl("Laden")->trigger(); }, {abbrechen(&blick), knopf("OK")});
        QCOMPARE(blick.gewaehlterFilter, TextFilter[0]);
    }

    void speicherdialogeTeilenNamen()
    {
        textbereich::setzen(bereich("Ausgabe"), "AUSGABE\n");
        textbereich::setzen(bereich("Schluesselwort"), "SCHLUESSEL\n");
        // Removed so that the save below meets no existing file and needs no answer to a question.
        QFile::remove(pfad("teilen.cod"));
        mitAntworten([&] { befehl("Speichern")->trigger(); }, {eintippen(pfad("teilen"))});
        QCOMPARE(lesen(pfad("teilen.cod")), QByteArray("AUSGABE\r\n"));

        // The preset is the output's file; declining the question keeps the dialog open.
        Dialogblick blick;
        // Four windows are recorded although there is one save: the dialog, the declined question,
        // the dialog that is still open, and the message after cancelling it.
        const auto gesehen =
            mitAntworten([&] { befehl("SwSpeichern")->trigger(); },
                         {eintippen({}, &blick), ersetzen(false), abbrechen(), knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(4));
        QCOMPARE(blick.name, QString("teilen.cod"));
        QCOMPARE(bild(gesehen[3]), (Meldungsbild{"Die Datei wurde nicht gespeichert!", "Warnung",
                                                 QMessageBox::Warning}));
        QCOMPARE(lesen(pfad("teilen.cod")), QByteArray("AUSGABE\r\n"));

        // The same name again, this time with consent: the key word replaces the output in the one
        // file that both save dialogs point to.
        mitAntworten([&] { befehl("SwSpeichern")->trigger(); }, {eintippen({}), ersetzen(true)});
        QCOMPARE(lesen(pfad("teilen.cod")), QByteArray("SCHLUESSEL\r\n"));
    }

    void fehlgeschlagenesSchreiben_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("vorhandene Datei") << true;
        QTest::newRow("neue Datei") << false;
    }
    void fehlgeschlagenesSchreiben()
    {
        QFETCH(bool, vorhanden);
        QTemporaryDir eigener;
        const QString ziel = eigener.filePath("alt.swd");
        if (vorhanden)
            QVERIFY(anlegen(ziel, "ALTER INHALT\r\n"));
        // The list of names before the save is compared with the one after it, so a partial or
        // temporary file left behind would be noticed.
        const QStringList vorher = QDir(eigener.path()).entryList(QDir::Files | QDir::Hidden);
        textbereich::setzen(bereich("Schluesselwort"), QString(100000, 'N'));

        std::vector<Antwort> antworten{eintippen(ziel)};
        // The question appears only for an existing file. The answers must match the windows in
        // number and order, so the list is built to suit the row.
        if (vorhanden)
            antworten.push_back(ersetzen(true));
        antworten.push_back(knopf("OK"));
        // The write stops halfway, as on a disk that fills up under it.
        const auto gesehen = mitAntworten(
            [&] {
                // 50001 of 100000 bytes fit, so the error comes in the middle of the data. The
                // limit ends with the lambda, before the test reads or writes files itself.
                Dateigrenze grenze(50001);
                befehl("SwSpeichern")->trigger();
            },
            antworten);
        QCOMPARE(bild(gesehen.back()),
                 (Meldungsbild{"Stream-Schreibfehler.", fehlertitel(), QMessageBox::Critical}));
        // Fehlt stands for a file that does not exist. An old file must keep its bytes, and a new
        // one must not be left behind half written.
        QCOMPARE(lesen(ziel), vorhanden ? QByteArray("ALTER INHALT\r\n") : Fehlt);
        QCOMPARE(QDir(eigener.path()).entryList(QDir::Files | QDir::Hidden), vorher);
    }

    // Through the menu command, the real save dialog and a name typed into it, onto a
    // file system that really refuses the bytes.
    void schreibenScheitert_data()
    {
        // Two kinds of refusal, an existing or a new file, and seven sizes make 28 rows, whose
        // names are put together from the three values.
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<qsizetype>("groesse");
        // Around the C library's buffer, Qt's 16 KiB, and well beyond both.
        for (const bool tmpfs : {false, true})
            for (const bool vorhanden : {false, true})
                for (const qsizetype groesse : {5, 4096, 8191, 16383, 16385, 65537, 300000})
                    QTest::addRow("%s, %s, %lld Bytes", tmpfs ? "volles tmpfs" : "Dateigrenze",
                                  vorhanden ? "vorhandene Datei" : "neue Datei",
                                  static_cast<long long>(groesse))
                        << tmpfs << vorhanden << groesse;
    }
    void schreibenScheitert()
    {
        QFETCH(bool, tmpfs);
        QFETCH(bool, vorhanden);
        QFETCH(qsizetype, groesse);
        EigenesTmpfs platte;
        QTemporaryDir eigener;
        // Mounting needs rights that an ordinary user lacks. Such rows are skipped, while those
        // with the file-size limit still run.
        if (tmpfs && !platte.eingehaengt())
            QSKIP("Ein eigenes tmpfs einzuhängen braucht root");
        const QString ziel = tmpfs ? platte.pfad("ziel.cod") : eigener.filePath("ziel.cod");
        const QByteArray alt = "ALTER INHALT\r\n";
        if (vorhanden)
            QVERIFY(anlegen(ziel, alt));
        // The value passed is a whole number of 4096-byte pages below the file's size: 0 for 5,
        // 4096 and 8191 bytes, 8192 for 16383, 12288 for 16385 and 294912 for 300000. The lower
        // bound of 0 keeps it from becoming negative for 5 bytes.
        if (tmpfs) // one page less than the new bytes need
            QVERIFY(platte.fuellen(std::max<qsizetype>(0, (groesse / 4096 - 1) * 4096)));
        const QDir dort = QFileInfo(ziel).dir();
        // Called once before and once after the save, so both lists come from the same filter. On
        // the tmpfs they include whatever was placed there to fill it.
        const auto eintraege = [&] {
            return dort.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
        };
        const QStringList vorher = eintraege();
        textbereich::setzen(bereich("Ausgabe"), textVonDateigroesse(groesse));
        // Checks the sample itself: the text converted for the file must be exactly as long as the
        // row says, or the limit below would lie in the wrong place.
        QCOMPARE(textdatei::inhaltAusText(inhalt("Ausgabe")).size(), groesse);

        std::vector<Antwort> antworten{eintippen(ziel)};
        if (vorhanden)
            antworten.push_back(ersetzen(true));
        antworten.push_back(knopf("OK"));
        const auto gesehen = mitAntworten(
            [&] {
                // The optional lets the limit exist in some rows only and still end with the
                // lambda. A block inside the if would lift it before the command runs.
                std::optional<Dateigrenze> grenze;
                // One byte less than the file needs, so that the very last byte is refused. An
                // error that shows only when the last buffer is flushed or the file is closed must
                // still reach the user.
                if (!tmpfs)
                    grenze.emplace(static_cast<rlim_t>(groesse - 1));
                befehl("Speichern")->trigger();
            },
            antworten);
        QCOMPARE(gesehen.size(), antworten.size());
        QCOMPARE(bild(gesehen.back()),
                 (Meldungsbild{"Stream-Schreibfehler.", fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(lesen(ziel), vorhanden ? alt : QByteArray(Fehlt));
        QCOMPARE(eintraege(), vorher);
    }

    void fremdesZeichen_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        // The message counts lines from 1 and gives the code point in hexadecimal; the Ω stands in
        // the second line, after "AB" and its break.
        QTest::newRow("Omega") << "SwSpeichern" << QString("AB\nCΩD\n")
                               << "Der Text enthält in Zeile 2 das Zeichen „Ω“ (U+03A9), das eine "
                                  "Windows-1252-Datei nicht aufnehmen kann; nichts wurde "
                                  "gespeichert.";
        // The emoji takes two UTF-16 units but must be reported as the one character U+1F600. The
        // ä and the € before it exist in Windows-1252 and must not be blamed.
        QTest::newRow("ausserhalb der Grundebene")
            << "Speichern" << QString("ä€😀x")
            << "Der Text enthält in Zeile 1 das Zeichen „😀“ (U+1F600), das eine "
               "Windows-1252-Datei nicht aufnehmen kann; nichts wurde gespeichert.";
    }
    void fremdesZeichen()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        textbereich::setzen(bereichVon(befehl), text);
        const QStringList vorher = QDir(ordner.path()).entryList(QDir::Files);
        const auto gesehen = mitAntworten([&] { ausfuehren(befehl); }, {knopf("OK")});
        QCOMPARE(gesehen.size(), std::size_t(1)); // refused before any dialog
        QCOMPARE(bild(gesehen[0]), (Meldungsbild{meldung, fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), vorher);
    }

    // The list the name field opened while typing must close with its dialog: else the
    // next key, Alt+S here, only closes the list and Start does not run.
    void ergaenzungslisteSchliesstMitDialog_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("datei");
        QTest::newRow("Laden") << "SWLaden"
                               << "wort.swd"
                               << "wort.swd";
        QTest::newRow("Speichern") << "SwSpeichern"
                                   << "neu"
                                   << "neu.swd";
    }
    void ergaenzungslisteSchliesstMitDialog()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, getippt);
        QFETCH(QString, datei);
        QTemporaryDir eigener;
        // The list offers what the dialog's folder holds. In a fresh folder that is just the three
        // files made below, so earlier tests cannot influence it.
        QVERIFY(QDir::setCurrent(eigener.path()));
        QVERIFY(anlegen(eigener.filePath("wort.swd"), "ABC\r\n"));
        QVERIFY(anlegen(eigener.filePath("wortzwei.swd"), "X\r\n"));
        // "neuer.swd" starts with the "neu" that the save row types, so the list has something to
        // offer there; without a match it would not open.
        QVERIFY(anlegen(eigener.filePath("neuer.swd"), "X\r\n"));
        textbereich::setzen(bereich("Schluesselwort"), "ABC\n");
        textbereich::setzen(bereich("Eingabe"), "HALLO\n");
        // Emptied so that any output at the end must come from the Start triggered by Alt+S.
        bereich("Ausgabe")->clear();
        const auto gesehen =
            mitAntworten([&] { ausfuehren(befehl); }, {tippenBisZurListe(getippt)});
        // Comes before the comparisons, since a failing one returns at once; later tests would
        // then work in a folder that has been deleted along with eigener.
        QVERIFY(QDir::setCurrent(ordner.path()));
        QCOMPARE(gesehen.size(), std::size_t(1));
        // One expectation serves both rows: the loaded file is unchanged, and the saved one holds
        // the key word "ABC" set above.
        QCOMPARE(lesen(eigener.filePath(datei)), QByteArray("ABC\r\n"));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        // Through the main window's window, where a list left open would take it first.
        // Nothing hands the focus back on this platform, so the test does, as a user's click.
        Borkan->activateWindow();
        QVERIFY(aktivGeworden(Borkan));
        QTest::keyClick(Borkan->windowHandle(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(!inhalt("Ausgabe").isEmpty());
    }

    // What a name typed into the load dialog may stand for besides a regular file: each is
    // refused at once, without a read that would wait or never end.
    void keineRegulaereDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("benannte Pipe") << "pipe";
        QTest::newRow("/dev/zero") << "/dev/zero";
        QTest::newRow("/dev/urandom") << "/dev/urandom";
        QTest::newRow("Socket") << "socket";
    }
    void keineRegulaereDatei()
    {
        QFETCH(QString, art);
        QTemporaryDir eigener;
        QString ziel = eigener.filePath("ding.txt");
        int sock = -1;
        // Opening a pipe for reading normally blocks until a writer appears, and none ever does
        // here.
        if (art == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(ziel).constData(), 0600), 0);
        } else if (art == "socket") {
            sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(sock >= 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(ziel);
            // The comparison is strict so that a byte is left for the closing NUL, which the
            // zeroed structure already contains.
            QVERIFY(name.size() < qsizetype(sizeof adresse.sun_path));
            std::memcpy(adresse.sun_path, name.constData(), name.size());
            QCOMPARE(::bind(sock, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
            QCOMPARE(::listen(sock, 1), 0);
        } else {
            // The system's own device; typed as it is, the dialog would add ".swd".
            QVERIFY(QFile::link(art, ziel));
        }
        // Closes the socket at the end of the test and after a failed check alike. It must stay
        // open during the load, so that the name refers to a live socket.
        const auto schliessen = qScopeGuard([sock] {
            if (sock >= 0)
                ::close(sock);
        });
        textbereich::setzen(bereich("Eingabe"), "BLEIBT\n");
        std::vector<Meldung> gesehen;
        {
            // Loading a device such as /dev/zero would not end by itself. The time limit covers
            // just this block, so a hang is reported as a failure of this row.
            Zeitgrenze grenze(std::chrono::seconds(20), "Laden von " + art);
            gesehen = mitAntworten([&] { befehl("Laden")->trigger(); },
                                   {eintippen(ziel, nullptr, TextFilter[3]), knopf("OK")});
        }
        QCOMPARE(gesehen.size(), std::size_t(2));
        QCOMPARE(bild(gesehen[1]),
                 (Meldungsbild{QString("Datei %1 kann nicht geöffnet werden.").arg(ziel),
                               fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(inhalt("Eingabe"), QString("BLEIBT\n"));
    }

    // The dialog takes a typed folder for a place to go, not for a file to return.
    void ordnerOeffnetImDialog()
    {
        QTemporaryDir eigener;
        textbereich::setzen(bereich("Eingabe"), "BLEIBT\n");
        QString drin;
        const auto gesehen = mitAntworten([&] { befehl("Laden")->trigger(); },
                                          {imDateidialog(
                                               [&](QFileDialog* d, QLineEdit* feld) {
                                                   feld->setText(eigener.path());
                                                   // Queued, so that the answer has returned before the
                                                   // keys arrive. d and feld are captured by value
                                                   // because they are parameters of a lambda that is
                                                   // gone by then; eigener and drin belong to the test
                                                   // function and are still alive.
                                                   QMetaObject::invokeMethod(
                                                       feld,
                                                       [&, d, feld] {
                                                           QTest::keyClick(feld, Qt::Key_Return);
                                                           // Read between the two keys: Enter has moved the
                                                           // dialog into the folder, and Escape then closes it
                                                           // without a file, which leads to the usual message.
                                                           drin = d->directory().absolutePath();
                                                           QTest::keyClick(feld, Qt::Key_Escape);
                                                       },
                                                       Qt::QueuedConnection);
                                               },
                                               nullptr),
                                           knopf("OK")});
        QCOMPARE(drin, eigener.path());
        QCOMPARE(gesehen.size(), std::size_t(2));
        QCOMPARE(bild(gesehen[1]),
                 (Meldungsbild{"Es wurde keine Datei gewählt!", "Fehler", QMessageBox::Critical}));
        QCOMPARE(inhalt("Eingabe"), QString("BLEIBT\n"));
    }

    void zuGrossLaesstBereichUnveraendert()
    {
        // One byte over the capacity, the smallest file that has to be refused.
        QVERIFY(anlegen(pfad("zugross.txt"), QByteArray(textdatei::Kapazitaet + 1, 'A')));
        textbereich::setzen(bereich("Eingabe"), "BLEIBT\n");
        const auto gesehen = mitAntworten([&] { befehl("Laden")->trigger(); },
                                          {eintippen(pfad("zugross.txt")), knopf("OK")});
        // Deleted before the checks, so that the large file does not stay in the shared folder
        // when one of them fails.
        QFile::remove(pfad("zugross.txt"));
        QCOMPARE(gesehen.size(), std::size_t(2));
        QCOMPARE(bild(gesehen[1]), (Meldungsbild{"Text überschreitet Memo-Kapazität.",
                                                 fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(inhalt("Eingabe"), QString("BLEIBT\n"));
    }

    void gespeichertUndGeladenEntschluesselt()
    {
        // The euro sign, the dash and the quotation marks are the risky ones: in Windows-1252 they
        // lie between 0x80 and 0x9F, where byte and code point differ. The empty line and the
        // closing break have to survive as well.
        const QString original = "Größe: 5 € – „gut“\n\nZweite Zeile, 3 Wörter\n";
        befehl("ErweitertNormal")->trigger();
        befehl("Verschluesseln")->trigger();
        // The break in the key word goes through the file as CR LF and must still count for
        // nothing when the text is decrypted.
        textbereich::setzen(bereich("Schluesselwort"), "Schlüssel\nzwei Zeilen");
        textbereich::setzen(bereich("Eingabe"), original);
        befehl("Start")->trigger();
        QVERIFY(inhalt("Ausgabe") != original);

        mitAntworten([&] { befehl("Speichern")->trigger(); }, {eintippen(pfad("geheim"))});
        mitAntworten([&] { befehl("SwSpeichern")->trigger(); }, {eintippen(pfad("wort"))});
        // Clears the areas, so the decryption can draw only on the two files. The extended
        // alphabet stays chosen, and the round trip depends on that.
        befehl("NeuerText")->trigger();
        // The save dialogs have added the suffixes, "swd" for the key word and "cod" for the
        // output. They are typed here because the load dialog would complete the bare "geheim"
        // with "swd".
        mitAntworten([&] { befehl("SWLaden")->trigger(); }, {eintippen(pfad("wort.swd"))});
        mitAntworten([&] { befehl("Laden")->trigger(); }, {eintippen(pfad("geheim.cod"))});
        befehl("entschluesseln")->trigger();
        befehl("Start")->trigger();
        QCOMPARE(inhalt("Ausgabe"), original);
    }
};

BORKAN_TEST_MAIN(DateienTest)
#include "DateienTest.moc"
