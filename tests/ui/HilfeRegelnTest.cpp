#include "tests/ui/Dialoghelfer.h"

#include "core/Alphabete.h"
#include "core/Verschiebung.h"
#include "core/Windows1252.h"
#include "core/Zahlenfolge.h"
#include "ui/About.h"
#include "ui/Anleitungstext.h"
#include "ui/Aussehen.h"
#include "ui/Fehleranzeige.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Texte.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QScrollBar>
#include <QWindow>
#include <QTest>

using namespace testhelfer;

namespace {

const QString Buchstaben = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

std::string bytes(const QString& s)
{
    return cp1252::encode(s.toStdU16String(), '?');
}

QString text(const std::string& s)
{
    return QString::fromStdU16String(cp1252::decode(s));
}

borkan::Zahlenfolge reihe(const QString& schluesselwort)
{
    return borkan::ZahlenfolgeBilden(bytes(schluesselwort), borkan::StandardAlphabet, 26);
}

QString verschluesselt(const QString& klartext, const QString& schluesselwort)
{
    return text(borkan::TextVerschieben({bytes(klartext)}, borkan::StandardAlphabet, 26,
                                        reihe(schluesselwort), borkan::Verschluesseln)[0]);
}

QStringList memoZeilen()
{
    return RegelnBox->MemoTip->toPlainText().split(QLatin1Char('\n'));
}

// Checks the worked decryption against the row and the encryption made here: the code
// letter with its position, minus the row's first entry, the wrap when the difference
// falls below 1, and the plain letter at the resulting position.
void pruefeEntschluesselung(const QString& zeile, const QString& schluesselwort,
                            const QString& klartext, bool umlaufErwartet)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\(([A-Z])=(\d+), (\d+)-(\d+)= (-?\d+), (?:(-?\d+)\+(\d+)=(\d+), )?([A-Z])=(\d+)\)$)"));
    const auto m = form.match(zeile);
    QVERIFY2(m.hasMatch(), qPrintable(zeile));

    const qsizetype stelle = klartext.indexOf(QRegularExpression(QStringLiteral("[A-Z]")));
    QVERIFY(stelle >= 0);
    const QChar code = verschluesselt(klartext, schluesselwort)[stelle];
    const int position = static_cast<int>(Buchstaben.indexOf(code)) + 1;
    const int ersteZahl = reihe(schluesselwort)[1];
    const int differenz = position - ersteZahl;

    QCOMPARE(m.captured(1), QString(code));
    QCOMPARE(m.captured(2).toInt(), position);
    QCOMPARE(m.captured(3).toInt(), position);
    QCOMPARE(m.captured(4).toInt(), ersteZahl);
    QCOMPARE(m.captured(5).toInt(), differenz);
    QCOMPARE(m.hasCaptured(6), umlaufErwartet);
    int summe = differenz;
    if (umlaufErwartet) {
        QCOMPARE(m.captured(6).toInt(), differenz);
        QCOMPARE(m.captured(7).toInt() % 26, 0);
        summe = differenz + m.captured(7).toInt();
        QCOMPARE(m.captured(8).toInt(), summe);
    }
    QVERIFY(summe >= 1 && summe <= 26);
    QCOMPARE(m.captured(9), QString(klartext[stelle]));
    QCOMPARE(m.captured(10).toInt(), summe);
    QCOMPARE(Buchstaben.indexOf(klartext[stelle]) + 1, summe);
}

} // namespace

class HilfeRegelnTest : public QObject {
    Q_OBJECT

    QString eingebaut_;

private slots:
    void initTestCase()
    {
        InfoBox = new TInfoBox;
        RegelnBox = new TRegelnBox;
        Autor = new TAutor;
        eingebaut_ = RegelnBox->MemoTip->toPlainText();
    }

    void cleanupTestCase()
    {
        delete Autor;
        delete RegelnBox;
        delete InfoBox;
    }

    void init()
    {
        RegelnBox->MemoTip->setPlainText(eingebaut_);
    }

