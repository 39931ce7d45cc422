#include "ui/bedienelemente/Schluesselwortbereich.h"

#include "ui/bedienelemente/Reihen.h"
#include "ui/bedienelemente/Woerter.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using reihen::istFortsetzung;

int laenge(const QTextBlock& b)
{
    return b.length() - 1;
}

// Whether the block holds what its row must (see the invariant).
bool ausgeglichen(const QTextBlock& b, int n)
{
    if (istFortsetzung(b) && !b.previous().isValid())
        return false;
    if (istFortsetzung(b.next()))
        return laenge(b) == n;
    return laenge(b) <= n && (laenge(b) > 0 || !istFortsetzung(b));
}

// Makes row `b` hold what it must by giving to or taking from the next row of its line;
// returns the row to look at next.
QTextBlock ausgleichenSchritt(QTextCursor& c, QTextBlock b, int n)
{
    QTextDocument* d = c.document();
    if (istFortsetzung(b) && !b.previous().isValid()) {
        c.setPosition(b.position());
        c.setBlockFormat(reihen::reihenFormat(d, b.blockFormat(), false));
        return b;
    }
    const int l = laenge(b);
    if (l > n) {
        c.setPosition(b.position() + n);
        if (!istFortsetzung(b.next())) {
            c.insertBlock(reihen::reihenFormat(d, b.blockFormat(), true));
            return b.next();
        }
        c.setPosition(b.position() + l, QTextCursor::KeepAnchor);
        const QString rest = c.selectedText();
        c.removeSelectedText();
        c.setPosition(b.next().position());
        c.insertText(rest);
        return b.next();
    }
    if (istFortsetzung(b.next())) {
        const QTextBlock weiter = b.next();
        const int nimm = std::min(n - l, laenge(weiter));
        c.setPosition(weiter.position());
        c.setPosition(weiter.position() + nimm, QTextCursor::KeepAnchor);
        const QString anfang = c.selectedText();
        c.removeSelectedText();
        c.setPosition(b.position() + l);
        c.insertText(anfang);
        if (laenge(b.next()) > 0)
            return b.next();
        c.deleteChar(); // the emptied row
        return b;
    }
    // An empty last row of a continued line.
    const QTextBlock danach = b.next();
    c.setPosition(b.position());
    c.deletePreviousChar();
    return danach;
}

// The place `pos` as characters of the text from the start of block `anker` on (a line
// break counts one, a row's end none); and back, a row's end as the next row's start.
int versatz(QTextBlock anker, int pos)
{
    int v = 0;
    for (QTextBlock b = anker; b.isValid(); b = b.next()) {
        if (pos <= b.position() + laenge(b))
            return v + std::max(0, pos - b.position());
        v += laenge(b) + (istFortsetzung(b.next()) ? 0 : 1);
    }
    return v;
}

int position(QTextBlock anker, int v)
{
    QTextBlock b = anker;
    for (; b.isValid(); b = b.next()) {
        const bool weiter = istFortsetzung(b.next());
        if (v < laenge(b) || (v == laenge(b) && !weiter))
            return b.position() + v;
        v -= laenge(b) + (weiter ? 0 : 1);
        if (!b.next().isValid())
            return b.position() + laenge(b);
    }
    return 0;
}

// One word to the next (or previous) one, as in a line held as one block: Qt stops at
// every block's edge, so go on across a row's end unless a word starts right there.
void wortSchritt(QTextCursor& c, bool rueckwaerts, QTextCursor::MoveMode modus)
{
    const int start = c.position();
    int ueberquert = 0;
    for (;;) {
        if (!rueckwaerts && c.atBlockEnd() && istFortsetzung(c.block().next())) {
            c.movePosition(QTextCursor::NextCharacter, modus);
            ++ueberquert;
        } else if (rueckwaerts && c.atBlockStart() && istFortsetzung(c.block())) {
            c.movePosition(QTextCursor::PreviousCharacter, modus);
            ++ueberquert;
        }
        c.movePosition(rueckwaerts ? QTextCursor::PreviousWord : QTextCursor::NextWord, modus);
        const QTextBlock rechts = rueckwaerts ? c.block() : c.block().next();
        const bool amRand = rueckwaerts ? c.atBlockStart() && istFortsetzung(c.block())
                                        : c.atBlockEnd() && istFortsetzung(rechts);
        if (!amRand)
            return;
        const QString links = rechts.previous().text();
        const bool bewegt = std::abs(c.position() - start) > ueberquert;
        if (bewegt && !links.isEmpty() && !rechts.text().isEmpty()
            && woerter::wortanfang(links.back(), rechts.text().front()))
            return;
    }
}

} // namespace

