// The key word area on its own, against a plain text area that holds each line as one
// block: the same keys at the same place of the text must give the same text and the
// same caret, and after every step the rows on the screen hold what the invariant says.
// Then the key word commands that fill and save the area, in the real window.
#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"
#include "dateien/Zeichensatz.h"
#include "tests/hilfen/Dateien.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/bedienelemente/Reihen.h"
#include "ui/bedienelemente/Schluesselwortbereich.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

using namespace testhelfer;

namespace {

// A place in the area's rows: row (block) and column. Column -1 is the row's end.
struct Ort {
    int reihe;
    int spalte;
};

struct Stelle {
    Ort ort;
};
struct Markieren {
    Ort von;
    Ort bis;
};
struct Taste {
    int taste;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
};
struct Tippen {
    QString text;
};
struct Einfuegen {
    QString text;
};
using Schritt = std::variant<Stelle, Markieren, Taste, Tippen, Einfuegen>;

// The text the area starts with, for rows of n characters.
using Anfang = std::function<QString(int n)>;

// Capitals in a row; with `wortlaenge`, words of that many separated by one space.
QString buchstaben(int anzahl, int wortlaenge = 0)
{
    QString t;
    for (int i = 0; i < anzahl; ++i)
        t += wortlaenge > 0 && i % (wortlaenge + 1) == wortlaenge ? QChar(u' ')
                                                                  : QChar(u'A' + (i * 7) % 26);
    return t;
}

struct Fall {
    const char* name;
    Anfang anfang;
    std::vector<Schritt> schritte;
};

const Anfang dreiReihen = [](int n) { return buchstaben(3 * n + 5) + QLatin1Char('\n'); };
const Anfang woerter = [](int n) { return buchstaben(3 * n + 5, 5) + QLatin1Char('\n'); };
const Anfang zweiZeilen = [](int n) {
    return buchstaben(2 * n) + QLatin1Char('\n') + buchstaben(n + 3) + QLatin1Char('\n');
};
// Punctuation on both sides of each row's end, where word moves cross from row to row.
const Anfang satzzeichen = [](int n) {
    return buchstaben(n - 4, 5) + "AB,-" + ".C" + buchstaben(n - 5, 4) + "D.E" + "F; "
           + buchstaben(n - 3, 3) + "!?" + QLatin1Char('\n');
};

const Taste enter{Qt::Key_Return};
const Taste zurueck{Qt::Key_Backspace};
const Taste entf{Qt::Key_Delete};
const Taste strgZurueck{Qt::Key_Backspace, Qt::ControlModifier};
const Taste strgEntf{Qt::Key_Delete, Qt::ControlModifier};
const Taste strgRechts{Qt::Key_Right, Qt::ControlModifier};
const Taste strgLinks{Qt::Key_Left, Qt::ControlModifier};

// clang-format off
const std::vector<Fall> Faelle = {
    {"Enter am Reihenanfang",             dreiReihen, {Stelle{{1, 0}}, enter}},
    {"Enter am Reihenanfang, Rueckschritt", dreiReihen, {Stelle{{1, 0}}, enter, zurueck}},
    {"Enter am Reihenende",               dreiReihen, {Stelle{{0, -1}}, enter}},
    {"Enter am Reihenende, Entf",         dreiReihen, {Stelle{{0, -1}}, enter, Stelle{{0, -1}}, entf}},
    {"Enter mitten in einer Reihe",       dreiReihen, {Stelle{{1, 5}}, enter}},
    {"Enter mitten, Rueckschritt",        dreiReihen, {Stelle{{1, 5}}, enter, zurueck}},
    {"Umschalt+Enter am Reihenanfang",    dreiReihen, {Stelle{{2, 0}}, Taste{Qt::Key_Return, Qt::ShiftModifier}}},
    {"zweimal Enter am Reihenanfang",     dreiReihen, {Stelle{{1, 0}}, enter, enter}},
    {"Tippen mitten in einer Reihe",      dreiReihen, {Stelle{{1, 5}}, Tippen{"SBJEBC"}}},
    {"Tippen am Reihenende",              dreiReihen, {Stelle{{0, -1}}, Tippen{"XY"}}},
    {"Tippen am Reihenanfang",            dreiReihen, {Stelle{{2, 0}}, Tippen{"XY"}}},
    {"Tippen bis die letzte Reihe ueberlaeuft", dreiReihen, {Stelle{{3, 2}}, Tippen{QString(110, u'Q')}}},
    {"Tippen in der ersten Zeile",        zweiZeilen, {Stelle{{0, 3}}, Tippen{"XYZ"}}},
    {"Rueckschritt am Reihenanfang",      dreiReihen, {Stelle{{1, 0}}, zurueck}},
    {"Umschalt+Rueckschritt am Reihenanfang", dreiReihen, {Stelle{{1, 0}}, Taste{Qt::Key_Backspace, Qt::ShiftModifier}}},
    {"Rueckschritt mitten, mehrmals",     dreiReihen, {Stelle{{2, 3}}, zurueck, zurueck, zurueck, zurueck}},
    {"Rueckschritt bis die letzte Reihe leer ist", dreiReihen, {Stelle{{3, -1}}, zurueck, zurueck, zurueck, zurueck, zurueck, zurueck}},
    {"Entf am Reihenende",                dreiReihen, {Stelle{{0, -1}}, entf}},
    {"Entf am Reihenanfang",              dreiReihen, {Stelle{{1, 0}}, entf}},
    {"Rueckschritt am Zeilenanfang",      zweiZeilen, {Stelle{{2, 0}}, zurueck}},
    {"Entf am Zeilenende",                zweiZeilen, {Stelle{{1, -1}}, entf}},
    {"Strg+Rueckschritt am Reihenanfang", dreiReihen, {Stelle{{1, 0}}, strgZurueck}},
    {"Strg+Rueckschritt am Reihenende",   dreiReihen, {Stelle{{1, -1}}, strgZurueck}},
    {"Strg+Entf am Reihenende",           dreiReihen, {Stelle{{0, -1}}, strgEntf}},
    {"Strg+Entf am Reihenanfang",         dreiReihen, {Stelle{{2, 0}}, strgEntf}},
    {"Strg+Rueckschritt in Woertern, Reihenanfang", woerter, {Stelle{{1, 0}}, strgZurueck}},
    {"Strg+Rueckschritt in Woertern, zweimal", woerter, {Stelle{{2, 0}}, strgZurueck, strgZurueck}},
    {"Strg+Entf in Woertern, Reihenende", woerter, {Stelle{{0, -1}}, strgEntf}},
    {"Strg+Entf in Woertern, zweimal",    woerter, {Stelle{{1, -1}}, strgEntf, strgEntf}},
    {"Strg+Umschalt+Ende, Entf",          dreiReihen, {Stelle{{1, 5}}, Taste{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}, entf}},
    {"Strg+Rechts ueber Reihen",          woerter, {Stelle{{0, -1}}, Taste{Qt::Key_Right, Qt::ControlModifier}, Tippen{"X"}}},
    {"Strg+Links ueber Reihen",           woerter, {Stelle{{1, 0}}, Taste{Qt::Key_Left, Qt::ControlModifier}, Tippen{"X"}}},
    {"Rechts am Reihenende, Tippen",      dreiReihen, {Stelle{{0, -1}}, Taste{Qt::Key_Right}, Tippen{"X"}}},
    {"Links am Reihenanfang, Tippen",     dreiReihen, {Stelle{{1, 0}}, Taste{Qt::Key_Left}, Tippen{"X"}}},
    {"Umschalt+Rechts am Reihenende",     dreiReihen, {Stelle{{0, -1}}, Taste{Qt::Key_Right, Qt::ShiftModifier}, Tippen{"X"}}},
    {"Umschalt+Links am Reihenanfang",    dreiReihen, {Stelle{{2, 0}}, Taste{Qt::Key_Left, Qt::ShiftModifier}, Tippen{"X"}}},
    {"Auswahl ueber Reihen ersetzen",     dreiReihen, {Markieren{{0, 4}, {2, 3}}, Tippen{"Z"}}},
    {"Auswahl ueber eine Zeile loeschen", zweiZeilen, {Markieren{{1, 2}, {2, 1}}, zurueck}},
    {"Auswahl ab Reihenanfang loeschen",  dreiReihen, {Markieren{{1, 0}, {2, 0}}, entf}},
    {"Einfuegen mitten in einer Reihe",   dreiReihen, {Stelle{{1, 5}}, Einfuegen{QString(150, u'X') + "\nENDE"}}},
    {"Einfuegen am Reihenanfang",         dreiReihen, {Stelle{{2, 0}}, Einfuegen{"KURZ"}}},
    {"Einfuegen in den leeren Bereich",   [](int) { return QString(); }, {Einfuegen{QString(230, u'X') + "\nENDE"}}},
    {"Einfuegen ueber eine Auswahl",      zweiZeilen, {Markieren{{0, 5}, {2, 2}}, Einfuegen{QString(200, u'Y')}}},
    {"Tippen, woanders weitertippen",     dreiReihen, {Stelle{{0, 3}}, Tippen{"AB"}, Stelle{{2, 4}}, Tippen{"CD"}}},
    {"Tippen, weg und zurueck, weiter",   dreiReihen, {Stelle{{1, 3}}, Tippen{"AB"}, Stelle{{0, 1}}, Stelle{{1, 5}}, Tippen{"CD"}}},
    {"Einfuegen, dann Tippen",            dreiReihen, {Stelle{{1, 5}}, Einfuegen{"KURZ"}, Tippen{"XY"}}},
    {"Einfuegen mit Umbruch, dann Tippen", dreiReihen, {Stelle{{1, 5}}, Einfuegen{"EINS\n"}, Tippen{"XY"}}},
    {"Tippen, dann Einfuegen",            dreiReihen, {Stelle{{1, 5}}, Tippen{"XY"}, Einfuegen{"KURZ"}}},
    {"ueber eine Auswahl tippen und weiter", dreiReihen, {Markieren{{0, 4}, {2, 3}}, Tippen{"ZWEI"}}},
    {"Tippen, Rueckschritt, Tippen",      dreiReihen, {Stelle{{1, 5}}, Tippen{"ABC"}, zurueck, zurueck, Tippen{"DE"}}},
    {"Rueckschritt ueber den Reihenanfang", dreiReihen, {Stelle{{1, 2}}, zurueck, zurueck, zurueck, zurueck, zurueck}},
    {"Entf ueber das Reihenende",         dreiReihen, {Stelle{{0, -3}}, entf, entf, entf, entf, entf}},
    {"Tippen ueber einen Zeilenumbruch",  zweiZeilen, {Stelle{{1, -3}}, Tippen{"AB"}, enter, Tippen{"CD"}}},
    {"Rueckschritt ueber einen Zeilenumbruch", zweiZeilen, {Stelle{{2, 2}}, zurueck, zurueck, zurueck, zurueck}},
    {"Strg+Rechts ueber Satzzeichen",     satzzeichen, {Stelle{{0, -4}}, strgRechts, strgRechts, strgRechts, strgRechts, Tippen{"X"}}},
    {"Strg+Links ueber Satzzeichen",      satzzeichen, {Stelle{{1, 3}}, strgLinks, strgLinks, strgLinks, strgLinks, Tippen{"X"}}},
    {"Strg+Rechts, zweite Reihengrenze",  satzzeichen, {Stelle{{1, -4}}, strgRechts, strgRechts, strgRechts, strgRechts, Tippen{"X"}}},
    {"Strg+Links, zweite Reihengrenze",   satzzeichen, {Stelle{{2, 3}}, strgLinks, strgLinks, strgLinks, strgLinks, Tippen{"X"}}},
    {"Strg+Umschalt+Rechts ueber Satzzeichen", satzzeichen, {Stelle{{0, -5}}, Taste{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}, Taste{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}, Tippen{"X"}}},
    {"Strg+Entf vor Satzzeichen",         satzzeichen, {Stelle{{0, -2}}, strgEntf, strgEntf}},
    {"Strg+Rueckschritt nach Satzzeichen", satzzeichen, {Stelle{{1, 2}}, strgZurueck, strgZurueck}},
};
// clang-format on

// Every row of the area as the invariant wants it: a marked row continues a line and
// is not empty, every row before a marked one is full, none is longer than full, and
// no row takes more than one line on the screen.
void pruefeReihen(const QPlainTextEdit* bereich, int n, const char* fall)
{
    int nummer = 0;
    for (QTextBlock b = bereich->document()->begin(); b.isValid(); b = b.next(), ++nummer) {
        const int laenge = b.length() - 1;
        const QString wo = QStringLiteral("%1, Reihe %2: %3").arg(fall).arg(nummer).arg(b.text());
        if (reihen::istFortsetzung(b)) {
            QVERIFY2(b.previous().isValid(), qPrintable(wo));
            QVERIFY2(laenge > 0, qPrintable(wo));
        }
        QVERIFY2(laenge <= n, qPrintable(wo));
        if (reihen::istFortsetzung(b.next()))
            QVERIFY2(laenge == n, qPrintable(wo));
        QVERIFY2(b.layout()->lineCount() <= 1, qPrintable(wo));
        QVERIFY2(!b.text().contains(QChar::LineSeparator), qPrintable(wo));
    }
}

// Where the caret stands in the text (a line break counts one, a row's end none).
int textstelle(const QPlainTextEdit* bereich, int position)
{
    return int(reihen::ausschnitt(bereich->document(), 0, position).size());
}

std::string aufKern(const QString& t)
{
    return zeichensatz::kodierenMitNul(t);
}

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

QString schluesselwort()
{
    QString t = inhalt("Schluesselwort");
    t.remove(QLatin1Char('\n'));
    return t;
}

} // namespace

