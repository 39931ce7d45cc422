// The number row area's rows and the key word area's long lines, in the real window.
#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"
#include "dateien/Zeichensatz.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Fehleranzeige.h"
#include "ui/Programm.h"
#include "ui/Textbereich.h"
#include "ui/ZahlenreiheAnzeige.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace testhelfer;

namespace {

// Types `text` into the open dialog's one-line field and confirms it with Enter, later,
// so that the dialog's own questions are answered as windows of their own.
Antwort feldBestaetigen(const QString& text)
{
    return [text](QWidget* w) {
        auto* feld = w->findChild<QLineEdit*>(
            qobject_cast<QFileDialog*>(w) ? QStringLiteral("fileNameEdit") : QString());
        QVERIFY(feld);
        feld->setText(text);
        QMetaObject::invokeMethod(
            feld, [feld] { QTest::keyClick(feld, Qt::Key_Return); }, Qt::QueuedConnection);
    };
}

std::string aufKern(const QString& t)
{
    return zeichensatz::fuerKern(t);
}

QString schluesselwort()
{
    QString t = textbereich::text(bereich("Schluesselwort"));
    t.remove(QLatin1Char('\n'));
    return t;
}

} // namespace

class ZahlenreiheTest : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;

    void starten(const QString& schluessel)
    {
        textbereich::setzen(bereich("Schluesselwort"), schluessel);
        bereich("Eingabe")->setPlainText(QStringLiteral("TEXT\n"));
        mitAntworten([] { befehl("Start")->trigger(); }, {});
    }

    void generieren(int laenge)
    {
        mitAntworten([] { befehl("generieren")->trigger(); },
                     {feldBestaetigen(QString::number(laenge))});
    }

    // What the area paints: in every row shown, ink only where that row has a digit,
    // at the column the row's text gives it; so the columns line up on the screen too.
    static void pruefeBild(ZahlenreiheAnzeige* z)
    {
        bereich("Eingabe")->setFocus(); // no caret in the picture
        const QImage bild = z->viewport()->grab().toImage();
        const QColor grund = z->palette().color(QPalette::Base);
        const int hoehe = z->fontMetrics().lineSpacing();
        const qreal zelle = z->zeichenBreite();
        const int rand = ZahlenreiheAnzeige::Rand;
        const int64_t zeilen =
            std::min<int64_t>(z->zeilenAnzahl(), (bild.height() - rand) / hoehe + 1);
        int tinte = 0;
        for (int64_t r = 0; r < zeilen; ++r) {
            const QString reihe = z->zeile(r);
            const auto ziffer = [&](int x) {
                const int i = int(std::floor((x - rand) / zelle));
                return i >= 0 && i < reihe.size() && reihe[i].isDigit();
            };
            for (int y = rand + int(r) * hoehe;
                 y < std::min(rand + int(r + 1) * hoehe, bild.height()); ++y) {
                for (int x = 0; x < bild.width(); ++x) {
                    const QColor c = bild.pixelColor(x, y);
                    if (qAbs(c.lightness() - grund.lightness()) < 96)
                        continue;
                    ++tinte;
                    QVERIFY2(
                        ziffer(x) || ziffer(x - 1) || ziffer(x + 1),
                        qPrintable(QStringLiteral("Zeile %1, x %2: %3").arg(r).arg(x).arg(reihe)));
                }
            }
        }
        QVERIFY(tinte > 0);
    }