Schluesselwortbereich::Schluesselwortbereich(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Looking for word boundaries in a key word of a million letters takes minutes.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that comes and goes would change the row width long lines are cut to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Whatever else changes the text or the view (the context menu, a drag, scrolling)
    // is followed by a re-flow once it is done; Qt makes those edits steps of their own,
    // which the re-flow then joins.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (Gleicht)
            return;
        spaeterAusgleichen();
        // An edit that no key made (the context menu, a drag, a command) ends a run.
        if (!InTaste)
            Letzter = Lauf::Keiner;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &Schluesselwortbereich::spaeterAusgleichen);
}

void Schluesselwortbereich::spaeterAusgleichen()
{
    if (AusgleichenVorgemerkt)
        return;
    AusgleichenVorgemerkt = true;
    QMetaObject::invokeMethod(
        this, [this] { ausgleichen(); }, Qt::QueuedConnection);
}

void Schluesselwortbereich::alleReihenAusgleichen()
{
    ausgleichen(true);
}

bool Schluesselwortbereich::ausgleichen(bool ganz)
{
    AusgleichenVorgemerkt = false;
    const int n = reihen::reihenLaenge(this);
    QTextDocument* d = document();
    if (n <= 0 || Gleicht || !reihen::hatFortsetzungen(d))
        return false;
    // The rows near the view: those shown, and above and below them a few pages more
    // than a key press scrolls before the re-flow that follows it.
    constexpr int Rand = 32;
    const int sichtbar = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    const int erste = firstVisibleBlock().blockNumber();
    const int von = ganz ? 0 : std::max(0, erste - Rand);
    const int anzahl = ganz ? d->blockCount() : erste - von + sichtbar + Rand;

    // Rows before `von` stay as they are, so the caret is found again from there.
    const QTextBlock anker = d->findBlockByNumber(std::max(0, von - 1));
    // Either end of the selection outside the rows re-flowed keeps its place (Qt moves
    // it along with the characters); one inside is found again by its place in the text.
    QTextCursor sicht = textCursor();
    const auto imFenster = [&](int pos) {
        return pos >= anker.position() && d->findBlock(pos).blockNumber() <= von + anzahl;
    };
    const bool cursorDrin = imFenster(sicht.position());
    const bool ankerDrin = imFenster(sicht.anchor());
    const int cursorVersatz = cursorDrin ? versatz(anker, sicht.position()) : 0;
    const int ankerVersatz = ankerDrin ? versatz(anker, sicht.anchor()) : 0;

    Gleicht = true;
    bool offen = false;
    QTextCursor c(d);
    QTextBlock b = d->findBlockByNumber(von);
    for (int i = 0; b.isValid() && (ganz || i < anzahl); ++i) {
        if (ausgeglichen(b, n)) {
            b = b.next();
            continue;
        }
        if (!offen) {
            c.joinPreviousEditBlock();
            offen = true;
        }
        b = ausgleichenSchritt(c, b, n);
    }
    if (offen)
        c.endEditBlock();
    Gleicht = false;
    if (offen && (cursorDrin || ankerDrin)) {
        // The view stays where it is.
        const int wert = verticalScrollBar()->value();
        const int neuerAnker = ankerDrin ? position(anker, ankerVersatz) : sicht.anchor();
        const int neuerCursor = cursorDrin ? position(anker, cursorVersatz) : sicht.position();
        sicht.setPosition(neuerAnker);
        sicht.setPosition(neuerCursor, QTextCursor::KeepAnchor);
        setTextCursor(sicht);
        verticalScrollBar()->setValue(wert);
    }
    return offen;
}

void Schluesselwortbereich::alsEinSchritt(const std::function<void()>& bearbeiten, bool anhaengen)
{
    const int vorher = document()->revision();
    QTextCursor klammer(document());
    if (anhaengen)
        klammer.joinPreviousEditBlock();
    else
        klammer.beginEditBlock();
    bearbeiten();
    ausgleichen();
    klammer.endEditBlock();
    if (document()->revision() != vorher)
        ensureCursorVisible();
}