class SchluesselwortbereichTest : public QObject {
    Q_OBJECT

    QTemporaryDir ordner;
    std::unique_ptr<QWidget> fenster;
    Schluesselwortbereich* bereich = nullptr;
    QPlainTextEdit* vorbild = nullptr;

    // The area as the main window has it, and beside it the plain area to compare with.
    void bereicheErzeugen()
    {
        fenster = std::make_unique<QWidget>();
        fenster->resize(1400, 300);
        bereich = new Schluesselwortbereich(fenster.get());
        bereich->setGeometry(16, 32, 593, 89);
        bereich->setFont(aussehen::festeBreite(13, true));
        bereich->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        vorbild = new QPlainTextEdit(fenster.get());
        vorbild->setGeometry(620, 32, 700, 89);
        vorbild->setFont(bereich->font());
        vorbild->setLineWrapMode(QPlainTextEdit::NoWrap);
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    }

    int n() const { return reihen::reihenLaenge(bereich); }

    int position(Ort o) const
    {
        const QTextBlock b = bereich->document()->findBlockByNumber(o.reihe);
        return b.position() + (o.spalte < 0 ? b.length() - 1 : o.spalte);
    }

    // Puts both carets at the same place of the text; the plain area holds every line
    // as one block, so its positions are the text's.
    void stelleSetzen(Ort anker, Ort ort)
    {
        QTextCursor c = bereich->textCursor();
        c.setPosition(position(anker));
        c.setPosition(position(ort), QTextCursor::KeepAnchor);
        bereich->setTextCursor(c);
        QTextCursor v = vorbild->textCursor();
        v.setPosition(textstelle(bereich, c.anchor()));
        v.setPosition(textstelle(bereich, c.position()), QTextCursor::KeepAnchor);
        vorbild->setTextCursor(v);
    }