    void festeZeilen_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("inhalt");
        QTest::newRow("1") << 1 << "Den Buchstaben des Schlüsselwortes werden Zahlen zugeordnet. Der erste ";
        QTest::newRow("2") << 2 << "Buchstabe des Alphabetes, der im Schlüsselwort vorkommt, erhält die Zahl 1, ";
        QTest::newRow("3") << 3 << "usw. Beispiel:";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("7") << 7 << "";
        QTest::newRow("8") << 8 << "Die Zahlen geben die Verschiebung im Alphabet an. Der i-te Buchstabe des ";
        QTest::newRow("9") << 9 << "Textes wird im Alphabet um soviele Buchstaben nach rechts verschoben, wie ";
        QTest::newRow("10") << 10 << "die i-te Zahl angibt. Beim Entschlüsseln wird nach links verschoben. ";
        QTest::newRow("11") << 11 << "Beispiel:";
        QTest::newRow("12") << 12 << "";
    }
    void festeZeilen()
    {
        QFETCH(int, zeile);
        QFETCH(QString, inhalt);
        const QStringList zeilen = memoZeilen();
        QCOMPARE(zeilen.size(), 15);
        QCOMPARE(zeilen[zeile - 1], inhalt);
    }

    void beispielSchluesselwortUndZahlenfolge()
    {
        const QString wort = texte::VorgabeSchluesselwort;
        const borkan::Zahlenfolge z = reihe(wort);
        QString buchstaben;
        QString zahlen;
        for (qsizetype j = 0; j < wort.size(); ++j) {
            buchstaben += QStringLiteral("%1").arg(wort[j], 3);
            zahlen += QStringLiteral("%1").arg(z[static_cast<std::size_t>(j + 1)], 3);
        }
        const QStringList zeilen = memoZeilen();
        QCOMPARE(zeilen[4], buchstaben);
        QCOMPARE(zeilen[4].size(), 75);
        QCOMPARE(zeilen[5], zahlen);
        // What the number row area shows after Start with this key word.
        QCOMPARE(zeilen[5], text(borkan::ZahlenfolgeZeile(z, static_cast<int32_t>(wort.size()))));
    }

    void beispielCodeUndText()
    {
        const QString klartext = texte::VorgabeEingabe;
        const QString code = verschluesselt(klartext, texte::VorgabeSchluesselwort);
        const QStringList zeilen = memoZeilen();
        QCOMPARE(zeilen[12], code + QStringLiteral("   Code"));
        QCOMPARE(zeilen[13], klartext + QStringLiteral("   Text"));

        // Decrypting the code line's letters with the same row gives the text line's back.
        const QString codeBuchstaben = zeilen[12].left(klartext.size());
        QCOMPARE(text(borkan::TextVerschieben({bytes(codeBuchstaben)}, borkan::StandardAlphabet,
                                              26, reihe(texte::VorgabeSchluesselwort),
                                              borkan::Entschluesseln)[0]),
                 zeilen[13].left(klartext.size()));
    }

    void beispielEntschluesselung()
    {
        // The preset's first letter needs no wrap; the table below covers the other case.
        pruefeEntschluesselung(memoZeilen()[14], texte::VorgabeSchluesselwort,
                               texte::VorgabeEingabe, false);
    }

    void entschluesselungDesErstenBuchstabens_data()
    {
        QTest::addColumn<QString>("schluesselwort");
        QTest::addColumn<QString>("klartext");
        QTest::addColumn<bool>("umlauf");
        QTest::newRow("Vorgabe") << texte::VorgabeSchluesselwort << texte::VorgabeEingabe << false;
        QTest::newRow("Differenz 0") << "B" << "ZEBRA" << true;
        QTest::newRow("Differenz negativ") << "BA" << "YAK" << true;
        QTest::newRow("Differenz 1") << "A" << "AB" << false;
        QTest::newRow("Zahl 26") << "ZYXWVUTSRQPONMLKJIHGFEDCBA" << "ABC" << true;
        QTest::newRow("Zahl ueber 26") << QStringLiteral("Z") + QString(59, QLatin1Char('A'))
                                       << "A" << true;
        QTest::newRow("Text beginnt ohne Buchstaben") << "KEY" << "12, ja: QUARK" << false;
    }
    void entschluesselungDesErstenBuchstabens()
    {
        QFETCH(QString, schluesselwort);
        QFETCH(QString, klartext);
        QFETCH(bool, umlauf);
        const std::vector<std::string> zeilen =
            anleitung::zeilen(bytes(schluesselwort), bytes(klartext));
        QCOMPARE(zeilen.size(), std::size_t(15));
        pruefeEntschluesselung(text(zeilen[14]), schluesselwort, klartext, umlauf);
    }

    void ohneBuchstabenKeineEntschluesselung()
    {
        QCOMPARE(anleitung::zeilen("KEY", "123 abc")[14], std::string());
    }

    void fensterBeimErstenZeigen()
    {
        QCOMPARE(RegelnBox->windowTitle(), QStringLiteral("Anleitung"));
        QCOMPARE(RegelnBox->size(), QSize(663, 255));
        QCOMPARE(RegelnBox->minimumSize(), RegelnBox->maximumSize());
        QVERIFY(RegelnBox->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(RegelnBox->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(RegelnBox->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!RegelnBox->windowIcon().pixmap(32).isNull());
        QVERIFY(!RegelnBox->MemoTip->isReadOnly());

        int ergebnis = -1;
        mitAntworten([&] { ergebnis = RegelnBox->exec(); },
                     {[](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QCOMPARE(w, static_cast<QWidget*>(RegelnBox));
                         QCOMPARE(QApplication::activeModalWidget(), w);
                         QCOMPARE(RegelnBox->focusWidget(),
                                  static_cast<QWidget*>(RegelnBox->MemoTip));
                         const QPoint mitte = w->screen()->availableGeometry().center();
                         QVERIFY((w->geometry().center() - mitte).manhattanLength() <= 2);
                         QCOMPARE(RegelnBox->MemoTip->textCursor().position(), 0);
                         QCOMPARE(RegelnBox->MemoTip->verticalScrollBar()->value(), 0);
                         // Not every line fits: the rest is reached with the scroll bar.
                         QVERIFY(RegelnBox->MemoTip->verticalScrollBar()->maximum() > 0);

                         // Painted as described: navy window, yellow text area, red title.
                         const QImage bild = RegelnBox->grab().toImage();
                         QCOMPARE(bild.pixelColor(5, 5), QColor(0, 0, 128));
                         QCOMPARE(bild.pixelColor(600, 225), QColor(255, 255, 0));
                         const QRect titel = RegelnBox->Label1->geometry();
                         bool rot = false;
                         for (int y = titel.top(); y <= titel.bottom() && !rot; ++y)
                             for (int x = titel.left(); x <= titel.right() && !rot; ++x)
                                 rot = bild.pixelColor(x, y) == QColor(255, 0, 0);
                         QVERIFY(rot);

                         // Escape does not close it; only the close box does.
                         QTest::keyClick(RegelnBox->MemoTip, Qt::Key_Escape);
                         QVERIFY(RegelnBox->isVisible());
                     }});
        QCOMPARE(ergebnis, 2);
        QVERIFY(!RegelnBox->isVisible());
    }

    // The worked example is read in columns, and the title keeps the size and place it has
    // in its own face also where a stand-in takes that face's place.
    void schriften()
    {
        QString zeichen = RegelnBox->MemoTip->toPlainText();
        zeichen.remove(QLatin1Char('\n'));
        QCOMPARE(andersBreit(RegelnBox->MemoTip->font(), zeichen), QString());
        const QRect titel = RegelnBox->Label1->geometry();
        QCOMPARE(titel.topLeft(), QPoint(229, 12));
        QVERIFY2(qAbs(titel.width() - 186) <= 4 && qAbs(titel.height() - 19) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(titel.width()).arg(titel.height())));
    }

    void programmsymbolHat32x32PunkteIn16Farben()
    {
        const QImage symbol = aussehen::bild(QStringLiteral("borkan.xpm")).toImage();
        QCOMPARE(symbol.size(), QSize(32, 32));
        QSet<QRgb> farben;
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
        QTest::newRow("alles geloescht") << false << true << "";
        QTest::newRow("Zeilenumbruch") << true << false << "A\nB";
    }
    void bearbeitungBleibtBeimNaechstenZeigen()
    {
        QFETCH(bool, ansEnde);
        QFETCH(bool, allesLoeschen);
        QFETCH(QString, tippen);
        QString text;
        int caret = -1;
        int scroll = -1;
        QPoint ort;
        mitAntworten([] { RegelnBox->exec(); },
                     {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QPlainTextEdit* memo = RegelnBox->MemoTip;
                         if (ansEnde)
                             QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                         if (allesLoeschen) {
                             QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                             QTest::keyClick(memo, Qt::Key_Delete);
                         }
                         const QStringList teile = tippen.split(QLatin1Char('\n'));
                         for (qsizetype i = 0; i < teile.size(); ++i) {
                             if (i > 0)
                                 QTest::keyClick(memo, Qt::Key_Return);
                             QTest::keyClicks(memo, teile[i]);
                         }
                         // Moved the way the user drags it, through the window system.
                         w->windowHandle()->setPosition(w->windowHandle()->position()
                                                        + QPoint(37, 23));
                         QCoreApplication::processEvents();
                         text = memo->toPlainText();
                         caret = memo->textCursor().position();
                         scroll = memo->verticalScrollBar()->value();
                         ort = w->pos();
                     }});
        if (allesLoeschen)
            QCOMPARE(text, QString());
        else if (ansEnde)
            QCOMPARE(text, eingebaut_ + tippen);
        else
            QCOMPARE(text, tippen + eingebaut_);

        mitAntworten([] { RegelnBox->exec(); },
                     {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QCOMPARE(RegelnBox->MemoTip->toPlainText(), text);
                         QCOMPARE(RegelnBox->MemoTip->textCursor().position(), caret);
                         QCOMPARE(RegelnBox->MemoTip->verticalScrollBar()->value(), scroll);
                         QCOMPARE(w->pos(), ort);
                     }});
    }
};

BORKAN_TEST_MAIN(HilfeRegelnTest)
#include "HilfeRegelnTest.moc"
