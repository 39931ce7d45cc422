/*
 * Drives the main window through its menu commands and text areas, then compares the areas, the
 * label, the messages and the window states with fixed expectations. The window is built before a
 * test row and destroyed after it, so no row depends on another's texts or settings. A command
 * that may open a modal window runs inside mitAntworten, which takes the answers in the order the
 * windows appear and returns what was shown. Functions ending in _data supply the rows for the
 * test of the same name. Two memory tests also change or read the address-space limit, which
 * belongs to the process and not to the window.
 */
#include "core/Alphabete.h"
#include "core/Windows1252.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/About.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Kapazitaet.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/fensterverhalten/Mnemonik.h"
#include "ui/texte/Texte.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <sys/resource.h>

using namespace testhelfer;

namespace {

// Looked up anew at each call: the window is rebuilt for each test row, so a pointer kept across
// rows would dangle.
QLabel* anzeige()
{
    return teil<QLabel>(Borkan, "LabelAnzeige");
}

QMenuBar* leiste()
{
    return teil<QMenuBar>(Borkan, "MainMenu");
}

// The process's address space now, in bytes.
rlim_t adressraum()
{
    // The kernel reports the size as a line such as "VmSize:    2048 kB". Cutting the seven
    // characters of the label, trimming and splitting at the blank leaves "2048", which times 1024
    // gives 2097152 bytes. Zero means that the file could not be opened or held no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmSize:"))
            return rlim_t(zeile.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. The helpers eingeben and
// starten stand outside that section, since as private slots they would be taken for tests
// themselves.
class BorkanverfahrenTest : public QObject {
    Q_OBJECT

    void eingeben(const QString& schluessel, const QString& eingabe)
    {
        bereich("Schluesselwort")->setPlainText(schluessel);
        bereich("Eingabe")->setPlainText(eingabe);
    }
    // Start, expecting no message.
    void starten()
    {
        mitAntworten([] { befehl("Start")->trigger(); }, {});
    }

private slots:
    // Qt Test calls init and cleanup around a single data row, not just around a whole test
    // function. A row can therefore change the alphabet, the direction or the texts without
    // putting them back.
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    void nachDemStart()
    {
        QCOMPARE(inhalt("Schluesselwort"), texte::VorgabeSchluesselwort + "\n");
        QCOMPARE(inhalt("Eingabe"), texte::VorgabeEingabe + "\n");
        // The closing line break ends the one line and does not open a second: the preset text
        // followed by "\n" counts as 1 line, not 2.
        QCOMPARE(textbereich::zeilen(inhalt("Eingabe")).size(), 1);
        QVERIFY(inhalt("ZahlenListe").isEmpty());
        QVERIFY(inhalt("Ausgabe").isEmpty());
        QVERIFY(befehl("Verschluesseln")->isChecked());
        QVERIFY(!befehl("entschluesseln")->isChecked());
        QVERIFY(befehl("Standardnormal")->isChecked());
        QCOMPARE(Borkan->aktuellesAlphabet(), std::string(borkan::StandardAlphabet));
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), 26);
        // The direction is the sign of the shift: 1 moves letters forward for encrypting, -1 moves
        // them back for decrypting.
        QCOMPARE(Borkan->aktuelleRichtung(), 1);
        QCOMPARE(anzeige()->text(), QStringLiteral("verschlüsselte Datei"));
        // Blue marks the state before a direction has been chosen. In richtungWechseln the label
        // is green for decrypting and red, not blue again, once encrypting is chosen from the
        // menu.
        QCOMPARE(anzeige()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The year comes from the clock at the moment of the comparison, so the expected title
        // moves on with the calendar.
        QCOMPARE(Borkan->windowTitle(), QStringLiteral("Borkanverfahren ")
                                            + QString::number(QDate::currentDate().year())
                                            + texte::TitelZusatz);
        QVERIFY(!(Borkan->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!bereich("Schluesselwort")->isReadOnly());
        // The file dialogs are made when a file command first needs them.
        QVERIFY(!Borkan->findChild<QWidget*>("DateiLesen"));
        QVERIFY(!Borkan->findChild<QWidget*>("DateiSpeichern"));
    }

    // The rows fix the rule by example: captions that already carry a mark claim their letter
    // first, then the others, from first to last, take their first character that is still free.
    // In the Alphabet row "Standard normal" takes S, so "Standard zufällig" moves on to t; E is
    // then taken by the third caption, which leaves r for the fourth.
    void mnemonikRegel_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("Codierungsart") << QStringList{"verschlüsseln", "entschlüsseln"}
                                       << QStringList{"&verschlüsseln", "&entschlüsseln"};
        QTest::newRow("Alphabet") << QStringList{"Standard normal", "Standard zufällig",
                                                 "Erweitert normal", "Erweitert zufällig"}
                                  << QStringList{"&Standard normal", "S&tandard zufällig",
                                                 "&Erweitert normal", "E&rweitert zufällig"};
        // "Stern" holds S by its mark although it stands second, so "Sonne" has to pass over S and
        // takes o. Assigning strictly from first to last would give S to the wrong caption.
        QTest::newRow("markierte zuerst, auch hinter unmarkierten")
            << QStringList{"Sonne", "&Stern"} << QStringList{"S&onne", "&Stern"};
        // Both captions claim L. The first keeps it; the second loses its mark and is treated as
        // unmarked: L is taken, ö cannot serve, so s gets the mark.
        QTest::newRow("doppelt markiert verliert")
            << QStringList{"&Laden", "&Löschen"} << QStringList{"&Laden", "Lö&schen"};
        // A is taken by the first caption. In "ÄßA b" the search passes Ä and ß as unsuitable, A
        // as taken and the blank as unsuitable, and ends at b.
        QTest::newRow("Umlaute, ß und Leerzeichen nie")
            << QStringList{"A", "ÄßA b"} << QStringList{"&A", "ÄßA &b"};
        QTest::newRow("Trenner und Ziffern") << QStringList{"-", "1 x"} << QStringList{"-", "&1 x"};
        // The first caption takes a, the second b. "ba" then finds both of its letters taken and
        // stays without a mark, which is a valid result and not an error.
        QTest::newRow("nichts frei")
            << QStringList{"ab", "ab", "ba"} << QStringList{"&ab", "a&b", "ba"};
    }
    void mnemonikRegel()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QStringList, nachher);
        QCOMPARE(mnemonik::zuweisen(vorher), nachher);
    }