    void schrittAusfuehren(const Schritt& s)
    {
        if (const auto* st = std::get_if<Stelle>(&s))
            return stelleSetzen(st->ort, st->ort);
        if (const auto* m = std::get_if<Markieren>(&s))
            return stelleSetzen(m->von, m->bis);
        for (QPlainTextEdit* ziel : {static_cast<QPlainTextEdit*>(bereich), vorbild}) {
            ziel->setFocus();
            if (const auto* t = std::get_if<Taste>(&s))
                QTest::keyClick(ziel, Qt::Key(t->taste), t->mod);
            else if (const auto* tp = std::get_if<Tippen>(&s))
                QTest::keyClicks(ziel, tp->text);
            else if (const auto* e = std::get_if<Einfuegen>(&s)) {
                QGuiApplication::clipboard()->setText(e->text);
                QTest::keyClick(ziel, Qt::Key_V, Qt::ControlModifier);
            }
        }
    }

    static void faelle()
    {
        QTest::addColumn<int>("fall");
        for (int i = 0; i < int(Faelle.size()); ++i)
            QTest::newRow(Faelle[i].name) << i;
    }

private slots:
    void initTestCase() { QVERIFY(ordner.isValid()); }
    void init() { fensterErzeugen(); }
    void cleanup()
    {
        fenster.reset();
        FensterZerstoeren();
    }

