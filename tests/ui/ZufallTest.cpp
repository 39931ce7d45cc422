/*
 * Runs the menu commands that ask for a code number and checks the shuffled alphabets and key
 * words that come of them. Tests trigger a command inside mitAntworten and hand it answers,
 * functions that act on the dialogs in order: first the code number dialog, then an error message
 * where one is due. The global windows carry the shared state: the current alphabet, the generator
 * and the number field's text, which outlasts the dialog. A shuffle sets the generator by its code
 * number and later generations draw on from there, so the order of the calls decides the key word.
 */
#include "core/Alphabete.h"
#include "dateien/Zeichensatz.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Passwort.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Textbereich.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <Vorgabe.h>

#include <algorithm>

using namespace testhelfer;

namespace {

QLineEdit* codezahlfeld()
{
    return teil<QLineEdit>(PasswordDlg, "Passwort");
}

// Empties the code number field, types `zahl` and confirms with Enter.
Antwort codezahl(const QString& zahl)
{
    // Captures by value, since the answer runs later, inside mitAntworten, and must not hang on
    // the caller's string. An empty number types nothing, so the field is confirmed empty.
    return [zahl](QWidget*) {
        QLineEdit* feld = codezahlfeld();
        // Backspace deletes to the left: with the cursor before the end, the loop below would
        // leave the rest of the text and never finish.
        QTest::keyClick(feld, Qt::Key_End);
        while (!feld->text().isEmpty())
            QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, zahl);
        QTest::keyClick(feld, Qt::Key_Return);
    };
}

// Puts `text` into the field as the context menu's paste does, then closes the dialog.
Antwort eingefuegt(const QString& text)
{
    // Pasting brings in text that typing would drop, such as letters or a minus sign, so the
    // conversion behind the dialog gets to see it.
    return [text](QWidget*) {
        codezahlfeld()->clear();
        QGuiApplication::clipboard()->setText(text);
        codezahlfeld()->paste();
        PasswordDlg->close();
    };
}

QString schluesselwort()
{
    // A generated word is followed by one line break in the area, and just that one goes. An empty
    // word reads as "\n" and comes back as ""; a text without a break at its end comes back as it
    // is.
    QString t = inhalt("Schluesselwort");
    if (t.endsWith('\n'))
        t.chop(1);
    return t;
}

// Sorts copies of both and compares them, then looks for equal neighbours, so a repeated character
// fails even where both sides have it. "CAB" against "ABC" gives "ABC" twice and passes; "AAB"
// against itself fails.
bool istPermutation(std::string a, std::string_view b)
{
    std::string c(b);
    std::sort(a.begin(), a.end());
    std::sort(c.begin(), c.end());
    return a == c && std::adjacent_find(a.begin(), a.end()) == a.end();
}

} // namespace

// QtTest runs the private slots as tests, with init and cleanup around each row of a _data table.
class ZufallTest : public QObject {
    Q_OBJECT