    void menueleiste()
    {
        QStringList oben;
        for (QAction* a : leiste()->actions())
            oben << a->text();
        // "Schlüssel&wort" is marked at w because S belongs to "&Start"; altSStartet and
        // speicherFehltBeimStart both rely on Alt+S reaching Start.
        QCOMPARE(oben, (QStringList{"&Datei", "&Codierungsart", "&Alphabet", "Schlüssel&wort",
                                    "&Start", "&Hilfe"}));
        // Start sits on the bar as a plain action without a menu behind it, so choosing it runs
        // the cipher at once.
        QVERIFY(befehl("Start")->menu() == nullptr);
        QVERIFY(leiste()->actions().contains(befehl("Start")));
        // An entry without a menu is checked itself, through a list that holds just that entry;
        // otherwise the inner loop would pass over Start. A mnemonic in the caption does not count
        // as a shortcut here.
        for (QAction* a : leiste()->actions())
            for (QAction* b : a->menu() ? a->menu()->actions() : QList<QAction*>{a})
                QVERIFY2(b->shortcut().isEmpty(), qPrintable(b->text()));
    }

    // Each item by its name, in its menu, with the caption and mnemonic it shows.
    void menuepunkte_data()
    {
        QTest::addColumn<QString>("menue");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<bool>("auswahl");
        // The object name doubles as the row name, so a failure names the item at fault. Captions
        // could not serve for that: "&Laden", "&Speichern" and "&Neu" each occur in two menus.
        const auto zeile = [](const char* menue, const char* name, const char* text, bool a) {
            QTest::newRow(name) << menue << name << QString::fromUtf8(text) << a;
        };
        zeile("Datei", "Laden", "&Laden", false);
        zeile("Datei", "Speichern", "&Speichern", false);
        zeile("Datei", "NeuerText", "&Neu", false);
        zeile("Datei", "Ende", "&Beenden", false);
        zeile("Codierungsart", "Verschluesseln", "&verschlüsseln", true);
        zeile("Codierungsart", "entschluesseln", "&entschlüsseln", true);
        zeile("AlphabetMenue", "Standardnormal", "&Standard normal", true);
        zeile("AlphabetMenue", "Standardzufall", "S&tandard zufällig", true);
        zeile("AlphabetMenue", "ErweitertNormal", "&Erweitert normal", true);
        zeile("AlphabetMenue", "ErweitertZufall", "E&rweitert zufällig", true);
        zeile("Schluessel", "Neu", "&Neu", false);
        zeile("Schluessel", "generieren", "&generieren", false);
        zeile("Schluessel", "SWLaden", "&Laden", false);
        zeile("Schluessel", "SwSpeichern", "&Speichern", false);
        zeile("Schluessel", "Analysieren", "&Analysieren…", false);
        zeile("Hilfe", "Tips", "&Tips", false);
        zeile("Hilfe", "Info", "&Info", false);
    }
    void menuepunkte()
    {
        QFETCH(QString, menue);
        QFETCH(QString, name);
        QFETCH(QString, beschriftung);
        QFETCH(bool, auswahl);
        QAction* a = befehl(qPrintable(name));
        QCOMPARE(a->text(), beschriftung);
        // Finding the action by name proves only that it exists somewhere in the program; this
        // check ties it to the menu in which the user has to find it.
        QVERIFY(teil<QMenu>(Borkan, qPrintable(menue))->actions().contains(a));
        QCOMPARE(a->isCheckable(), auswahl);
    }