    // Each edit sequence against the plain area: the same text and caret after every
    // step, and rows that hold what they must.
    void bearbeitenWieEinTextbereich_data() { faelle(); }
    void bearbeitenWieEinTextbereich()
    {
        QFETCH(int, fall);
        const Fall& f = Faelle[fall];
        bereicheErzeugen();
        QVERIFY(n() > 20);
        const QString anfang = f.anfang(n());
        textbereich::setzen(bereich, anfang);
        vorbild->setPlainText(anfang);
        pruefeReihen(bereich, n(), f.name);
        for (std::size_t i = 0; i < f.schritte.size(); ++i) {
            schrittAusfuehren(f.schritte[i]);
            QCoreApplication::processEvents();
            const QString nach = QStringLiteral("%1, nach Schritt %2").arg(f.name).arg(i + 1);
            QCOMPARE(textbereich::text(bereich), textbereich::text(vorbild));
            QVERIFY2(textstelle(bereich, bereich->textCursor().position())
                         == vorbild->textCursor().position(),
                     qPrintable(nach));
            pruefeReihen(bereich, n(), qPrintable(nach));
        }
        QVERIFY(textbereich::text(bereich) != anfang || f.schritte.size() > 2);
    }

    // Ctrl+Z, then Ctrl+Y, as often as they change anything: the texts they give one after
    // the other in the plain area, each with rows that hold what they must.
    std::vector<QString> stufen(QPlainTextEdit* ziel, QKeySequence::StandardKey taste,
                                const char* fall)
    {
        std::vector<QString> texte{textbereich::text(ziel)};
        ziel->setFocus();
        const auto moeglich = [ziel, taste] {
            return taste == QKeySequence::Undo ? ziel->document()->isUndoAvailable()
                                               : ziel->document()->isRedoAvailable();
        };
        for (int i = 0; i < 500 && moeglich(); ++i) {
            QTest::keySequence(ziel, QKeySequence(taste));
            QCoreApplication::processEvents();
            texte.push_back(textbereich::text(ziel));
            if (ziel == bereich)
                pruefeReihen(bereich, n(), fall);
        }
        return texte;
    }