    void mischen(const char* punkt, const Antwort& antwort)
    {
        mitAntworten([punkt] { befehl(punkt)->trigger(); }, {antwort});
    }
    void generieren(const Antwort& antwort)
    {
        mitAntworten([] { befehl("generieren")->trigger(); }, {antwort});
    }

private slots:
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    // Shuffles pinned once from the generator and checked as permutations; they are what
    // texts encrypted under these code numbers need, so they must never change.
    void gemischtesAlphabet_data()
    {
        QTest::addColumn<bool>("erweitert");
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<QByteArray>("alphabet");
        QTest::newRow("Standard 4711")
            << false << "4711" << QByteArray("VPOSWECLMYKXUFJHARIGDTQZNB");
        QTest::newRow("Standard neun Ziffern")
            << false << "987654321" << QByteArray("QKEMYSJXUBNDPCIWOVRLAGTFZH");
        // The literal is broken where a hex escape is followed by a character that could be a hex
        // digit: in one piece, "\x22" and "fea" would read as a single long escape.
        QTest::newRow("Erweitert 4711")
            << true << "4711"
            << QByteArray(";4:1$>S0LquR@`o\x5C-5TW<j[=bwDC\x22"
                          "fea\xD6MP^!mdX'sY(UA{\xDC]6%\xA7OKxH7"
                          "vzl\xF6NE,2\xE4#n|c\xDF_\xFCr\xC4y+p&GV/I. \x80"
                          "F~?83BQtJi*)9gZ}kh");
        QTest::newRow("führende Nullen")
            << true << "000042"
            << QByteArray("e@VQC=&A6\x80"
                          "2woD?x<rB>\xF6q\xC4RG0-y4W!f9Kg`JZPkN1\x22~:zcn#v^O\xDCpd}"
                          "(_ui.7s{\xFC+]EY\xA7jIm\xDF[ *b5;,8HLS'X)FMhTl\xE4"
                          "3at\xD6$|\x5C/U%");
    }
    void gemischtesAlphabet()
    {
        QFETCH(bool, erweitert);
        QFETCH(QString, zahl);
        QFETCH(QByteArray, alphabet);
        const std::string_view basis =
            erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
        const char* punkt = erweitert ? "ErweitertZufall" : "Standardzufall";
        befehl("ErweitertNormal")->trigger(); // the base is the fixed order, never the current one
        mischen(punkt, codezahl(zahl));
        QVERIFY(befehl(punkt)->isChecked());
        const std::string a = Borkan->aktuellesAlphabet();
        QCOMPARE(a, alphabet.toStdString());
        // Guards the pinned text as well: if program and table agreed on an alphabet with a
        // character lost or doubled, the comparison above would pass and this one would not.
        QVERIFY(istPermutation(a, basis));
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), int32_t(basis.size()));
        // Again, after other draws: the same alphabet; the field kept its text.
        generieren(codezahl("30"));
        QCOMPARE(codezahlfeld()->text(), QStringLiteral("30"));
        // The current alphabet is now a shuffled one and the generator has been used since; an
        // equal result shows that neither enters the shuffle.
        mischen(punkt, codezahl(zahl));
        QCOMPARE(Borkan->aktuellesAlphabet(), a);
    }

    void leeresFeldIstDieVorgabe()
    {
        mischen("Standardzufall", codezahl(QString::fromLatin1(borkan::VorgabeCodezahl)));
        const std::string vorgabe = Borkan->aktuellesAlphabet();
        // Back to the fixed order first, or the empty confirmation could do nothing and the first
        // shuffle would still be there to match.
        befehl("Standardnormal")->trigger();
        mischen("Standardzufall", codezahl(""));
        QCOMPARE(Borkan->aktuellesAlphabet(), vorgabe);
        // Equality alone would also hold if neither command had shuffled.
        QVERIFY(vorgabe != std::string(borkan::StandardAlphabet));
    }

    void codezahlNullBeginntMitA()
    {
        mischen("Standardzufall", codezahl("0"));
        QCOMPARE(Borkan->aktuellesAlphabet().front(), 'A');
    }

    void getippteZeichenAusserZiffernFallenWeg()
    {
        mischen("Standardzufall", [](QWidget*) {
            QLineEdit* feld = codezahlfeld();
            feld->clear();
            QTest::keyClicks(feld, "12a -3x4");
            QTest::keyClicks(feld, "567890123"); // beyond nine characters
            QTest::keyClick(feld, Qt::Key_Escape);
            QVERIFY(PasswordDlg->isVisible());
            PasswordDlg->close(); // the close box: the command goes on
        });
        QCOMPARE(codezahlfeld()->text(), QStringLiteral("123456789"));
        QCOMPARE(Borkan->aktuellesAlphabet(), std::string("OKAVWXBJUSQMYGCRDEPILZNHTF"));
    }

    void ungueltigeCodezahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Buchstaben")
            << "abc" << QStringLiteral("'abc' ist kein gültiger Integerwert.");
        QTest::newRow("zu groß") << "$80000000" << QStringLiteral("Fehler bei Bereichsprüfung.");
    }
    void ungueltigeCodezahl()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        // Taken before the command, to show at the end that a refused number neither sets the
        // generator nor draws from it.
        const uint32_t zustand = Borkan->generator().Zufallszustand;
        // The first answer goes to the code number dialog, the second to the error message; m
        // holds a record of each, so m[1] is the message.
        const auto m = mitAntworten([] { befehl("ErweitertZufall")->trigger(); },
                                    {eingefuegt(text), knopf("OK")});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(bild(m[1]), (Meldungsbild{meldung, fehlertitel(), QMessageBox::Critical}));
        QVERIFY(befehl("ErweitertZufall")->isChecked()); // the mark moved, the alphabet did not
        QCOMPARE(Borkan->aktuellesAlphabet(), std::string(borkan::StandardAlphabet));
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), 26);
        QCOMPARE(Borkan->generator().Zufallszustand, zustand);
    }

    void hinUndZurueckGemischt()
    {
        const QString klartext = QStringLiteral("Geheime Nachricht, 12 Uhr!\nZweite Zeile ß€\n");
        bereich("Schluesselwort")->setPlainText("Mein Schlüssel");
        bereich("Eingabe")->setPlainText(klartext);
        mischen("ErweitertZufall", codezahl("2024"));
        befehl("Start")->trigger();
        const QString code = inhalt("Ausgabe");
        QVERIFY(code != klartext);
        // Elsewhere: another shuffle first, then the same code number.
        mischen("ErweitertZufall", codezahl("2025"));
        bereich("Eingabe")->setPlainText(code);
        befehl("entschluesseln")->trigger();
        befehl("Start")->trigger();
        // A neighbouring code number must not give the plain text back, which shows that the
        // alphabet takes part in decryption.
        QVERIFY(inhalt("Ausgabe") != klartext);
        mischen("ErweitertZufall", codezahl("2024"));
        befehl("Start")->trigger();
        QCOMPARE(inhalt("Ausgabe"), klartext);
    }

    // Right after a shuffle the key word is fixed by the code number, the base and the
    // length; the words are pinned once from the generator.
    void schluesselwortNachMischen_data()
    {
        QTest::addColumn<bool>("erweitert");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<QByteArray>("wort");
        // The one-letter word is the first letter of the twelve below: a length cuts the same
        // sequence shorter.
        QTest::newRow("Standard, eins") << false << "1" << QByteArray("E");
        QTest::newRow("Standard, zwölf") << false << "12" << QByteArray("EYYJNJLDYXIT");
        QTest::newRow("Erweitert, zwölf") << true << "12" << QByteArray("\xD6+OjNH\xC4() CK");
    }
    void schluesselwortNachMischen()
    {
        QFETCH(bool, erweitert);
        QFETCH(QString, laenge);
        QFETCH(QByteArray, wort);
        const char* punkt = erweitert ? "ErweitertZufall" : "Standardzufall";
        // The first round starts with fresh windows, the second with a shuffled alphabet and a
        // used generator; both must end in the same word.
        for (int runde = 0; runde < 2; ++runde) {
            generieren(codezahl("77")); // other draws in between change nothing
            // Three lines of old text, so that a word added to them instead of replacing them
            // would fail the line count below.
            bereich("Schluesselwort")->setPlainText("ALT\nÜBER\nZWEI ZEILEN");
            mischen(punkt, codezahl("31337"));
            generieren(codezahl(laenge));
            QCOMPARE(schluesselwort(), zeichensatz::dekodieren(wort.toStdString()));
            QCOMPARE(textbereich::zeilen(inhalt("Schluesselwort")).size(), 1);
        }
    }

    void schluesselwortErzeugen_data()
    {
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<int>("laenge");
        // An empty field stands for a length of 4711 rather than for zero or an error.
        QTest::newRow("leer") << "" << 4711;
        QTest::newRow("eins") << "1" << 1;
        QTest::newRow("hundert") << "100" << 100;
    }
    void schluesselwortErzeugen()
    {
        QFETCH(QString, zahl);
        QFETCH(int, laenge);
        for (const char* alphabet : {"Standardnormal", "ErweitertNormal"}) {
            befehl(alphabet)->trigger();
            generieren(codezahl(zahl));
            const std::string wort = zeichensatz::kodieren(schluesselwort());
            QCOMPARE(int(wort.size()), laenge);
            for (char c : wort)
                QVERIFY(Borkan->aktuellesAlphabet().find(c) != std::string::npos);
        }
    }

    // Two generations in a row go on with the generator's sequence.
    void zweiMalGeneriertGehtWeiter()
    {
        // Five and seven letters together give the twelve that code number 31337 yields in one go:
        // "EYYJN" and "JLDYXIT". Were the generator set again in between, the second word would
        // begin with "EYYJN" too.
        mischen("Standardzufall", codezahl("31337"));
        generieren(codezahl("5"));
        QString zusammen = schluesselwort();
        generieren(codezahl("7"));
        zusammen += schluesselwort();
        QCOMPARE(zusammen, QStringLiteral("EYYJNJLDYXIT"));
    }

    void schluesselwortNachMischenFest()
    {
        // The field still holds the code number: confirmed, it becomes the length.
        mischen("Standardzufall", codezahl("250"));
        // Enter alone, without emptying the field as codezahl does, confirms the 250 left from the
        // shuffle.
        generieren(taste(Qt::Key_Return));
        QCOMPARE(schluesselwort().size(), 250);
    }

    void laengeNullOderNegativ_data()
    {
        // Lengths below one give an empty word, not an error. The third row is the 32-bit pattern
        // of -1 written in hexadecimal.
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << "0";
        QTest::newRow("negativ") << "-5";
        QTest::newRow("negativ hexadezimal") << "$FFFFFFFF";
    }
    void laengeNullOderNegativ()
    {
        QFETCH(QString, text);
        const uint32_t zustand = Borkan->generator().Zufallszustand;
        generieren(eingefuegt(text));
        QCOMPARE(inhalt("Schluesselwort"), QStringLiteral("\n"));
        QCOMPARE(Borkan->generator().Zufallszustand, zustand);
        const auto m = mitAntworten([] { befehl("Start")->trigger(); }, {knopf("OK")});
        QCOMPARE(bild(m.at(0)), (Meldungsbild{"Du hast kein Schlüsselwort eingegeben!",
                                              "Eingabefehler", QMessageBox::Critical}));
    }

    void laengeUeberDerGrenze_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("getippt") << "999999999";
        QTest::newRow("eingefügt") << "$7FFFFFFF";
        // One above the limit; laengeAnDerGrenze takes the limit itself, and the two fix the edge
        // from both sides.
        QTest::newRow("knapp darüber") << QString::number(TBorkan::MaxSchluesselwortLaenge + 1);
    }
    void laengeUeberDerGrenze()
    {
        QFETCH(QString, text);
        // A mark to find again at the end: the length must be refused before the old key word or
        // the generator is touched.
        bereich("Schluesselwort")->setPlainText("BLEIBT");
        const uint32_t zustand = Borkan->generator().Zufallszustand;
        const auto m =
            mitAntworten([] { befehl("generieren")->trigger(); }, {eingefuegt(text), knopf("OK")});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(bild(m[1]),
                 (Meldungsbild{"Das Schlüsselwort darf höchstens 10.000.000 Zeichen lang sein.",
                               "Fehler", QMessageBox::Critical}));
        QCOMPARE(inhalt("Schluesselwort"), QStringLiteral("BLEIBT"));
        QCOMPARE(Borkan->generator().Zufallszustand, zustand);
    }

    void laengeAnDerGrenze()
    {
        generieren(eingefuegt(QString::number(TBorkan::MaxSchluesselwortLaenge)));
        QCOMPARE(schluesselwort().size(), TBorkan::MaxSchluesselwortLaenge);
    }

    void ungueltigeLaenge()
    {
        bereich("Schluesselwort")->setPlainText("BLEIBT");
        // Digits at the front do not save the text: it is refused whole, not read as 12. Below,
        // at(1) throws if the message never came, where m[1] would read past the end.
        const auto m = mitAntworten([] { befehl("generieren")->trigger(); },
                                    {eingefuegt("12ab"), knopf("OK")});
        QCOMPARE(bild(m.at(1)), (Meldungsbild{"'12ab' ist kein gültiger Integerwert.",
                                              fehlertitel(), QMessageBox::Critical}));
        QCOMPARE(inhalt("Schluesselwort"), QStringLiteral("BLEIBT"));
    }

    // A failing command chosen from its menu by keyboard leaves the menu bar as before:
    // no menu open, no item highlighted, and the next Alt+S runs Start.
    void fehlerAusDemMenueLaesstDieLeisteFrei()
    {
        auto* leiste = teil<QMenuBar>(Borkan, "MainMenu");
        Borkan->activateWindow();
        QVERIFY(aktivGeworden(Borkan));
        const auto m = mitAntworten(
            [] {
                QTest::keyClick(Borkan, Qt::Key_A, Qt::AltModifier);
                // If no menu opens, this leaves the lambda, not the test function, and so skips
                // the key press that would go to a null widget.
                QTRY_VERIFY(QApplication::activePopupWidget());
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
            },
            {eingefuegt("abc"), knopf("OK")});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(bild(m[1]), (Meldungsbild{"'abc' ist kein gültiger Integerwert.", fehlertitel(),
                                           QMessageBox::Critical}));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(leiste->activeAction(), nullptr);
        bereich("Schluesselwort")->setPlainText("B");
        bereich("Eingabe")->setPlainText("A");
        // The dialogs took the activation, and Alt+S needs the main window to have it back.
        Borkan->activateWindow();
        QVERIFY(aktivGeworden(Borkan));
        QTest::keyClick(Borkan, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(inhalt("Ausgabe"), QStringLiteral("B\n"));
    }
};

BORKAN_TEST_MAIN(ZufallTest)
#include "ZufallTest.moc"
