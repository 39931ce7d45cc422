// The analysis window driven as a user does: opened from its menu item, a code text broken
// and its key word taken over so that Start gives the plain text, the key lengths chosen by
// click and keys, the code number of a shuffled alphabet found from a known beginning, a
// search that leaves the window answering and ends at once when cancelled, and a key word
// of one's own tried on a text.
#include "core/Alphabete.h"
#include "core/Befehlsregeln.h"
#include "core/Zufallsgenerator.h"
#include "dateien/Zeichensatz.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Analyse.h"
#include "ui/Borkanverfahren.h"
#include "ui/Passwort.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/AlphabetTafel.h"
#include "ui/bedienelemente/Haeufigkeitsdiagramm.h"
#include "ui/bedienelemente/Laengendiagramm.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace testhelfer;

namespace {

// Every wait below is for an event; this only ends one that never comes.
constexpr int Grenze = 60000;

// Whole lines of the test prose, about `zeichen` characters, in capitals if asked.
QString prosa(int zeichen, bool gross = false)
{
    QFile datei(QStringLiteral(BORKAN_PROSA));
    if (!datei.open(QIODevice::ReadOnly))
        qFatal("%s fehlt", BORKAN_PROSA);
    const QString ganz = QString::fromUtf8(datei.readAll());
    const qsizetype ende = ganz.indexOf(QLatin1Char('\n'), zeichen);
    const QString text = ganz.left(ende < 0 ? ganz.size() : ende + 1);
    return gross ? text.toUpper() : text;
}

template <class T>
T* im(const char* name)
{
    return teil<T>(Analyse, name);
}

QString zustand()
{
    return im<QLabel>("LabelZustand")->text();
}

// Empties the code number field, types `zahl` and confirms it.
Antwort codezahl(const QString& zahl)
{
    return [zahl](QWidget*) {
        auto* feld = teil<QLineEdit>(PasswordDlg, "Passwort");
        QTest::keyClick(feld, Qt::Key_End);
        while (!feld->text().isEmpty())
            QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, zahl);
        QTest::keyClick(feld, Qt::Key_Return);
    };
}

void alphabetWaehlen(const char* punkt, const QString& zahl = {})
{
    if (zahl.isEmpty())
        mitAntworten([punkt] { befehl(punkt)->trigger(); }, {});
    else
        mitAntworten([punkt] { befehl(punkt)->trigger(); }, {codezahl(zahl)});
}

// The main window encrypts `klar` with `wort` under its current alphabet, and its input
// area then holds the code text, as after loading a code file; the key word is gone.
void codetextEingeben(const QString& klar, const QString& wort)
{
    bereich("Schluesselwort")->setPlainText(wort);
    bereich("Eingabe")->setPlainText(klar);
    mitAntworten([] { befehl("Start")->trigger(); }, {});
    bereich("Eingabe")->setPlainText(inhalt("Ausgabe"));
    befehl("Neu")->trigger();
}

// Opens the window from its menu item, runs `schritte` in it and closes it again.
void imFenster(const std::function<void()>& schritte)
{
    mitAntworten([] { befehl("Analysieren")->trigger(); }, {[schritte](QWidget* w) {
                     SchliessenAmEnde zu(w);
                     QCOMPARE(w, static_cast<QWidget*>(Analyse));
                     // Its mnemonics answer only once it is the active window.
                     QVERIFY(aktivGeworden(w));
                     schritte();
                 }});
}

// Until `bedingung` holds, events handled meanwhile; false past the hang guard.
bool warten(const std::function<bool()>& bedingung)
{
    return QTest::qWaitFor(bedingung, Grenze);
}

bool fertig()
{
    return im<QPushButton>("Analysieren")->isEnabled();
}

// "Analysieren" clicked, until the chosen length's key word is there to take over; false
// past the hang guard.
bool analysiert()
{
    QTest::mouseClick(im<QPushButton>("Analysieren"), Qt::LeftButton);
    return warten([] { return im<QPushButton>("Uebernehmen")->isEnabled(); });
}

} // namespace

class AnalyseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    // At the end of "Schlüsselwort", after the items that were there; it opens the one
    // window, modal, and Escape closes it.
    void menuepunktOeffnetDasFenster()
    {
        QStringList punkte;
        for (QAction* a : teil<QMenu>(Borkan, "Schluessel")->actions())
            punkte << a->text();
        QCOMPARE(punkte, (QStringList{"&Neu", "&generieren", "&Laden", "&Speichern",
                                      QStringLiteral("&Analysieren…")}));
        const auto m =
            mitAntworten([] { befehl("Analysieren")->trigger(); }, {[](QWidget* w) {
                             QCOMPARE(w, static_cast<QWidget*>(Analyse));
                             QVERIFY(w->isModal());
                             QCOMPARE(w->windowTitle(), QStringLiteral("Analyse"));
                             QCOMPARE(w->size(), w->minimumSize()); // fixed
                             QCOMPARE(w->size(), w->maximumSize());
                             QCOMPARE(w->focusWidget(), im<QWidget>("Analysieren"));
                             // Tab in reading order; the disabled "Übernehmen"
                             // is passed over.
                             for (const char* name : {"Laengen", "Zahlenfolge", "Schluesselwort",
                                                      "Stelle", "Haeufigkeiten", "Klartext"}) {
                                 QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
                                 QCOMPARE(w->focusWidget(), im<QWidget>(name));
                             }
                             QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
                         }});
        QCOMPARE(m.size(), 1u);
        QVERIFY(!Analyse->isVisible());
    }

    // A code text broken in the window, its key word taken over: Start gives the plain
    // text. By the keys: Alt+A analyses, Alt+B takes the key word over.
    void uebernehmenUndStartGebenDenKlartext_data()
    {
        QTest::addColumn<QByteArray>("alphabet");
        QTest::addColumn<QString>("klar");
        QTest::addColumn<QString>("wort");
        QTest::newRow("Standard, wie geschrieben")
            << QByteArray("Standardnormal") << prosa(1500) << "BRUNNENWEG";
        QTest::newRow("Standard, Großbuchstaben")
            << QByteArray("Standardnormal") << prosa(600, true) << "NORDLICHT";
        QTest::newRow("Erweitert") << QByteArray("ErweitertNormal") << prosa(800) << "Kalter Wind";
    }
    void uebernehmenUndStartGebenDenKlartext()
    {
        QFETCH(QByteArray, alphabet);
        QFETCH(QString, klar);
        QFETCH(QString, wort);
        alphabetWaehlen(alphabet.constData());
        codetextEingeben(klar, wort);
        QVERIFY(befehl("Verschluesseln")->isChecked());
        imFenster([] {
            QTest::keyClick(Analyse, Qt::Key_A, Qt::AltModifier);
            QVERIFY2(warten([] { return im<QPushButton>("Uebernehmen")->isEnabled(); }),
                     qPrintable(zustand()));
            QVERIFY2(zustand().startsWith("Schlüssel gefunden"), qPrintable(zustand()));
            // A button's mnemonic clicks it as it is seen to be pressed, a moment later.
            QTest::keyClick(Analyse, Qt::Key_B, Qt::AltModifier);
            QVERIFY(warten([] { return zustand().contains("entschlüsseln"); }));
        });
        QVERIFY(befehl("entschluesseln")->isChecked());
        QCOMPARE(teil<QLabel>(Borkan, "LabelAnzeige")->text(),
                 QStringLiteral("entschlüsselte Datei"));
        mitAntworten([] { befehl("Start")->trigger(); }, {});
        QCOMPARE(inhalt("Ausgabe"), klar);
    }

    // Every length tried has its bar and the analysis' one is chosen; a click on another
    // and the keys choose others, each showing its own row.
    void laengenWaehlen()
    {
        codetextEingeben(prosa(1000, true), "BORKAN");
        imFenster([] {
            auto* laengen = im<Laengendiagramm>("Laengen");
            auto* zeile = im<QPlainTextEdit>("Zahlenfolge");
            QVERIFY(analysiert());
            const auto& balken = laengen->balken();
            QVERIFY(balken.size() >= 30);
            for (std::size_t i = 0; i < balken.size(); ++i)
                QCOMPARE(balken[i].laenge, int32_t(i + 1));
            QCOMPARE(laengen->gewaehlt(), 6);
            QCOMPARE(zeile->toPlainText().split(' ').size(), 6);
            QVERIFY(im<QLabel>("LabelLaenge")->text().startsWith("Länge 6:"));
            QVERIFY(laengen->beschreibung().contains("Gewählt: Länge 6"));

            QTest::mouseClick(laengen, Qt::LeftButton, {}, laengen->stelleVon(12));
            QCOMPARE(laengen->gewaehlt(), 12);
            QCOMPARE(zeile->toPlainText().split(' ').size(), 12);
            QVERIFY(im<QLabel>("LabelLaenge")->text().startsWith("Länge 12:"));
            QVERIFY(laengen->hasFocus());
            const std::vector<std::pair<Qt::Key, int32_t>> tasten{
                {Qt::Key_Right, 13},
                {Qt::Key_Left, 12},
                {Qt::Key_Home, 1},
                {Qt::Key_End, balken.back().laenge}};
            for (const auto& [taste, laenge] : tasten) {
                QTest::keyClick(laengen, taste);
                QCOMPARE(laengen->gewaehlt(), laenge);
                if (balken[std::size_t(laenge - 1)].mitZeile)
                    QCOMPARE(zeile->toPlainText().split(' ').size(), laenge);
            }
            // The place's column: the chart follows the spin box.
            QTest::keyClick(laengen, Qt::Key_Home);
            auto* stelle = im<QSpinBox>("Stelle");
            QTest::mouseClick(laengen, Qt::LeftButton, {}, laengen->stelleVon(6));
            QCOMPARE(stelle->maximum(), 6);
            // Its key word and letters are worked out off the window's thread.
            QVERIFY(warten([] {
                return im<QPlainTextEdit>("Schluesselwort")->toPlainText() != QStringLiteral("…");
            }));
            QVERIFY(im<Haeufigkeitsdiagramm>("Haeufigkeiten")
                        ->beschreibung()
                        .contains("im entschlüsselten Text"));
            QTest::keyClick(stelle, Qt::Key_Up);
            QVERIFY2(im<Haeufigkeitsdiagramm>("Haeufigkeiten")
                         ->beschreibung()
                         .contains("Schlüsselstelle 1"),
                     qPrintable(im<Haeufigkeitsdiagramm>("Haeufigkeiten")->beschreibung()));
        });
    }

    // A crib over a small range finds the code number and makes its alphabet current as
    // the shuffle command does; then over all code numbers the window answers a key at
    // once, and a cancel ends the search at once.
    void codezahlSuchen_data()
    {
        QTest::addColumn<QByteArray>("zufall");
        QTest::addColumn<QByteArray>("normal");
        QTest::addColumn<QString>("klar");
        QTest::newRow("Standard") << QByteArray("Standardzufall") << QByteArray("Standardnormal")
                                  << prosa(800, true);
        QTest::newRow("Erweitert")
            << QByteArray("ErweitertZufall") << QByteArray("ErweitertNormal") << prosa(800);
    }
    void codezahlSuchen()
    {
        QFETCH(QByteArray, zufall);
        QFETCH(QByteArray, normal);
        QFETCH(QString, klar);
        alphabetWaehlen(zufall.constData(), QStringLiteral("4711"));
        const borkan::Alphabet gemischt = Borkan->aktuellesAlphabet();
        codetextEingeben(klar, "BRUNNENWEG");
        alphabetWaehlen(normal.constData());
        Analyse->codezahlbereichFuerTests(4000, 5000);
        imFenster([&] {
            tippen(im<QLineEdit>("Anfang"), klar.left(40));
            QTest::mouseClick(im<QPushButton>("CodezahlSuchen"), Qt::LeftButton);
            QVERIFY(warten(fertig));
            QVERIFY2(zustand().startsWith("Codezahl 4711 gefunden"), qPrintable(zustand()));
            QCOMPARE(Borkan->aktuellesAlphabet(), gemischt);
            QCOMPARE(Borkan->aktuelleAlphabetLaenge(), int32_t(gemischt.size()));
            QVERIFY(befehl(zufall.constData())->isChecked());
            QVERIFY(!befehl(normal.constData())->isChecked());
            QCOMPARE(im<AlphabetTafel>("Alphabet")->alphabet(), zeichensatz::dekodieren(gemischt));
            QVERIFY(im<QLabel>("LabelQuelle")->text().contains("zufällig"));
            QCOMPARE(im<QPlainTextEdit>("Schluesselwort")->toPlainText().isEmpty(), false);

            // All code numbers: a search of seconds.
            Analyse->codezahlbereichFuerTests(0, TAnalyse::GroessteCodezahl);
            QTest::mouseClick(im<QPushButton>("CodezahlSuchen"), Qt::LeftButton);
            QVERIFY(warten([] { return zustand().startsWith("Codezahlen geprüft"); }));
            // A key press is handled while the search runs, not queued behind it; how soon
            // it is handled, and how soon a cancel ends, fenster_bench measures.
            auto* laengen = im<QWidget>("Laengen");
            Tastenwache wache(laengen, Qt::Key_Right, [] {
                return !fertig() && im<QPushButton>("Abbrechen")->isEnabled();
            });
            QVERIFY(warten([&] { return wache.angekommen; }));
            QVERIFY2(wache.zugleichGegeben, "die Taste kam erst nach der Suche an");
            // The busy cursor only over what refuses input; the rest takes it.
            QCOMPARE(im<QWidget>("GruppeCodezahl")->cursor().shape(), Qt::BusyCursor);
            QCOMPARE(im<QWidget>("Abbrechen")->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(laengen->cursor().shape(), Qt::ArrowCursor);
            QVERIFY(!QGuiApplication::overrideCursor());

            // The window takes input again at once; the search ends when its thread lets go.
            QTest::mouseClick(im<QPushButton>("Abbrechen"), Qt::LeftButton);
            QVERIFY(fertig());
            QVERIFY(!im<QPushButton>("Abbrechen")->isEnabled());
            QVERIFY2(zustand() == QStringLiteral("Wird abgebrochen …")
                         || zustand() == QStringLiteral("Abgebrochen."),
                     qPrintable(zustand()));
            QVERIFY(warten([] { return zustand() == QStringLiteral("Abgebrochen."); }));
            QCOMPARE(im<QPlainTextEdit>("Schluesselwort")->toPlainText(), QString());
            QVERIFY(fertig());
        });
    }

    // The window keeps what it found for its next showing, unless the text or the alphabet
    // it was found on has changed since.
    void ergebnisBleibtBisSichDerTextAendert()
    {
        codetextEingeben(prosa(600, true), "BORKAN");
        imFenster([] { QVERIFY(analysiert()); });
        const QString wort = im<QPlainTextEdit>("Schluesselwort")->toPlainText();
        imFenster([&] {
            QCOMPARE(im<Laengendiagramm>("Laengen")->gewaehlt(), 6);
            QCOMPARE(im<QPlainTextEdit>("Schluesselwort")->toPlainText(), wort);
            QVERIFY(im<QPushButton>("Uebernehmen")->isEnabled());
        });
        bereich("Eingabe")->setPlainText(QStringLiteral("EIN ANDERER TEXT\n"));
        imFenster([] {
            QVERIFY(im<Laengendiagramm>("Laengen")->balken().empty());
            QVERIFY(!im<QPushButton>("Uebernehmen")->isEnabled());
            QVERIFY2(zustand().startsWith("Text oder Alphabet"), qPrintable(zustand()));
        });
    }

    // Closing the window cancels a search under way.
    void schliessenBrichtAb()
    {
        codetextEingeben(prosa(800, true), "BRUNNENWEG");
        imFenster([] {
            tippen(im<QLineEdit>("Anfang"), prosa(40, true).left(40));
            QTest::mouseClick(im<QPushButton>("CodezahlSuchen"), Qt::LeftButton);
            QVERIFY(!fertig());
            QTest::keyClick(Analyse, Qt::Key_Escape);
        });
        QVERIFY(!Analyse->isVisible());
        QVERIFY(warten([] { return zustand() == QStringLiteral("Abgebrochen."); }));
        QVERIFY(fertig());
    }

    // A short key over a long text falls, a long one over a short text holds (85 places
    // over 200 letters: beyond the lengths the analysis tries on so little text).
    void schluesselwortPruefen_data()
    {
        QTest::addColumn<QString>("klar");
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("befund");
        QTest::newRow("kurz über langem Text") << prosa(3000, true) << "OBST"
                                               << "Gefunden: ";
        QTest::newRow("lang über kurzem Text") << prosa(200, true).left(200)
                                               << "KALTERWINDUEBERDENFELDERNUNDWAELDERNSTILLRUHTDER"
                                                  "SEEDIEVOEGELSCHLAFENIMGEAESTDERBAEUME"
                                               << "Nicht gefunden: ";
    }
    void schluesselwortPruefen()
    {
        QFETCH(QString, klar);
        QFETCH(QString, wort);
        QFETCH(QString, befund);
        bereich("Schluesselwort")->setPlainText(wort);
        bereich("Eingabe")->setPlainText(klar);
        imFenster([&] {
            QTest::mouseClick(im<QPushButton>("Pruefen"), Qt::LeftButton);
            QVERIFY(warten(fertig));
            const QString bericht = im<QLabel>("LabelPruefung")->text();
            QVERIFY2(bericht.startsWith(befund), qPrintable(bericht));
            QVERIFY2(bericht.contains("Sekunde"), qPrintable(bericht));
            QVERIFY2(bericht.contains("Ein Schlüsselwort dieser Länge ist aus etwa"),
                     qPrintable(bericht));
        });
        // The main window is as it was.
        QCOMPARE(inhalt("Eingabe"), klar);
        QVERIFY(befehl("Verschluesseln")->isChecked());
    }

    // Too little text, or none of the alphabet: the analysis' own message, in the window.
    void meldungenDerAnalyse_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("zu kurz") << "KURZER TEXT"
                                 << "Der Text ist zu kurz für eine Analyse: er hat 10 Zeichen des "
                                    "Alphabets, nötig sind mindestens 20.";
        QTest::newRow("keine Großbuchstaben")
            << "nur kleine buchstaben 123"
            << "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts zu "
               "analysieren.";
        QTest::newRow("leer") << ""
                              << "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt "
                                 "nichts zu analysieren.";
    }
    void meldungenDerAnalyse()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        bereich("Eingabe")->setPlainText(eingabe);
        imFenster([&] {
            QTest::mouseClick(im<QPushButton>("Analysieren"), Qt::LeftButton);
            QVERIFY(warten(fertig));
            QCOMPARE(zustand(), meldung);
            QVERIFY(!im<QPushButton>("Uebernehmen")->isEnabled());
        });
    }

    // Every control is named for a screen reader; the charts say what they show.
    void jedesBedienelementBenannt()
    {
        codetextEingeben(prosa(600, true), "BORKAN");
        imFenster([] {
            QVERIFY(analysiert());
            QStringList unbenannt;
            for (QWidget* w : Analyse->findChildren<QWidget*>()) {
                if (w->focusPolicy() == Qt::NoFocus || w->window() != Analyse
                    || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                    continue;
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
                if (!i || i->text(QAccessible::Name).isEmpty())
                    unbenannt << w->objectName();
            }
            QVERIFY2(unbenannt.isEmpty(), qPrintable(unbenannt.join(", ")));
            for (const char* name : {"Laengen", "Haeufigkeiten", "Alphabet"}) {
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(im<QWidget>(name));
                QVERIFY(i->text(QAccessible::Description).size() > 20);
            }
            QAccessibleInterface* laengen =
                QAccessible::queryAccessibleInterface(im<QWidget>("Laengen"));
            QCOMPARE(laengen->role(), QAccessible::Chart);
            QVERIFY(laengen->valueInterface());
            QCOMPARE(laengen->valueInterface()->currentValue().toInt(), 6);
            QVERIFY(QAccessible::queryAccessibleInterface(im<QWidget>("Alphabet"))
                        ->text(QAccessible::Description)
                        .startsWith("1 A, 2 B, 3 C"));
        });
    }
};

BORKAN_TEST_MAIN(AnalyseTest)
#include "AnalyseTest.moc"
