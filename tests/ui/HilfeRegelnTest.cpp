/*
 * Checks the instruction window and the fifteen lines of text it shows: wording, numbers, fonts,
 * colours, position and what survives from one showing to the next. Qt Test calls init and cleanup
 * around each test and each data row, so text typed in one row cannot reach the next. Some tests
 * read the text out of the window's edit field, while the decryption tests call the text builder
 * directly with key words and texts of their own. Where the window has to be open, mitAntworten
 * gets a call that blocks in exec and a handler that works on the window meanwhile.
 */
#include "tests/ui/Dialoghelfer.h"

#include "dateien/Zeichensatz.h"
#include "ui/HilfeRegeln.h"
#include "ui/Programm.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/texte/Anleitungstext.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWindow>

using namespace testhelfer;

namespace {

// Looked up afresh on each call, since the window and its field are replaced between tests and a
// kept pointer would dangle.
QPlainTextEdit* memo()
{
    return teil<QPlainTextEdit>(RegelnBox, "MemoTip");
}

// The split keeps empty parts, so blank lines count too and line n of the text stands at index n -
// 1.
QStringList memoZeilen()
{
    return memo()->toPlainText().split(QLatin1Char('\n'));
}

// The preset key word KALTERWINDUEBERDENFELDERN numbered by hand: A 1, B 2, the three
// D 3-5, the six E 6-11, F 12, I 13, K 14, the two L 15-16, the three N 17-19, the
// three R 20-22, T 23, U 24, W 25.
const QString VorgabeBuchstaben =
    QStringLiteral("  K  A  L  T  E  R  W  I  N  D  U  E  B  E  R  D  E  N  F  E  L  D  E  R  N");
// Equal letters take their numbers from left to right: the first E gets 6, the next 7. Each entry
// is three characters wide, as in the letter row, so a number stands under its letter only in a
// face of fixed width.
const QString VorgabeZahlen =
    QStringLiteral(" 14  1 15 23  6 20 25 13 17  3 24  7  2  8 21  4  9 18 12 10 16  5 11 22 19");
// The preset text, each letter moved right by the next of those numbers.
const QString VorgabeCode = QStringLiteral("WTDIOYQHEJSUFEDVTMZQTJDJXFWTKMCEGVVYWUQZFNF");

} // namespace

class HilfeRegelnTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    void festeZeilen_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("inhalt");
        QTest::newRow("1")
            << 1 << "Den Buchstaben des Schlüsselwortes werden Zahlen zugeordnet. Der erste ";
        QTest::newRow("2")
            << 2 << "Buchstabe des Alphabetes, der im Schlüsselwort vorkommt, erhält die Zahl 1, ";
        QTest::newRow("3") << 3 << "usw. Beispiel:";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("7") << 7 << "";
        QTest::newRow("8")
            << 8 << "Die Zahlen geben die Verschiebung im Alphabet an. Der i-te Buchstabe des ";
        QTest::newRow("9")
            << 9 << "Textes wird im Alphabet um soviele Buchstaben nach rechts verschoben, wie ";
        QTest::newRow("10")
            << 10 << "die i-te Zahl angibt. Beim Entschlüsseln wird nach links verschoben. ";
        QTest::newRow("11") << 11 << "Beispiel:";
        QTest::newRow("12") << 12 << "";
    }
    void festeZeilen()
    {
        QFETCH(int, zeile);
        QFETCH(QString, inhalt);
        const QStringList zeilen = memoZeilen();
        // A failed QCOMPARE leaves the test here, so the index below cannot run past a shorter
        // list.
        QCOMPARE(zeilen.size(), 15);
        QCOMPARE(zeilen[zeile - 1], inhalt);
    }

    void beispiel()
    {
        const QStringList zeilen = memoZeilen();
        QCOMPARE(zeilen[4], VorgabeBuchstaben);
        QCOMPARE(zeilen[5], VorgabeZahlen);
        // The numbers start over once the key word is used up: its 25 letters reach the 25th text
        // letter, and the 26th, R = 18, takes 14 again, giving 32 - 26 = 6, F.
        QCOMPARE(zeilen[12], VorgabeCode + QStringLiteral("   Code"));
        QCOMPARE(zeilen[13], QStringLiteral("ISOLIERUNGUNDWIRKUNGDESNERVENGIFTESAPSIEBEN   Text"));
        // I is 9, moved by 14 to W, 23.
        QCOMPARE(zeilen[14], QStringLiteral("(W=23, 23-14= 9, I=9)"));
    }

    // Each line worked out by hand: the code letter is the text's first alphabet letter
    // moved by the row's first number; the difference wraps by whole turns of 26.
    void entschluesselungDesErstenBuchstabens_data()
    {
        QTest::addColumn<QString>("schluesselwort");
        QTest::addColumn<QString>("klartext");
        QTest::addColumn<QString>("zeile");
        // Z = 26 moved by 1 is 27, which wraps to A = 1. Going back gives 0, which is no letter,
        // so 0 already needs a turn of 26.
        QTest::newRow("Differenz 0") << "B"
                                     << "ZEBRA"
                                     << "(A=1, 1-1= 0, 0+26=26, Z=26)";
        // B is the second letter of this key's alphabet order and gets 2, although it stands
        // first. Y = 25 + 2 = 27 becomes A.
        QTest::newRow("Differenz negativ") << "BA"
                                           << "YAK"
                                           << "(A=1, 1-2= -1, -1+26=25, Y=25)";
        // A difference of 1 is the smallest that is a letter already, so the line has no step
        // adding 26.
        QTest::newRow("Differenz 1") << "A"
                                     << "AB"
                                     << "(B=2, 2-1= 1, A=1)";
        // The key starts with Z, the last of 26 letters, so the first number is 26: a full turn
        // that leaves A as A.
        QTest::newRow("Zahl 26") << "ZYXWVUTSRQPONMLKJIHGFEDCBA"
                                 << "ABC"
                                 << "(A=1, 1-26= -25, -25+26=1, A=1)";
        // The 59 A's take 1 to 59 and Z gets 60. A = 1 + 60 = 61, less two turns is 9, I; on the
        // way back one turn would leave -51 + 26 = -25, so 52 is added.
        QTest::newRow("Zahl über 26, zwei Umläufe")
            << QStringLiteral("Z") + QString(59, QLatin1Char('A')) << "A"
            << "(I=9, 9-60= -51, -51+52=1, A=1)";
        // Digits, punctuation and the small letters of "ja" are passed over, so Q is the first
        // letter encrypted. K comes after E in the alphabet and gets 2.
        QTest::newRow("Text beginnt ohne Buchstaben") << "KEY"
                                                      << "12, ja: QUARK"
                                                      << "(S=19, 19-2= 17, Q=17)";
    }
    void entschluesselungDesErstenBuchstabens()
    {
        QFETCH(QString, schluesselwort);
        QFETCH(QString, klartext);
        QFETCH(QString, zeile);
        // The builder works on byte strings in the program's character set, hence the conversion
        // on the way in and back again for the comparison. No window takes part.
        const std::vector<std::string> zeilen = anleitung::zeilen(
            zeichensatz::kodieren(schluesselwort), zeichensatz::kodieren(klartext));
        QCOMPARE(zeilen.size(), std::size_t(15));
        QCOMPARE(zeichensatz::dekodieren(zeilen[14]), zeile);
    }

    // Small letters do not count as letters of the text, so there is nothing to decrypt; the
    // fifteenth line is still there, but empty.
    void ohneBuchstabenKeineEntschluesselung()
    {
        QCOMPARE(anleitung::zeilen("KEY", "123 abc")[14], std::string());
    }

    void fensterBeimErstenZeigen()
    {
        QCOMPARE(RegelnBox->windowTitle(), QStringLiteral("Anleitung"));
        QCOMPARE(RegelnBox->size(), QSize(663, 255));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(RegelnBox->minimumSize(), RegelnBox->maximumSize());
        QVERIFY(RegelnBox->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(RegelnBox->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(RegelnBox->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!RegelnBox->windowIcon().pixmap(32).isNull());
        QVERIFY(!memo()->isReadOnly());

        // Starts at a value exec is not expected to return, so the check for 2 below cannot pass
        // by accident.
        int ergebnis = -1;
        mitAntworten([&] { ergebnis = RegelnBox->exec(); }, {[](QWidget* w) {
                         // Declared first because a failing check returns from the handler at
                         // once; the guard's destructor runs even then, and exec can end.
                         SchliessenAmEnde amEnde(w);
                         QCOMPARE(w, static_cast<QWidget*>(RegelnBox));
                         QCOMPARE(QApplication::activeModalWidget(), w);
                         QCOMPARE(RegelnBox->focusWidget(), static_cast<QWidget*>(memo()));
                         const QPoint mitte = w->screen()->availableGeometry().center();
                         // Centres are rounded to whole pixels, so a small distance is allowed.
                         QVERIFY((w->geometry().center() - mitte).manhattanLength() <= 2);
                         QCOMPARE(memo()->textCursor().position(), 0);
                         QCOMPARE(memo()->verticalScrollBar()->value(), 0);
                         // Not every line fits: the rest is reached with the scroll bar.
                         QVERIFY(memo()->verticalScrollBar()->maximum() > 0);

                         // Painted as described: navy window, yellow text area, red title.
                         const QImage bild = RegelnBox->grab().toImage();
                         QCOMPARE(bild.pixelColor(5, 5), QColor(0, 0, 128));
                         QCOMPARE(bild.pixelColor(600, 225), QColor(255, 255, 0));
                         // The strokes' edges may be blended with the background, so the title's
                         // rectangle is searched until one pure red pixel turns up. QRect's bottom
                         // and right are the last pixels inside, hence <=.
                         const QRect titel = teil<QLabel>(RegelnBox, "Label1")->geometry();
                         bool rot = false;
                         for (int y = titel.top(); y <= titel.bottom() && !rot; ++y)
                             for (int x = titel.left(); x <= titel.right() && !rot; ++x)
                                 rot = bild.pixelColor(x, y) == QColor(255, 0, 0);
                         QVERIFY(rot);

                         // Escape does not close it; only the close box does.
                         QTest::keyClick(memo(), Qt::Key_Escape);
                         QVERIFY(RegelnBox->isVisible());
                     }});
        QCOMPARE(ergebnis, 2);
        QVERIFY(!RegelnBox->isVisible());
    }

    // The worked example is read in columns, and the title keeps the size and place it has
    // in its own face also where a stand-in takes that face's place.
    void schriften()
    {
        QString zeichen = memo()->toPlainText();
        // Line breaks are not drawn as characters and would only disturb the comparison of widths.
        zeichen.remove(QLatin1Char('\n'));
        QCOMPARE(andersBreit(memo()->font(), zeichen), QString());
        const QRect titel = teil<QLabel>(RegelnBox, "Label1")->geometry();
        QCOMPARE(titel.topLeft(), QPoint(229, 12));
        // The position must match exactly, but the size may vary with the font: 182 to 190 wide
        // and 17 to 21 high.
        QVERIFY2(qAbs(titel.width() - 186) <= 4 && qAbs(titel.height() - 19) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(titel.width()).arg(titel.height())));
    }

    void programmsymbolHat32x32PunkteIn16Farben()
    {
        const QImage symbol = aussehen::bild(QStringLiteral("borkan.xpm")).toImage();
        QCOMPARE(symbol.size(), QSize(32, 32));
        QSet<QRgb> farben;
        // Collects each distinct pixel value once. The values include alpha, so a transparent
        // pixel counts as a colour of its own.
        for (int y = 0; y < symbol.height(); ++y)
            for (int x = 0; x < symbol.width(); ++x)
                farben.insert(symbol.pixel(x, y));
        QVERIFY(farben.size() <= 16);
    }

    void bearbeitungBleibtBeimNaechstenZeigen_data()
    {
        QTest::addColumn<bool>("ansEnde");
        QTest::addColumn<bool>("allesLoeschen");
        QTest::addColumn<QString>("tippen");
        QTest::newRow("angehaengt") << true << false << "Hallo";
        QTest::newRow("am Anfang eingefuegt") << false << false << "Vorweg ";
        // Splitting the empty string still gives one empty part, so the typing loop runs once and
        // presses nothing.
        QTest::newRow("alles geloescht") << false << true << "";
        QTest::newRow("Zeilenumbruch") << true << false << "A\nB";
    }
    void bearbeitungBleibtBeimNaechstenZeigen()
    {
        QFETCH(bool, ansEnde);
        QFETCH(bool, allesLoeschen);
        QFETCH(QString, tippen);
        const QString eingebaut = memo()->toPlainText();
        QString text;
        // Neither value can be negative in a real field, so -1 shows that the handler never got as
        // far as reading them.
        int caret = -1;
        int scroll = -1;
        QPoint ort;
        mitAntworten([] { RegelnBox->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QPlainTextEdit* feld = memo();
                         // Without this the caret is still at position 0, where the first showing
                         // puts it, and the typing goes in front of the built-in text.
                         if (ansEnde)
                             QTest::keyClick(feld, Qt::Key_End, Qt::ControlModifier);
                         if (allesLoeschen) {
                             QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
                             QTest::keyClick(feld, Qt::Key_Delete);
                         }
                         const QStringList teile = tippen.split(QLatin1Char('\n'));
                         for (qsizetype i = 0; i < teile.size(); ++i) {
                             // Return goes only between parts: "A\nB" is typed as A, Return, B.
                             if (i > 0)
                                 QTest::keyClick(feld, Qt::Key_Return);
                             QTest::keyClicks(feld, teile[i]);
                         }
                         // Moved the way the user drags it, through the window system.
                         w->windowHandle()->setPosition(w->windowHandle()->position()
                                                        + QPoint(37, 23));
                         // The new position comes back as an event; w->pos() below would otherwise
                         // still give the old place.
                         QCoreApplication::processEvents();
                         text = feld->toPlainText();
                         caret = feld->textCursor().position();
                         scroll = feld->verticalScrollBar()->value();
                         ort = w->pos();
                     }});
        if (allesLoeschen)
            QCOMPARE(text, QString());
        else if (ansEnde)
            QCOMPARE(text, eingebaut + tippen);
        else
            QCOMPARE(text, tippen + eingebaut);

        // The same window object is shown again, so text, caret, scroll position and place must
        // come back as they were, without a return to the built-in text or the screen's centre.
        mitAntworten([] { RegelnBox->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QCOMPARE(memo()->toPlainText(), text);
                         QCOMPARE(memo()->textCursor().position(), caret);
                         QCOMPARE(memo()->verticalScrollBar()->value(), scroll);
                         QCOMPARE(w->pos(), ort);
                     }});
    }
};

// A class with Q_OBJECT inside a .cpp needs its generated moc code included after the class, so
// the include has to stay below.
BORKAN_TEST_MAIN(HilfeRegelnTest)
#include "HilfeRegelnTest.moc"