private slots:
    void initTestCase() { QVERIFY(ordner.isValid()); }
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    void zeilenInSpalten_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("pixel");
        QTest::newRow("Vorgabe") << 25 << 0;
        QTest::newRow("9 Zeichen, eine Zeile") << 9 << 0;
        QTest::newRow("100 Zeichen") << 100 << 0;
        QTest::newRow("4711 Zeichen") << 4711 << 0;
        // A wider face than the expected one: the count follows its metrics.
        QTest::newRow("4711 Zeichen, grosse Schrift") << 4711 << 22;
        QTest::newRow("schmaler als ein Feld") << 100 << 200;
    }
    // Every row holds whole fields, every row but the last the same number of them, and
    // no row runs past the visible width with the font the area actually uses.
    void zeilenInSpalten()
    {
        QFETCH(int, laenge);
        QFETCH(int, pixel);
        ZahlenreiheAnzeige* z = zahlenreihe();
        if (pixel > 0) {
            QFont f = z->font();
            f.setPixelSize(pixel);
            z->setFont(f);
        }
        QString wort;
        for (int i = 0; i < laenge; ++i)
            wort += QChar(u'A' + (i * 11) % 26);
        starten(wort + QLatin1Char('\n'));

        const auto folge = borkan::ZahlenfolgeBilden(aufKern(wort), borkan::StandardAlphabet, 26);
        const QString zeile = QString::fromLatin1(borkan::ZahlenfolgeZeile(folge, laenge));
        QCOMPARE(z->text(), zeile + QLatin1Char('\n'));

        const int breite = borkan::FeldBreite(laenge);
        const QRegularExpression feld(QStringLiteral("^ +[0-9]+$"));
        const QFontMetricsF masse(z->font());
        if (qEnvironmentVariableIsSet("BORKAN_SCHRIFT_PROPORTIONAL"))
            QVERIFY(masse.horizontalAdvance(QLatin1Char(' '))
                    < masse.horizontalAdvance(QLatin1Char('0')));
        const qreal platz = z->viewport()->width() - ZahlenreiheAnzeige::Rand;
        const int64_t zeilen = z->zeilenAnzahl();
        const int k = z->felderProZeile();
        QString zusammen;
        for (int64_t r = 0; r < zeilen; ++r) {
            const QString reihe = z->zeile(r);
            QCOMPARE(reihe.size() % breite, 0);
            for (qsizetype a = 0; a < reihe.size(); a += breite)
                QVERIFY2(feld.match(reihe.mid(a, breite)).hasMatch(), qPrintable(reihe));
            if (r + 1 < zeilen)
                QCOMPARE(reihe.size(), qsizetype(k) * breite);
            QVERIFY(masse.horizontalAdvance(reihe) <= platz);
            QVERIFY(reihe.size() * z->zeichenBreite() <= platz || k == 1);
            zusammen += reihe;
        }
        QCOMPARE(zusammen, zeile);
        // As many fields as fit: one more would run past the edge.
        if (zeilen > 1)
            QVERIFY((k + 1) * breite * z->zeichenBreite() > platz - ZahlenreiheAnzeige::Rand);
        pruefeBild(z);
    }

    void tastaturUndKopieren()
    {
        starten(QString(200, QLatin1Char('Q')) + QLatin1Char('\n'));
        ZahlenreiheAnzeige* z = zahlenreihe();
        const QString vorher = z->text();
        const int breite = borkan::FeldBreite(200);

        bereich("Eingabe")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bereich("Ausgabe"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bereich("Schluesselwort"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(z));

        // Read-only: typing, deleting and Enter change nothing.
        QTest::keyClicks(z, QStringLiteral("12 x"));
        for (auto taste : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
            QTest::keyClick(z, taste);
        QCOMPARE(z->text(), vorher);

        // Shift+Right over one field, then Shift+Down over one row.
        QTest::keyClick(z, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < breite; ++i)
            QTest::keyClick(z, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(z->selectedText(), z->zeile(0).left(breite));
        QTest::keyClick(z, Qt::Key_Home);
        QTest::keyClick(z, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(z->selectedText(), z->zeile(0));

        // Select all and copy: the whole line without the rows' breaks, with its final
        // line break as the other areas copy theirs.
        QTest::keyClick(z, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(z, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), vorher);

        // Ctrl+End scrolls to the last row.
        QTest::keyClick(z, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(z->verticalScrollBar()->value(), z->verticalScrollBar()->maximum());
        QVERIFY(z->verticalScrollBar()->maximum() > 0);

        QTest::keyClick(z, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bereich("Eingabe"));
    }

    // A drag over the first row marks what it passed.
    void mausMarkiert()
    {
        starten(QString(200, QLatin1Char('Q')) + QLatin1Char('\n'));
        ZahlenreiheAnzeige* z = zahlenreihe();
        const int y = ZahlenreiheAnzeige::Rand + z->fontMetrics().height() / 2;
        const auto x = [z](int spalte) {
            return ZahlenreiheAnzeige::Rand + int(spalte * z->zeichenBreite());
        };
        QTest::mousePress(z->viewport(), Qt::LeftButton, {}, QPoint(x(0), y));
        QTest::mouseMove(z->viewport(), QPoint(x(8), y));
        QTest::mouseRelease(z->viewport(), Qt::LeftButton, {}, QPoint(x(8), y));
        QCOMPARE(z->selectedText(), z->zeile(0).left(8));
        QTest::mouseDClick(z->viewport(), Qt::LeftButton, {}, QPoint(x(5), y));
        QCOMPARE(z->selectedText(), z->zeile(0).mid(4, 4));
    }

    void grenzeInJederSprache_data()
    {
        QTest::addColumn<QLocale>("sprache");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("C") << QLocale::c();
    }
    void grenzeInJederSprache()
    {
        QFETCH(QLocale, sprache);
        const QLocale vorher;
        QLocale::setDefault(sprache);
        textbereich::setzen(bereich("Schluesselwort"), QStringLiteral("BLEIBT"));
        const auto m = mitAntworten([] { befehl("generieren")->trigger(); },
                                    {feldBestaetigen(QStringLiteral("10000001")), knopf("OK")});
        QLocale::setDefault(vorher);
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(m[1].text,
                 QStringLiteral("Das Schlüsselwort darf höchstens 10.000.000 Zeichen lang sein."));
        QCOMPARE(textbereich::text(bereich("Schluesselwort")), QStringLiteral("BLEIBT"));
    }

    // A generated key word is shown as rows of its own, each laid out as one line of the
    // area, and saving writes exactly its characters.
    void generiertesSchluesselwortSpeichern()
    {
        befehl("ErweitertNormal")->trigger();
        generieren(5000);
        const QString wort = schluesselwort();
        QCOMPARE(wort.size(), 5000);
        QCOMPARE(textbereich::text(bereich("Schluesselwort")), wort + QLatin1Char('\n'));

        QPlainTextEdit* s = bereich("Schluesselwort");
        const int proZeile = textbereich::zeichenProZeile(s);
        QVERIFY(proZeile > 10);
        QCOMPARE(s->document()->blockCount(), (5000 + proZeile - 1) / proZeile + 1);
        // The last rows are the ones shown after scrolling down: every one a single row.
        s->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        int ausgelegt = 0;
        for (QTextBlock b = s->document()->begin(); b.isValid(); b = b.next()) {
            if (b.layout()->lineCount() == 0)
                continue;
            ++ausgelegt;
            QCOMPARE(b.layout()->lineCount(), 1);
        }
        QVERIFY(ausgelegt >= 4);

        const QString datei = ordner.filePath(QStringLiteral("generiert.swd"));
        mitAntworten([] { befehl("SwSpeichern")->trigger(); }, {feldBestaetigen(datei)});
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromStdString(aufKern(wort)) + "\r\n");

        // Start reads the same key word.
        bereich("Eingabe")->setPlainText(QStringLiteral("TEXT\n"));
        mitAntworten([] { befehl("Start")->trigger(); }, {});
        const auto folge = borkan::ZahlenfolgeBilden(aufKern(wort), borkan::ErweitertAlphabet, 104);
        QCOMPARE(zahlenreihe()->text(),
                 QString::fromLatin1(borkan::ZahlenfolgeZeile(folge, 5000)) + QLatin1Char('\n'));
    }

    // A key word file with a long line loads as rows and saves back byte for byte.
    void geladenesSchluesselwort()
    {
        QPlainTextEdit* s = bereich("Schluesselwort");
        const int proZeile = textbereich::zeichenProZeile(s);
        const QByteArray inhalt = QByteArray(3 * proZeile + 1, 'L') + "\r\nZWEITE\r\n";
        const QString datei = ordner.filePath(QStringLiteral("lang.swd"));
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        mitAntworten([] { befehl("SWLaden")->trigger(); }, {feldBestaetigen(datei)});
        QCOMPARE(textbereich::text(s), QString::fromLatin1(inhalt).replace("\r\n", "\n"));
        QCOMPARE(s->document()->blockCount(), 4 + 1 + 1);

        const QString zurueck = ordner.filePath(QStringLiteral("zurueck.swd"));
        mitAntworten([] { befehl("SwSpeichern")->trigger(); }, {feldBestaetigen(zurueck)});
        QFile f(zurueck);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inhalt);
    }

    // The longest key word "&generieren" makes, saved and loaded again, comes back whole:
    // the area's bound counts the rows it holds the line in, not the line's length.
    void laengstesSchluesselwortZurueckLaden()
    {
        generieren(TBorkan::MaxSchluesselwortLaenge);
        const QString wort = textbereich::text(bereich("Schluesselwort"));
        QCOMPARE(wort.size(), TBorkan::MaxSchluesselwortLaenge + 1);
        const QString datei = ordner.filePath(QStringLiteral("laengstes.swd"));
        mitAntworten([] { befehl("SwSpeichern")->trigger(); }, {feldBestaetigen(datei)});
        befehl("Neu")->trigger();
        QVERIFY(textbereich::text(bereich("Schluesselwort")).isEmpty());

        const auto meldungen =
            mitAntworten([] { befehl("SWLaden")->trigger(); }, {feldBestaetigen(datei)});
        QCOMPARE(meldungen.size(), std::size_t(1)); // the dialog, no message after it
        QVERIFY(textbereich::text(bereich("Schluesselwort")) == wort);
    }

    // Editing a line held as rows: the rows' boundaries are no characters.
    void langeZeileBearbeiten()
    {
        QPlainTextEdit* s = bereich("Schluesselwort");
        const int proZeile = textbereich::zeichenProZeile(s);
        QString wort;
        for (int i = 0; i < 3 * proZeile; ++i)
            wort += QChar(u'A' + i % 26);
        textbereich::setzen(s, wort);
        QCOMPARE(s->document()->blockCount(), 3);
        s->setFocus();

        // Copy across a row boundary: no line break in between.
        QTextCursor c = s->textCursor();
        c.setPosition(proZeile - 2);
        c.setPosition(proZeile + 3, QTextCursor::KeepAnchor);
        s->setTextCursor(c);
        s->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), wort.mid(proZeile - 2, 4));

        // Backspace at the start of a row deletes the last character of the row above.
        c.setPosition(proZeile + 1);
        s->setTextCursor(c);
        QTest::keyClick(s, Qt::Key_Backspace);
        QString erwartet = wort;
        erwartet.remove(proZeile - 1, 1);
        QCOMPARE(textbereich::text(s), erwartet);

        // Right from the end of a row goes past the next row's first character.
        c = s->textCursor();
        c.setPosition(proZeile - 1);
        s->setTextCursor(c);
        QTest::keyClick(s, Qt::Key_Right, Qt::ShiftModifier);
        s->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet.mid(proZeile - 1, 1));

        // Enter in the middle of a row is a line break of its own; undo takes it back.
        c.setPosition(2 * proZeile + 5);
        s->setTextCursor(c);
        const qsizetype stelle = 2 * proZeile + 5 - 2; // less the two rows' boundaries
        QTest::keyClick(s, Qt::Key_Return);
        QCOMPARE(textbereich::text(s), QString(erwartet).insert(stelle, QLatin1Char('\n')));
        s->undo();
        QCOMPARE(textbereich::text(s), erwartet);

        // Pasting a long line with a line break: held as rows, read back unchanged.
        const QString eingefuegt = QString(2 * proZeile + 7, QLatin1Char('X')) + "\nENDE";
        s->clear();
        QGuiApplication::clipboard()->setText(eingefuegt);
        s->paste();
        QCOMPARE(textbereich::text(s), eingefuegt);
        QCOMPARE(s->document()->blockCount(), 4);
        befehl("Neu")->trigger();
        QVERIFY(!textbereich::hatZeilen(s));
    }
};

BORKAN_TEST_MAIN(ZahlenreiheTest)
#include "ZahlenreiheTest.moc"