    // Undo takes the steps the plain area takes, typed runs and their re-flows at once,
    // each with its rows; redo brings them back the same way.
    void rueckgaengig_data() { faelle(); }
    void rueckgaengig()
    {
        QFETCH(int, fall);
        const Fall& f = Faelle[fall];
        bereicheErzeugen();
        const QString anfang = f.anfang(n());
        textbereich::setzen(bereich, anfang);
        vorbild->setPlainText(anfang);
        for (const Schritt& s : f.schritte) {
            schrittAusfuehren(s);
            QCoreApplication::processEvents();
        }
        const QString nachher = textbereich::text(vorbild);
        const std::vector<QString> zurueck = stufen(vorbild, QKeySequence::Undo, f.name);
        QCOMPARE(stufen(bereich, QKeySequence::Undo, f.name), zurueck);
        QCOMPARE(zurueck.back(), anfang);
        const std::vector<QString> vor = stufen(vorbild, QKeySequence::Redo, f.name);
        QCOMPARE(stufen(bereich, QKeySequence::Redo, f.name), vor);
        QCOMPARE(vor.back(), nachher);
    }

    void kopieren_data()
    {
        QTest::addColumn<int>("vonReihe");
        QTest::addColumn<int>("vonSpalte");
        QTest::addColumn<int>("bisReihe");
        QTest::addColumn<int>("bisSpalte");
        QTest::newRow("ueber eine Reihengrenze") << 0 << 5 << 1 << 3;
        QTest::newRow("ueber zwei Reihengrenzen") << 0 << 5 << 2 << 3;
        QTest::newRow("Reihenende bis Reihenanfang") << 0 << -1 << 1 << 0;
        QTest::newRow("ganze Reihe") << 1 << 0 << 1 << -1;
        QTest::newRow("ueber einen Zeilenumbruch") << 1 << 2 << 2 << 2;
        QTest::newRow("rueckwaerts") << 3 << 1 << 0 << 1;
        QTest::newRow("alles") << 0 << 0 << 4 << -1;
    }
    // What a selection copies: the line as it is, no break where a row ends.
    void kopieren()
    {
        QFETCH(int, vonReihe);
        QFETCH(int, vonSpalte);
        QFETCH(int, bisReihe);
        QFETCH(int, bisSpalte);
        bereicheErzeugen();
        const QString text =
            buchstaben(2 * n() + 4) + QLatin1Char('\n') + buchstaben(n() + 9) + QLatin1Char('\n');
        textbereich::setzen(bereich, text);
        vorbild->setPlainText(text);
        QCOMPARE(bereich->document()->blockCount(), 6);
        stelleSetzen({vonReihe, vonSpalte}, {bisReihe, bisSpalte});
        QGuiApplication::clipboard()->clear();
        vorbild->copy();
        const QString erwartet = QGuiApplication::clipboard()->text();
        QGuiApplication::clipboard()->clear();
        bereich->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet);
        QVERIFY(!erwartet.contains(QChar::ParagraphSeparator));
    }

    // A long line: an edit at its start re-flows the rows in view at once and the rest
    // when they are scrolled to; every row then holds what it must and the text is the
    // text typed.
    void langeZeileScrollen()
    {
        bereicheErzeugen();
        const QString wort = buchstaben(2000 * n() + 7);
        textbereich::setzen(bereich, wort);
        bereich->setFocus();
        QTest::keyClicks(bereich, QStringLiteral("ABC"));
        QCoreApplication::processEvents();
        const QString erwartet = QStringLiteral("ABC") + wort;
        QCOMPARE(textbereich::text(bereich), erwartet);
        QTest::keyClick(bereich, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        for (QTextBlock b = bereich->cursorForPosition(QPoint(2, 2)).block(); b.isValid();
             b = b.next())
            if (b.next().isValid())
                QCOMPARE(b.length() - 1, n());
        // Out of view one row still waits: the typing re-flowed only the rows near it.
        int wartend = -1;
        for (QTextBlock b = bereich->document()->begin(); b.next().isValid() && wartend < 0;
             b = b.next())
            if (b.length() - 1 != n())
                wartend = b.blockNumber();
        QVERIFY(wartend > 0);
        QVERIFY(wartend < 1000);
        // A selection from the start to just beyond the waiting row stays what it was.
        QTextCursor auswahl = bereich->textCursor();
        auswahl.setPosition(0);
        auswahl.setPosition(bereich->document()->findBlockByNumber(wartend + 2).position() + 1,
                            QTextCursor::KeepAnchor);
        bereich->setTextCursor(auswahl);
        const QString markiert = erwartet.left(textstelle(bereich, auswahl.position()));
        // Scrolled to it, before it and into the middle: every row shown is full.
        QScrollBar* leiste = bereich->verticalScrollBar();
        for (const int wert : {leiste->maximum() / 2, wartend, wartend - 3, 0}) {
            leiste->setValue(wert);
            QCoreApplication::processEvents();
            QTextBlock b = bereich->cursorForPosition(QPoint(2, 2)).block();
            for (int i = 0; i < 8 && b.isValid(); ++i, b = b.next())
                QVERIFY2(b.length() - 1 == n(), qPrintable(QString::number(wert)));
        }
        bereich->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), markiert);
        bereich->alleReihenAusgleichen();
        pruefeReihen(bereich, n(), "alles");
        QCOMPARE(bereich->document()->lastBlock().length() - 1, (2000 * n() + 10) % n());
        QCOMPARE(bereich->document()->blockCount(), (2000 * n() + 10 + n() - 1) / n());
        QCOMPARE(textbereich::text(bereich), erwartet);
    }

    void menue_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<bool>("ueberReihen");
        for (const bool ueber : {true, false}) {
            const char* wo = ueber ? "ueber Reihen" : "in einer Reihe";
            QTest::addRow("Ausschneiden %s", wo) << QStringLiteral("edit-cut") << ueber;
            QTest::addRow("Loeschen %s", wo) << QStringLiteral("edit-delete") << ueber;
            QTest::addRow("Einfuegen %s", wo) << QStringLiteral("edit-paste") << ueber;
        }
    }
    // The context menu's edits as the keys do them: the same text as the plain area, rows
    // that hold, and the menu's undo takes the edit back whole.
    void menue()
    {
        QFETCH(QString, eintrag);
        QFETCH(bool, ueberReihen);
        bereicheErzeugen();
        const QString anfang = dreiReihen(n());
        textbereich::setzen(bereich, anfang);
        vorbild->setPlainText(anfang);
        const auto waehlen = [](QPlainTextEdit* ziel, const QString& name) {
            QTimer::singleShot(0, ziel, [name] {
                auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(m);
                QAction* a = m->findChild<QAction*>(name);
                QVERIFY(a);
                a->trigger();
                m->close();
            });
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5),
                                ziel->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(ziel->viewport(), &e);
            QCoreApplication::processEvents();
        };
        stelleSetzen(ueberReihen ? Ort{0, 5} : Ort{1, 2}, ueberReihen ? Ort{2, 3} : Ort{1, 6});
        for (QPlainTextEdit* ziel : {static_cast<QPlainTextEdit*>(bereich), vorbild}) {
            QGuiApplication::clipboard()->setText(QString(90, u'M'));
            waehlen(ziel, eintrag);
        }
        QCOMPARE(textbereich::text(bereich), textbereich::text(vorbild));
        pruefeReihen(bereich, n(), qPrintable(eintrag));
        waehlen(bereich, QStringLiteral("edit-undo"));
        QCOMPARE(textbereich::text(bereich), anfang);
        pruefeReihen(bereich, n(), "rueckgaengig");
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
        textbereich::setzen(testhelfer::bereich("Schluesselwort"), QStringLiteral("BLEIBT"));
        const auto m = mitAntworten([] { befehl("generieren")->trigger(); },
                                    {feldBestaetigen(QStringLiteral("10000001")), knopf("OK")});
        QLocale::setDefault(vorher);
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(bild(m[1]),
                 (Meldungsbild{"Das Schlüsselwort darf höchstens 10.000.000 Zeichen lang sein.",
                               "Fehler", QMessageBox::Critical}));
        QCOMPARE(testhelfer::inhalt("Schluesselwort"), QStringLiteral("BLEIBT"));
    }

    // A generated key word is shown as rows of its own, each laid out as one line of the
    // area, and saving writes exactly its characters.
    void generiertesSchluesselwortSpeichern()
    {
        befehl("ErweitertNormal")->trigger();
        mitAntworten([] { befehl("generieren")->trigger(); },
                     {feldBestaetigen(QString::number(5000))});
        const QString wort = schluesselwort();
        QCOMPARE(wort.size(), 5000);
        QCOMPARE(testhelfer::inhalt("Schluesselwort"), wort + QLatin1Char('\n'));

        QPlainTextEdit* s = testhelfer::bereich("Schluesselwort");
        const int proReihe = reihen::reihenLaenge(s);
        QVERIFY(proReihe > 10);
        QCOMPARE(s->document()->blockCount(), (5000 + proReihe - 1) / proReihe + 1);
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
        QCOMPARE(hilfen::lesen(datei), QByteArray::fromStdString(aufKern(wort)) + "\r\n");

        // Start reads the same key word.
        testhelfer::bereich("Eingabe")->setPlainText(QStringLiteral("TEXT\n"));
        mitAntworten([] { befehl("Start")->trigger(); }, {});
        const auto folge = borkan::ZahlenfolgeBilden(aufKern(wort), borkan::ErweitertAlphabet, 104);
        QCOMPARE(zahlenListe()->text(),
                 QString::fromLatin1(borkan::ZahlenfolgeZeile(folge, 5000)) + QLatin1Char('\n'));
    }

    // A key word file with a long line loads as rows and saves back byte for byte.
    void geladenesSchluesselwort()
    {
        QPlainTextEdit* s = testhelfer::bereich("Schluesselwort");
        const int proReihe = reihen::reihenLaenge(s);
        const QByteArray inhalt = QByteArray(3 * proReihe + 1, 'L') + "\r\nZWEITE\r\n";
        const QString datei = ordner.filePath(QStringLiteral("lang.swd"));
        QVERIFY(hilfen::anlegen(datei, inhalt));
        mitAntworten([] { befehl("SWLaden")->trigger(); }, {feldBestaetigen(datei)});
        QCOMPARE(textbereich::text(s), QString::fromLatin1(inhalt).replace("\r\n", "\n"));
        QCOMPARE(s->document()->blockCount(), 4 + 1 + 1);

        const QString zurueck = ordner.filePath(QStringLiteral("zurueck.swd"));
        mitAntworten([] { befehl("SwSpeichern")->trigger(); }, {feldBestaetigen(zurueck)});
        QCOMPARE(hilfen::lesen(zurueck), inhalt);
    }

    // The longest key word "&generieren" makes, saved and loaded again, comes back whole:
    // the area's bound counts the rows it holds the line in, not the line's length.
    void laengstesSchluesselwortZurueckLaden()
    {
        mitAntworten([] { befehl("generieren")->trigger(); },
                     {feldBestaetigen(QString::number(TBorkan::MaxSchluesselwortLaenge))});
        const QString wort = testhelfer::inhalt("Schluesselwort");
        QCOMPARE(wort.size(), TBorkan::MaxSchluesselwortLaenge + 1);
        const QString datei = ordner.filePath(QStringLiteral("laengstes.swd"));
        mitAntworten([] { befehl("SwSpeichern")->trigger(); }, {feldBestaetigen(datei)});
        befehl("Neu")->trigger();
        QVERIFY(testhelfer::inhalt("Schluesselwort").isEmpty());

        const auto meldungen =
            mitAntworten([] { befehl("SWLaden")->trigger(); }, {feldBestaetigen(datei)});
        QCOMPARE(meldungen.size(), std::size_t(1)); // the dialog, no message after it
        QVERIFY(testhelfer::inhalt("Schluesselwort") == wort);
    }

    // "&Neu" of "Schlüssel&wort" empties an area that holds rows.
    void neuLeertReihen()
    {
        QPlainTextEdit* s = testhelfer::bereich("Schluesselwort");
        textbereich::setzen(s, QString(3 * reihen::reihenLaenge(s), u'X'));
        QCOMPARE(s->document()->blockCount(), 3);
        befehl("Neu")->trigger();
        QVERIFY(!textbereich::hatZeilen(s));
    }
};

BORKAN_TEST_MAIN(SchluesselwortbereichTest)
#include "SchluesselwortbereichTest.moc"