// A plain area merges each typed character, Backspace and Delete into the step before it
// where that step was the same kind of key at the same place, and typing also into the
// insertion of a paste or of typing over a selection that ended there. A key here is one
// edit block with the re-flow it calls for, which Qt would never merge; so the key press
// joins the step before it exactly when a plain area's key would have merged.
Schluesselwortbereich::Lauf Schluesselwortbereich::laufArt(QKeyEvent* ereignis) const
{
    if (ereignis == QKeySequence::Paste)
        return Lauf::Einfuegen;
    const bool zurueck = ereignis->key() == Qt::Key_Backspace
                         && !(ereignis->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (zurueck)
        return Lauf::Rueckschritt;
    if (ereignis == QKeySequence::Delete)
        return Lauf::Entfernen;
    const QString t = ereignis->text();
    const Qt::KeyboardModifiers mod = ereignis->modifiers() & ~Qt::KeypadModifier;
    if (!t.isEmpty() && t.at(0).isPrint() && mod != Qt::ControlModifier
        && mod != (Qt::ControlModifier | Qt::ShiftModifier))
        return Lauf::Tippen;
    return Lauf::Keiner;
}

bool Schluesselwortbereich::zeilenumbruchEntfernt(Lauf art, const QTextCursor& c)
{
    if (art == Lauf::Rueckschritt)
        return c.atBlockStart() && !istFortsetzung(c.block()) && c.block().previous().isValid();
    return c.atBlockEnd() && c.block().next().isValid() && !istFortsetzung(c.block().next());
}

void Schluesselwortbereich::keyPressEvent(QKeyEvent* ereignis)
{
    if (isReadOnly())
        return QPlainTextEdit::keyPressEvent(ereignis);
    // Undo and redo bring back rows as they were; the view may want others.
    if (ereignis == QKeySequence::Undo || ereignis == QKeySequence::Redo) {
        QPlainTextEdit::keyPressEvent(ereignis);
        ausgleichen();
        Letzter = Lauf::Keiner;
        return;
    }
    const QTextCursor vorher = textCursor();
    const Lauf art = laufArt(ereignis);
    const bool einzeln = !vorher.hasSelection()
                         && (art == Lauf::Tippen
                             || ((art == Lauf::Rueckschritt || art == Lauf::Entfernen)
                                 && !zeilenumbruchEntfernt(art, vorher)));
    const bool anhaengen =
        einzeln && LaufStelle == vorher.position()
        && (Letzter == art || (art == Lauf::Tippen && Letzter == Lauf::Einfuegen));
    const int revision = document()->revision();
    InTaste = true;
    Aenderung = {einzeln, art == Lauf::Tippen ? ereignis->text() : QString()};
    alsEinSchritt(
        [this, ereignis] {
            if (!tasteBearbeiten(ereignis))
                QPlainTextEdit::keyPressEvent(ereignis);
        },
        anhaengen);
    InTaste = false;
    Aenderung = {};
    if (document()->revision() == revision)
        return;
    // Typing over a selection ends in an insertion, as a paste does that ends in text.
    Letzter = einzeln ? art : art == Lauf::Tippen ? Lauf::Einfuegen : Lauf::Keiner;
    if (art == Lauf::Einfuegen) {
        const QString eingefuegt = QGuiApplication::clipboard()->text();
        if (!eingefuegt.isEmpty() && !eingefuegt.endsWith(QLatin1Char('\n'))
            && !eingefuegt.endsWith(QLatin1Char('\r')))
            Letzter = Lauf::Einfuegen;
    }
    LaufStelle = textCursor().position();
}

void Schluesselwortbereich::inputMethodEvent(QInputMethodEvent* ereignis)
{
    alsEinSchritt([this, ereignis] { QPlainTextEdit::inputMethodEvent(ereignis); });
}

// Four kinds of key behave differently where a row ends and the next row of the same
// line begins; every other key is Qt's.
bool Schluesselwortbereich::tasteBearbeiten(QKeyEvent* ereignis)
{
    return zeilenumbruch(ereignis) || loeschen(ereignis) || wortschritt(ereignis)
           || zeichenschritt(ereignis);
}

namespace {

bool amAnfangEinerFortsetzung(const QTextCursor& k)
{
    return k.atBlockStart() && istFortsetzung(k.block());
}

bool amEndeVorFortsetzung(const QTextCursor& k)
{
    return k.atBlockEnd() && istFortsetzung(k.block().next());
}

} // namespace

// A line break between two rows of a line: the second row starts a line of its own,
// and both lines keep their rows. Shift+Enter is a line break here too.
bool Schluesselwortbereich::zeilenumbruch(QKeyEvent* ereignis)
{
    if (ereignis != QKeySequence::InsertParagraphSeparator
        && ereignis != QKeySequence::InsertLineSeparator)
        return false;
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    if (amEndeVorFortsetzung(c))
        c.movePosition(QTextCursor::NextCharacter);
    if (amAnfangEinerFortsetzung(c))
        c.setBlockFormat(reihen::reihenFormat(document(), c.blockFormat(), false));
    else
        c.insertBlock(reihen::reihenFormat(document(), c.blockFormat(), false));
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

// Backspace and Delete without a selection.
bool Schluesselwortbereich::loeschen(QKeyEvent* ereignis)
{
    const bool zurueck = laufArt(ereignis) == Lauf::Rueckschritt;
    QTextCursor c = textCursor();
    if (c.hasSelection() || (!zurueck && ereignis != QKeySequence::Delete))
        return false;
    // Between two rows of a line there is no character: delete the one beyond.
    if (zurueck && amAnfangEinerFortsetzung(c)) {
        c.movePosition(QTextCursor::PreviousCharacter);
        c.deletePreviousChar();
        setTextCursor(c);
        return true;
    }
    if (!zurueck && amEndeVorFortsetzung(c)) {
        c.movePosition(QTextCursor::NextCharacter);
        c.deleteChar();
        setTextCursor(c);
        return true;
    }
    // Joining a line to a full last row of the line before: the rows stay as they are.
    const QTextBlock zweite = zurueck ? c.block() : c.block().next();
    const bool amZeilenrand = zurueck ? c.atBlockStart() : c.atBlockEnd();
    if (amZeilenrand && zweite.isValid() && zweite.previous().isValid() && !istFortsetzung(zweite)
        && laenge(zweite) > 0 && laenge(zweite.previous()) == reihen::reihenLaenge(this)) {
        QTextCursor z(zweite);
        z.setBlockFormat(reihen::reihenFormat(document(), zweite.blockFormat(), true));
        return true;
    }
    return false;
}

// Moving, marking and deleting by words: across a row's end as within a row.
bool Schluesselwortbereich::wortschritt(QKeyEvent* ereignis)
{
    struct Wortschritt {
        QKeySequence::StandardKey taste;
        bool rueckwaerts;
        QTextCursor::MoveMode modus;
        bool loeschen;
    };
    static const Wortschritt wortschritte[] = {
        {QKeySequence::MoveToNextWord, false, QTextCursor::MoveAnchor, false},
        {QKeySequence::MoveToPreviousWord, true, QTextCursor::MoveAnchor, false},
        {QKeySequence::SelectNextWord, false, QTextCursor::KeepAnchor, false},
        {QKeySequence::SelectPreviousWord, true, QTextCursor::KeepAnchor, false},
        {QKeySequence::DeleteEndOfWord, false, QTextCursor::KeepAnchor, true},
        {QKeySequence::DeleteStartOfWord, true, QTextCursor::KeepAnchor, true},
    };
    for (const Wortschritt& w : wortschritte) {
        if (ereignis != w.taste)
            continue;
        QTextCursor c = textCursor();
        if (!w.loeschen || !c.hasSelection())
            wortSchritt(c, w.rueckwaerts, w.modus);
        if (w.loeschen)
            c.removeSelectedText();
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }
    return false;
}

// The end of one row and the start of the next are one place of the line: one key
// press moves over both.
bool Schluesselwortbereich::zeichenschritt(QKeyEvent* ereignis)
{
    struct Schritt {
        QKeySequence::StandardKey taste;
        QTextCursor::MoveOperation richtung;
        QTextCursor::MoveMode modus;
    };
    static const Schritt schritte[] = {
        {QKeySequence::MoveToNextChar, QTextCursor::NextCharacter, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToPreviousChar, QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor},
        {QKeySequence::SelectNextChar, QTextCursor::NextCharacter, QTextCursor::KeepAnchor},
        {QKeySequence::SelectPreviousChar, QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor},
    };
    for (const Schritt& s : schritte) {
        if (ereignis != s.taste)
            continue;
        const int vorher = textCursor().position();
        QPlainTextEdit::keyPressEvent(ereignis);
        QTextCursor neu = textCursor();
        const bool mitten = s.richtung == QTextCursor::NextCharacter ? amAnfangEinerFortsetzung(neu)
                                                                     : amEndeVorFortsetzung(neu);
        if (mitten && neu.position() != vorher) {
            neu.movePosition(s.richtung, s.modus);
            setTextCursor(neu);
        }
        return true;
    }
    return false;
}

void Schluesselwortbereich::insertFromMimeData(const QMimeData* quelle)
{
    if (!quelle->hasText())
        return QPlainTextEdit::insertFromMimeData(quelle);
    alsEinSchritt([this, quelle] {
        QTextCursor c = textCursor();
        c.removeSelectedText();
        reihen::einfuegen(c, quelle->text(), reihen::reihenLaenge(this));
        setTextCursor(c);
    });
}

QMimeData* Schluesselwortbereich::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    auto* daten = new QMimeData;
    daten->setText(reihen::ausschnitt(document(), c.selectionStart(), c.selectionEnd()));
    return daten;
}