    // Every character a key word or a number row can hold takes one width, so that the
    // row's fields line up under whatever fonts the desktop has.
    void schriftenMitFesterBreite()
    {
        // The alphabet is stored as Windows-1252 bytes, so it is decoded to Unicode before a font
        // can measure its characters. An empty string from andersBreit is the expected result;
        // comparing strings instead of a truth value puts the returned characters into the failure
        // message.
        const QString zeichen =
            QString::fromStdU16String(cp1252::decode(borkan::ErweitertAlphabet));
        for (const QFont& schrift : {bereich("Schluesselwort")->font(), zahlenListe()->font()}) {
            QCOMPARE(andersBreit(schrift, zeichen), QString());
            // QFontInfo describes the font the system really picked, while the QFont holds just
            // the request; a desktop that lacks the requested family would go unnoticed without
            // it.
            QVERIFY(QFontInfo(schrift).fixedPitch());
            QVERIFY(QFontInfo(schrift).bold());
        }
    }

    // The preset key word and text, worked out by hand: the key word's letters are numbered
    // A 1, B 2, D 3-5, E 6-11, F 12, I 13, K 14, L 15-16, N 17-19, R 20-22, T 23, U 24,
    // W 25, and each letter of the text moves right by the next number.
    void startMitVorgaben()
    {
        starten();
        // A number is padded to the digits of the largest one, with a blank in front. The 25
        // numbers here need two digits, so 1 appears as two blanks and a 1, whereas the one-letter
        // key word elsewhere in these tests shows " 1".
        QCOMPARE(inhalt("ZahlenListe"),
                 QStringLiteral(" 14  1 15 23  6 20 25 13 17  3 24  7  2  8 21  4  9 18 12 10 16"
                                "  5 11 22 19\n"));
        QCOMPARE(inhalt("Ausgabe"),
                 QStringLiteral("WTDIOYQHEJSUFEDVTMZQTJDJXFWTKMCEGVVYWUQZFNF\n"));
        // Twice without change: the same result.
        starten();
        QCOMPARE(inhalt("Ausgabe"),
                 QStringLiteral("WTDIOYQHEJSUFEDVTMZQTJDJXFWTKMCEGVVYWUQZFNF\n"));
    }

