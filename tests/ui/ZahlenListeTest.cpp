// The number row area's rows, in the real window.
#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"
#include "dateien/Zeichensatz.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using namespace testhelfer;

namespace {

std::string aufKern(const QString& t)
{
    return zeichensatz::kodierenMitNul(t);
}

} // namespace

class ZahlenListeTest : public QObject {
    Q_OBJECT

    void starten(const QString& schluessel)
    {
        textbereich::setzen(bereich("Schluesselwort"), schluessel);
        bereich("Eingabe")->setPlainText(QStringLiteral("TEXT\n"));
        mitAntworten([] { befehl("Start")->trigger(); }, {});
    }

    // What the area paints: in every row shown, ink only where that row has a digit,
    // at the column the row's text gives it; so the columns line up on the screen too.
    static void pruefeBild(ZahlenfolgeAnzeige* z)
    {
        bereich("Eingabe")->setFocus(); // no caret in the picture
        const QImage bild = z->viewport()->grab().toImage();
        const QColor grund = z->palette().color(QPalette::Base);
        const int hoehe = z->fontMetrics().lineSpacing();
        const qreal zelle = z->zeichenBreite();
        const int rand = ZahlenfolgeAnzeige::Rand;
        const int64_t reihen =
            std::min<int64_t>(z->reihenAnzahl(), (bild.height() - rand) / hoehe + 1);
        int tinte = 0;
        for (int64_t r = 0; r < reihen; ++r) {
            const QString reihe = z->reihe(r);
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
                        qPrintable(QStringLiteral("Reihe %1, x %2: %3").arg(r).arg(x).arg(reihe)));
                }
            }
        }
        QVERIFY(tinte > 0);
    }

private slots:
    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    void reihenInSpalten_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("pixel");
        QTest::newRow("Vorgabe") << 25 << 0;
        QTest::newRow("9 Zeichen, eine Reihe") << 9 << 0;
        QTest::newRow("100 Zeichen") << 100 << 0;
        QTest::newRow("4711 Zeichen") << 4711 << 0;
        // A wider face than the expected one: the count follows its metrics.
        QTest::newRow("4711 Zeichen, grosse Schrift") << 4711 << 22;
        QTest::newRow("schmaler als ein Feld") << 100 << 200;
    }
    // Every row holds whole fields, every row but the last the same number of them, and
    // no row runs past the visible width with the font the area actually uses.
    void reihenInSpalten()
    {
        QFETCH(int, laenge);
        QFETCH(int, pixel);
        ZahlenfolgeAnzeige* z = zahlenListe();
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
        const qreal platz = z->viewport()->width() - ZahlenfolgeAnzeige::Rand;
        const int64_t reihen = z->reihenAnzahl();
        const int k = z->felderProReihe();
        QString zusammen;
        for (int64_t r = 0; r < reihen; ++r) {
            const QString reihe = z->reihe(r);
            QCOMPARE(reihe.size() % breite, 0);
            for (qsizetype a = 0; a < reihe.size(); a += breite)
                QVERIFY2(feld.match(reihe.mid(a, breite)).hasMatch(), qPrintable(reihe));
            if (r + 1 < reihen)
                QCOMPARE(reihe.size(), qsizetype(k) * breite);
            QVERIFY(masse.horizontalAdvance(reihe) <= platz);
            QVERIFY(reihe.size() * z->zeichenBreite() <= platz || k == 1);
            zusammen += reihe;
        }
        QCOMPARE(zusammen, zeile);
        // As many fields as fit: one more would run past the edge.
        if (reihen > 1)
            QVERIFY((k + 1) * breite * z->zeichenBreite() > platz - ZahlenfolgeAnzeige::Rand);
        pruefeBild(z);
    }

    void tastaturUndKopieren()
    {
        starten(QString(200, QLatin1Char('Q')) + QLatin1Char('\n'));
        ZahlenfolgeAnzeige* z = zahlenListe();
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
        QCOMPARE(z->selectedText(), z->reihe(0).left(breite));
        QTest::keyClick(z, Qt::Key_Home);
        QTest::keyClick(z, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(z->selectedText(), z->reihe(0));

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
        ZahlenfolgeAnzeige* z = zahlenListe();
        const int y = ZahlenfolgeAnzeige::Rand + z->fontMetrics().height() / 2;
        const auto x = [z](int spalte) {
            return ZahlenfolgeAnzeige::Rand + int(spalte * z->zeichenBreite());
        };
        QTest::mousePress(z->viewport(), Qt::LeftButton, {}, QPoint(x(0), y));
        QTest::mouseMove(z->viewport(), QPoint(x(8), y));
        QTest::mouseRelease(z->viewport(), Qt::LeftButton, {}, QPoint(x(8), y));
        QCOMPARE(z->selectedText(), z->reihe(0).left(8));
        QTest::mouseDClick(z->viewport(), Qt::LeftButton, {}, QPoint(x(5), y));
        QCOMPARE(z->selectedText(), z->reihe(0).mid(4, 4));
    }
};

BORKAN_TEST_MAIN(ZahlenListeTest)
#include "ZahlenListeTest.moc"