    void zeilenDerEingabe_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ausgabe"); // under key word "B": every letter moves by 1
        QTest::newRow("nur Zeilenumbruch") << "\n"
                                           << "\n";
        // The output closes its last line even where the input does not, which is why the result
        // is one character longer than the input.
        QTest::newRow("ohne Umbruch am Ende") << "AB"
                                              << "BC\n";
        // The break at the end belongs to the third line. Were it taken as the start of a fourth,
        // the output would end in an empty extra line.
        QTest::newRow("drei Zeilen mit Umbruch") << "A\nB\nC\n"
                                                 << "B\nC\nD\n";
        // Empty lines pass through in place and in number, and Z shifted by 1 wraps round to A.
        QTest::newRow("Leerzeilen dazwischen") << "A\n\n\nZ"
                                               << "B\n\n\nA\n";
        // With the standard alphabet only capitals move, so a, the hyphen, the blank and the 9
        // stay and Z alone changes. Characters outside the alphabet are kept, not dropped.
        QTest::newRow("Fremdes bleibt") << "a-Z 9"
                                        << "a-A 9\n";
    }
    void zeilenDerEingabe()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ausgabe);
        eingeben("B", eingabe);
        starten();
        QCOMPARE(inhalt("Ausgabe"), ausgabe);
        QCOMPARE(inhalt("ZahlenListe"), QStringLiteral(" 1\n"));
    }

    void schluesselUeberMehrereZeilen()
    {
        eingeben("KALTER\nWIND\n\nUEBER", texte::VorgabeEingabe);
        starten();
        // This first result becomes the expectation for the same key word typed without breaks.
        // Line breaks, including the empty line, must therefore take no place in the numbering.
        const QString mehrzeilig = inhalt("Ausgabe");
        const QString reihe = inhalt("ZahlenListe");
        eingeben("KALTERWINDUEBER", texte::VorgabeEingabe);
        starten();
        QCOMPARE(inhalt("Ausgabe"), mehrzeilig);
        QCOMPARE(inhalt("ZahlenListe"), reihe);
    }

    // Characters that Windows-1252 lacks belong to no alphabet and stay where they were.
    void fremdeZeichenBleibenErhalten()
    {
        befehl("ErweitertNormal")->trigger();
        befehl("Verschluesseln")->trigger();
        const QString eingabe = QStringLiteral("Zło\u00A0ty 😀 Ä€\t!");
        // A key word of one letter yields the single number 1, so each character of the extended
        // alphabet moves by one place and the expected neighbours below can be read off directly.
        eingeben("a", eingabe);
        starten();
        const QString aus = inhalt("Ausgabe");
        // Sizes and indexes count UTF-16 units, so the emoji takes places 7 and 8. The one extra
        // unit in the output is the closing line break.
        QCOMPARE(aus.size(), eingabe.size() + 1);
        // ł, the no-break space, both halves of the emoji and the tab are in no alphabet.
        for (qsizetype i : {1, 3, 7, 8, 12})
            QCOMPARE(aus[i], eingabe[i]);
        QCOMPARE(aus[0], QChar(u'Ä')); // after Z comes Ä in the extended alphabet
        QCOMPARE(aus[2], QChar(u'p'));
        QCOMPARE(aus[4], QChar(u'u'));
        QCOMPARE(aus[6], QChar(u'ß')); // the space moves to ß
    }

    void umschaltEnterIstZeilenumbruch()
    {
        eingeben("B", QString());
        bereich("Eingabe")->setFocus();
        QTest::keyClicks(bereich("Eingabe"), "AB");
        // For Shift+Enter Qt's text widgets insert a line separator instead of a new paragraph. It
        // must still end a line for the cipher, not pass through as a foreign character.
        QTest::keyClick(bereich("Eingabe"), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(bereich("Eingabe"), "C");
        starten();
        QCOMPARE(inhalt("Ausgabe"), QStringLiteral("BC\nD\n"));
    }

    void langeZeilenGanz()
    {
        const QString lang(10000, QLatin1Char('A'));
        eingeben("B", lang);
        starten();
        // 10000 letters have to come back as one line: a width at which the area might wrap or cut
        // the text must leave no trace in the result.
        QCOMPARE(inhalt("Ausgabe"), QString(10000, QLatin1Char('B')) + "\n");
    }

    void leereEingabe()
    {
        // A successful Start comes first, so that the number row and the output hold something.
        // Afterwards it can be seen that the failed Start clears the row but leaves the old output
        // "Y" standing.
        eingeben("B", "X");
        starten();
        const QString vorher = inhalt("Ausgabe");
        // With the key word empty as well, the message is still the one about missing input, so
        // the input is judged before the key word.
        for (const QString& schluessel : {QStringLiteral("B"), QString()}) {
            eingeben(schluessel, QString());
            const auto m = mitAntworten([] { befehl("Start")->trigger(); }, {knopf("OK")});
            QCOMPARE(m.size(), std::size_t(1));
            QCOMPARE(bild(m[0]), (Meldungsbild{"Es gibt nichts zu verarbeiten!", "Information",
                                               QMessageBox::Information}));
            QVERIFY(inhalt("ZahlenListe").isEmpty());
            QCOMPARE(inhalt("Ausgabe"), vorher);
        }
    }

    void leeresSchluesselwort_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("leer") << "";
        // Breaks take no place in a key word, so a text made of nothing else counts as empty and
        // gets the same message as no text at all.
        QTest::newRow("nur Umbrüche") << "\n\n\n";
    }
    void leeresSchluesselwort()
    {
        QFETCH(QString, schluessel);
        eingeben("B", "X");
        starten();
        const QString vorher = inhalt("Ausgabe");
        eingeben(schluessel, "ABC");
        // Answered with Enter instead of a click, which also shows that the message can be
        // dismissed from the keyboard.
        const auto m = mitAntworten([] { befehl("Start")->trigger(); }, {taste(Qt::Key_Return)});
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(bild(m[0]), (Meldungsbild{"Du hast kein Schlüsselwort eingegeben!",
                                           "Eingabefehler", QMessageBox::Critical}));
        QVERIFY(!m[0].hatBesitzer);
        QVERIFY(inhalt("ZahlenListe").isEmpty());
        QCOMPARE(inhalt("Ausgabe"), vorher);
    }

    void richtungWechseln()
    {
        befehl("entschluesseln")->trigger();
        QVERIFY(befehl("entschluesseln")->isChecked());
        QVERIFY(!befehl("Verschluesseln")->isChecked());
        QCOMPARE(Borkan->aktuelleRichtung(), -1);
        QCOMPARE(anzeige()->text(), QStringLiteral("entschlüsselte Datei"));
        QCOMPARE(anzeige()->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        befehl("Verschluesseln")->trigger();
        QCOMPARE(Borkan->aktuelleRichtung(), 1);
        QCOMPARE(anzeige()->text(), QStringLiteral("verschlüsselte Datei"));
        QCOMPARE(anzeige()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void hinUndZurueck_data()
    {
        QTest::addColumn<bool>("erweitert");
        QTest::newRow("Standard") << false;
        QTest::newRow("Erweitert") << true;
    }
    void hinUndZurueck()
    {
        QFETCH(bool, erweitert);
        (erweitert ? befehl("ErweitertNormal") : befehl("Standardnormal"))->trigger();
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), erweitert ? 104 : 26);
        // The sample mixes capitals, small letters, umlauts, digits, the euro sign and an empty
        // line, and it ends in a line break. Without that last break the decrypted output, which
        // closes its last line, would differ from it.
        const QString klartext = QStringLiteral("Über 7 Brücken, ZZZ!\n\nmusst du gehn €\n");
        befehl("Verschluesseln")->trigger();
        eingeben("Geheim Wort ß", klartext);
        starten();
        const QString code = inhalt("Ausgabe");
        QVERIFY(code != klartext);
        // Under the standard alphabet only capitals move; under the extended one more does.
        QCOMPARE(code.contains(QStringLiteral("musst du gehn")), !erweitert);
        bereich("Eingabe")->setPlainText(code);
        befehl("entschluesseln")->trigger();
        QCOMPARE(inhalt("Ausgabe"), code); // the output waits for the next Start
        starten();
        QCOMPARE(inhalt("Ausgabe"), klartext);
    }

    void altSStartet()
    {
        eingeben("B", "A");
        Borkan->activateWindow();
        QVERIFY(aktivGeworden(Borkan));
        // A mnemonic works only in the active window, hence the activation before this key. The
        // command may run after the key press has returned, so the output is polled below.
        QTest::keyClick(Borkan, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(inhalt("Ausgabe"), QStringLiteral("B\n"));
    }

    // Memory running out in Start, run by Alt+S from the bar: the message shows, and the
    // bar lets go of "&Start" afterwards as after any Start.
    void speicherFehltBeimStart()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator aborts instead of throwing when memory runs out");
#endif
        // A key word whose number row needs far more memory than is left.
        textbereich::setzen(bereich("Schluesselwort"),
                            QString(TBorkan::MaxSchluesselwortLaenge, u'K'));
        bereich("Eingabe")->setPlainText("A");
        Borkan->activateWindow();
        QVERIFY(aktivGeworden(Borkan));
        // Qt paints large areas in a pool of threads, whose stacks would not fit into the
        // narrow address space: painting then waits for a thread that never starts.
        QThreadPool* pool = QThreadPool::globalInstance();
        // The thread pool is shared by the whole process, so its old size is kept and set again
        // for the tests that follow.
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        rlimit vorher{};
        QCOMPARE(getrlimit(RLIMIT_AS, &vorher), 0);
        const auto m = mitAntworten(
            [&] {
                rlimit eng = vorher;
                // Eight MiB above the present use, measured right before the key press so that
                // earlier allocations do not count. At 500 MiB in use the limit would be 508. Just
                // the soft limit is lowered; the hard one stays, which is what permits raising the
                // soft one again.
                eng.rlim_cur = adressraum() + 8 * 1024 * 1024;
                QCOMPARE(setrlimit(RLIMIT_AS, &eng), 0);
                QTest::keyClick(Borkan, Qt::Key_S, Qt::AltModifier);
                setrlimit(RLIMIT_AS, &vorher);
            },
            {knopf("OK")});
        // Limit and thread count are put back before the comparisons, because a failing comparison
        // leaves the function at once. Setting the limit again changes nothing if the lambda has
        // already done so.
        setrlimit(RLIMIT_AS, &vorher);
        pool->setMaxThreadCount(threads);
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(bild(m[0]),
                 (Meldungsbild{"Zu wenig Arbeitsspeicher.", fehlertitel(), QMessageBox::Critical}));
        QVERIFY(inhalt("ZahlenListe").isEmpty());
        QTRY_COMPARE(leiste()->activeAction(), nullptr);
    }

    // Start's output is held to what the output area can take, as a loaded text is; a
    // pasted input can be larger than any file that loads.
    void ausgabeUeberKapazitaet_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("angenommen");
        // The rows sit right at the border: a line of exactly ZeileUngebrochen characters is
        // accepted, one more is refused, and so is one line beyond Zeilen. The shift keeps the
        // length, so input and output lines are equally long.
        const QString zeile(kapazitaet::ZeileUngebrochen, u'B');
        QTest::newRow("längste Zeile") << zeile << true;
        QTest::newRow("Zeile zu lang") << zeile + u'B' << false;
        QTest::newRow("zu viele Zeilen")
            << QStringLiteral("B\n").repeated(kapazitaet::Zeilen + 1) << false;
    }
    void ausgabeUeberKapazitaet()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, angenommen);
        eingeben("A", eingabe);
        // A known old text shows whether a refused Start has touched the output; it must survive
        // unchanged.
        bereich("Ausgabe")->setPlainText("ALT\n");
        const auto m =
            mitAntworten([] { befehl("Start")->trigger(); },
                         angenommen ? std::vector<Antwort>{} : std::vector<Antwort>{knopf("OK")});
        if (angenommen) {
            QCOMPARE(m.size(), std::size_t(0));
            QCOMPARE(inhalt("Ausgabe").size(), eingabe.size() + 1);
            return;
        }
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(bild(m[0]), (Meldungsbild{"Text überschreitet Memo-Kapazität.", fehlertitel(),
                                           QMessageBox::Critical}));
        QCOMPARE(inhalt("Ausgabe"), QStringLiteral("ALT\n"));
    }

    // The largest output Start accepts, in a process of its own under the address-space
    // limit a user may set (ulimit -v 3000000): the output shows, or memory that still
    // runs out shows its message; the process never dies.
    void groessteAusgabeUnterSpeichergrenze()
    {
        if (qEnvironmentVariableIsEmpty("BORKAN_SPEICHERGRENZE"))
            QSKIP("Läuft als eigener Test unter ulimit -v (BorkanverfahrenTest:Speichergrenze)");
        rlimit grenze{};
        // The variable merely selects the test; this makes sure that a limit is really in force,
        // since without one the run would prove nothing.
        QCOMPARE(getrlimit(RLIMIT_AS, &grenze), 0);
        QVERIFY2(grenze.rlim_cur != RLIM_INFINITY, "Kein Adressraum-Limit gesetzt");
        // As many characters and as many lines as an area takes.
        const qsizetype proZeile = kapazitaet::Zeichen / kapazitaet::Zeilen;
        // The break counts as a character, so a line has one letter fewer than its share. The
        // division rounds down and keeps the total within the bounds: 100 characters on 30 lines
        // would give 3 per line and 90 in total.
        const QString eingabe =
            QString(proZeile - 1, u'B').append(u'\n').repeated(kapazitaet::Zeilen);
        eingeben("A", eingabe);
        bereich("Ausgabe")->setPlainText("ALT\n");
        QElapsedTimer uhr;
        uhr.start();
        std::vector<Meldung> m;
        {
            Zeitgrenze frist(std::chrono::seconds(100), "Start der größten Ausgabe");
            // No answer is listed because both outcomes are allowed. An empty result means that
            // the output was shown; otherwise the first message has to be the one about memory.
            m = mitAntworten([] { befehl("Start")->trigger(); }, {});
        }
        qInfo("Start: %lld ms", static_cast<long long>(uhr.elapsed()));
        if (!m.empty()) {
            QCOMPARE(bild(m[0]), (Meldungsbild{"Zu wenig Arbeitsspeicher.", fehlertitel(),
                                               QMessageBox::Critical}));
            return;
        }
        // The input already ends in a break, so unlike in ausgabeUeberKapazitaet no extra
        // character is added.
        QCOMPARE(inhalt("Ausgabe").size(), eingabe.size());
    }

    // Tab visits the four areas in their order and nothing else, Shift+Tab goes back; keys
    // come through the window, as from the keyboard.
    void tabFolge_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("umschalt");
        QTest::addColumn<QStringList>("folge");
        // Five steps for four areas: the last one repeats the first stop and so shows that the
        // order is a ring. Both rows set out from "Eingabe", which is why it comes fourth.
        QTest::newRow("Tab") << Qt::KeyboardModifiers()
                             << QStringList{"Ausgabe", "Schluesselwort", "ZahlenListe", "Eingabe",
                                            "Ausgabe"};
        QTest::newRow("Umschalt+Tab")
            << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << QStringList{"ZahlenListe", "Schluesselwort", "Ausgabe", "Eingabe", "ZahlenListe"};
    }
    void tabFolge()
    {
        QFETCH(Qt::KeyboardModifiers, umschalt);
        QFETCH(QStringList, folge);
        Borkan->activateWindow();
        QVERIFY(aktivGeworden(Borkan));
        bereich("Eingabe")->setFocus();
        QStringList gesehen;
        for (qsizetype i = 0; i < folge.size(); ++i) {
            QTest::keyClick(Borkan->windowHandle(), Qt::Key_Tab, umschalt);
            const QWidget* f = QApplication::focusWidget();
            // A focus that strays is recorded as "nichts" or, for a widget without a name, by its
            // class, so that the failure message tells where it went.
            gesehen << (!f ? QStringLiteral("nichts")
                        : f->objectName().isEmpty()
                            ? QString::fromLatin1(f->metaObject()->className())
                            : f->objectName());
        }
        QCOMPARE(gesehen, folge);
    }

    void neuLeert()
    {
        eingeben("B", "A");
        starten();
        // Chosen before the clearing commands, so that a return to the standard alphabet would
        // show at the end of the test.
        befehl("ErweitertNormal")->trigger();
        befehl("Neu")->trigger();
        QVERIFY(inhalt("Schluesselwort").isEmpty());
        // "Neu" empties the key word alone: the number row of the last Start and the input stay.
        // "NeuerText" below clears the three text areas and the row but keeps the alphabet.
        QCOMPARE(inhalt("ZahlenListe"), QStringLiteral(" 1\n"));
        QCOMPARE(inhalt("Eingabe"), QStringLiteral("A"));
        befehl("NeuerText")->trigger();
        for (auto* t : {bereich("Schluesselwort"), bereich("Eingabe"), bereich("Ausgabe")})
            QVERIFY(!textbereich::hatZeilen(t));
        QVERIFY(zahlenListe()->istLeer());
        QVERIFY(befehl("ErweitertNormal")->isChecked());
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), 104);
    }

    void beendenAbgelehnt_data()
    {
        // weg is 0 for the menu command and 1 for closing the window; antwort is 0 for the button,
        // 1 for Escape and 2 for closing the question itself. Escape and closing must both count
        // as "Nein".
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Beenden, Nein") << 0 << 0;
        QTest::newRow("Beenden, Escape") << 0 << 1;
        QTest::newRow("Schließfeld, Nein") << 1 << 0;
        QTest::newRow("Schließfeld, Fenster zu") << 1 << 2;
    }
    void beendenAbgelehnt()
    {
        QFETCH(int, weg);
        QFETCH(int, antwort);
        eingeben("KEY", "TEXT");
        const Antwort a = antwort == 0   ? knopf("&Nein")
                          : antwort == 1 ? taste(Qt::Key_Escape)
                                         : schliessen();
        const auto m = mitAntworten(
            [&] {
                if (weg == 0)
                    befehl("Ende")->trigger();
                else
                    Borkan->close();
            },
            {a});
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(bild(m[0]), (Meldungsbild{"Willst du wirklich beenden?",
                                           "Bestätigung",
                                           QMessageBox::Question,
                                           {"&Ja", "&Nein"}}));
        QCOMPARE(m[0].standardKnopf, QStringLiteral("&Ja"));
        QVERIFY(Borkan->isVisible());
        QCOMPARE(inhalt("Eingabe"), QStringLiteral("TEXT"));
    }

    void beendenMitJa_data()
    {
        QTest::addColumn<bool>("mitEnter");
        QTest::newRow("Ja geklickt") << false;
        QTest::newRow("Enter") << true;
    }
    void beendenMitJa()
    {
        QFETCH(bool, mitEnter);
        bool sichtbarBeiAbschied = false;
        const auto m =
            mitAntworten([] { befehl("Ende")->trigger(); },
                         {mitEnter ? taste(Qt::Key_Return) : knopf("&Ja"), [&](QWidget* w) {
                              // Noted while the farewell is still open, because afterwards the
                              // window is gone. The answer is then passed on to the ordinary OK
                              // click.
                              sichtbarBeiAbschied = Borkan->isVisible();
                              knopf("OK")(w);
                          }});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(bild(m[1]), (Meldungsbild{"Herr Borkan verabschiedet sich.", "Information",
                                           QMessageBox::Information}));
        QVERIFY(sichtbarBeiAbschied);
        QVERIFY(!Borkan->isVisible());
    }

    // Each side window opens modally from its menu item; the author window over the
    // information window, returning to it.
    void seitenfensterAusDemMenue()
    {
        bool tipsModal = false;
        mitAntworten([] { befehl("Tips")->trigger(); }, {[&](QWidget* w) {
                         tipsModal = w == RegelnBox && QApplication::activeModalWidget() == w;
                         // The note is added to find out whether the window keeps its content:
                         // closing must hide it, not destroy or reset it.
                         teil<QPlainTextEdit>(RegelnBox, "MemoTip")
                             ->appendPlainText(QStringLiteral("Notiz"));
                         w->close();
                     }});
        QVERIFY(tipsModal);
        QVERIFY(!RegelnBox->isVisible());
        QVERIFY(teil<QPlainTextEdit>(RegelnBox, "MemoTip")
                    ->toPlainText()
                    .endsWith(QStringLiteral("Notiz")));

        QWidget* ueberInfo = nullptr;
        bool infoNachAutor = false;
        mitAntworten([] { befehl("Info")->trigger(); },
                     {[&](QWidget* w) {
                          QVERIFY(w == InfoBox);
                          // Later, so that this answer returns before the author window runs.
                          QTimer::singleShot(0, [] {
                              QTest::mouseClick(teil<QLabel>(InfoBox, "Copyright"), Qt::LeftButton);
                          });
                      },
                      [&](QWidget* w) {
                          QVERIFY(w == Autor);
                          ueberInfo = Autor->parentWidget();
                          w->close();
                          // Control returns to the information window only after this close has
                          // taken effect, so the test waits for it. The list of answers ends here,
                          // so this last answer has to close that window too.
                          QTRY_VERIFY(QApplication::activeModalWidget() == InfoBox);
                          infoNachAutor = InfoBox->isVisible();
                          InfoBox->close();
                      }});
        QCOMPARE(ueberInfo, InfoBox);
        QVERIFY(infoNachAutor);
        QVERIFY(!InfoBox->isVisible());
        QVERIFY(Borkan->isEnabled());
    }

    void abmeldenFragtNach()
    {
        bool erlaubt = true;
        mitAntworten([&] { erlaubt = Borkan->FormCloseQuery(); }, {knopf("&Nein")});
        QVERIFY(!erlaubt);
        // Consent brings up the farewell as a second window, hence two answers here and just one
        // for the refusal above.
        mitAntworten([&] { erlaubt = Borkan->FormCloseQuery(); }, {knopf("&Ja"), knopf("OK")});
        QVERIFY(erlaubt);
        QVERIFY(Borkan->isVisible()); // the query alone closes nothing
    }

    // The input and output areas show both scroll bars whatever they hold; the key word
    // area, which wraps, only the vertical one.
    void rollbalken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("waagerecht");
        for (const char* name : {"Eingabe", "Ausgabe", "Schluesselwort"}) {
            const bool beide = QLatin1String(name) != QLatin1String("Schluesselwort");
            QTest::newRow(qPrintable(QStringLiteral("%1, leer").arg(name)))
                << name << QString() << beide;
            QTest::newRow(qPrintable(QStringLiteral("%1, kurz").arg(name)))
                << name << QStringLiteral("ABC\n") << beide;
            // 200 lines of 500 letters exceed the area both ways. The key word area still shows no
            // horizontal bar, because wrapping leaves nothing to scroll sideways.
            QTest::newRow(qPrintable(QStringLiteral("%1, lang und breit").arg(name)))
                << name << QString(QString(500, u'X') + u'\n').repeated(200) << beide;
        }
    }
    void rollbalken()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, waagerecht);
        QPlainTextEdit* b = bereich(qPrintable(name));
        b->setPlainText(text);
        // Lets the pending layout events run; the bars might otherwise still reflect the state
        // before the text was set.
        QCoreApplication::processEvents();
        QVERIFY(b->verticalScrollBar()->isVisible());
        QCOMPARE(b->horizontalScrollBar()->isVisible(), waagerecht);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its generated moc code included after
// it, which the next line does.
BORKAN_TEST_MAIN(BorkanverfahrenTest)
#include "BorkanverfahrenTest.moc"
