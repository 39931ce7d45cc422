/*
 * Gives a screen reader the area's text without the breaks that only separate rows, and lets it
 * select and edit there. Two counts meet: offsets in the text and positions in the document.
 * stelleVon() and positionVon() convert between them with the table that karte() builds, and the
 * selection, caret, geometry and editing methods go through them. umrechnen() does the same for
 * Qt's change events; it keeps the text length from one change to the next, so it has to be given
 * the changes in order.
 */
#include "ui/zugang/SchluesselwortZugang.h"

#include "ui/bedienelemente/Reihen.h"
#include "ui/bedienelemente/Schluesselwortbereich.h"
#include "ui/bedienelemente/Woerter.h"
#include "ui/zugang/Zugang.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

SchluesselwortZugang::SchluesselwortZugang(Schluesselwortbereich* bereich)
    : QAccessibleWidget(bereich, QAccessible::EditableText)
{
}

Schluesselwortbereich* SchluesselwortZugang::bereich() const
{
    return static_cast<Schluesselwortbereich*>(widget());
}

void* SchluesselwortZugang::interface_cast(QAccessible::InterfaceType t)
{
    // The class has several bases, each at its own address inside the object, so the void* has to
    // be made from the interface asked for and not from plain `this`.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // Offered for a read-only area too; replaceText(), through which the edits run, then does
    // nothing.
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State SchluesselwortZugang::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = bereich()->isReadOnly();
    s.editable = !s.readOnly;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString SchluesselwortZugang::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(t);
}

// Without continued lines each block separator is a line break of the text, so offsets and
// positions are the same number and the callers skip the table.
bool SchluesselwortZugang::mitReihen() const
{
    return reihen::hatFortsetzungen(bereich()->document());
}

// QTextBlock::length() counts the block's separator as well: a row "ABC" has length 4 and gives 3.
int SchluesselwortZugang::laengeVon(const QTextBlock& b) const
{
    return b.length() - 1;
}

// One pass over the blocks, adding up row lengths and counting a break only before a block that
// starts a new line. Rows "ABCDE" and "FG" of one line, then a line "H", give the starts 0, 5, 8
// and the length 9. The result is a reference to the member, which the next call after an edit
// refills in place.
const SchluesselwortZugang::Karte& SchluesselwortZugang::karte() const
{
    const QTextDocument* d = bereich()->document();
    if (Reihen.revision == d->revision())
        return Reihen;
    Reihen.revision = d->revision();
    Reihen.anfang.clear();
    Reihen.anfang.reserve(static_cast<std::size_t>(d->blockCount()));
    int stelle = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        if (b != d->begin() && !reihen::istFortsetzung(b))
            ++stelle; // the line break
        Reihen.anfang.push_back(stelle);
        stelle += laengeVon(b);
    }
    Reihen.laenge = stelle;
    return Reihen;
}

int SchluesselwortZugang::stelleVon(int position) const
{
    if (!mitReihen())
        return position;
    const QTextBlock b = bereich()->document()->findBlock(position);
    // The row's start in the text plus the column in the block. With the rows "ABCDE", "FG", "H"
    // the second block begins at position 6, so position 7 becomes 5 + 7 - 6 = 6. Positions 5 and
    // 6, the end of one row and the start of the next, both become 5.
    return karte().anfang[static_cast<std::size_t>(b.blockNumber())] + position - b.position();
}

// A place where a row ends and the next begins is the next row's start.
int SchluesselwortZugang::positionVon(int stelle) const
{
    // A reader may pass any number; below 0 counts as the start, beyond the text as its end.
    stelle = std::clamp(stelle, 0, characterCount());
    if (!mitReihen())
        return stelle;
    const std::vector<int>& anfang = karte().anfang;
    // The last row that starts at or before the offset. With the starts 0, 5, 8, offset 5 finds
    // row 1 and becomes position 6, and offset 7, the line break, becomes position 8, the end of
    // "FG". The first start is 0 and the offset not negative, so k is at least 0.
    const auto k = std::upper_bound(anfang.begin(), anfang.end(), stelle) - anfang.begin() - 1;
    const QTextBlock b = bereich()->document()->findBlockByNumber(static_cast<int>(k));
    return b.position() + std::min(stelle - anfang[static_cast<std::size_t>(k)], laengeVon(b));
}

int SchluesselwortZugang::characterCount() const
{
    // QTextDocument counts the separator of its last block too, so an empty document has 1
    // character there and 0 here.
    if (!mitReihen())
        return bereich()->document()->characterCount() - 1;
    return karte().laenge;
}

QString SchluesselwortZugang::text(int anfang, int ende) const
{
    anfang = std::clamp(anfang, 0, characterCount());
    // Bounded below by the start already clamped, so a reversed range gives an empty text.
    ende = std::clamp(ende, anfang, characterCount());
    return reihen::ausschnitt(bereich()->document(), positionVon(anfang), positionVon(ende));
}

void SchluesselwortZugang::selection(int index, int* anfang, int* ende) const
{
    *anfang = *ende = 0;
    const QTextCursor c = bereich()->textCursor();
    // The area has one selection at most, with index 0; for another index the range stays 0 to 0.
    if (index != 0 || !c.hasSelection())
        return;
    *anfang = stelleVon(c.selectionStart());
    *ende = stelleVon(c.selectionEnd());
}

int SchluesselwortZugang::selectionCount() const
{
    return bereich()->textCursor().hasSelection() ? 1 : 0;
}

void SchluesselwortZugang::addSelection(int anfang, int ende)
{
    setSelection(0, anfang, ende);
}

void SchluesselwortZugang::removeSelection(int index)
{
    if (index != 0)
        return;
    QTextCursor c = bereich()->textCursor();
    // Drops the anchor and leaves the caret where it is.
    c.clearSelection();
    bereich()->setTextCursor(c);
}

void SchluesselwortZugang::setSelection(int index, int anfang, int ende)
{
    if (index != 0)
        return;
    QTextCursor c = bereich()->textCursor();
    // The first call places anchor and caret, the second moves the caret alone; an end before the
    // start therefore gives a selection with its caret in front.
    c.setPosition(positionVon(anfang));
    c.setPosition(positionVon(ende), QTextCursor::KeepAnchor);
    bereich()->setTextCursor(c);
}

int SchluesselwortZugang::cursorPosition() const
{
    return stelleVon(bereich()->textCursor().position());
}

void SchluesselwortZugang::setCursorPosition(int position)
{
    QTextCursor c = bereich()->textCursor();
    c.setPosition(positionVon(position));
    bereich()->setTextCursor(c);
}

QRect SchluesselwortZugang::characterRect(int offset) const
{
    // The end of the text is a valid caret offset but holds no character, so it has no rectangle.
    if (offset < 0 || offset >= characterCount())
        return {};
    QTextCursor c(bereich()->document());
    c.setPosition(positionVon(offset));
    // In the viewport's coordinates and only as wide as a caret, hence the width from the font and
    // the mapping to the screen below.
    const QRect r = bereich()->cursorRect(c);
    const QString zeichen = text(offset, offset + 1);
    const int breite = std::max(1, bereich()->fontMetrics().horizontalAdvance(zeichen));
    return QRect(bereich()->viewport()->mapToGlobal(r.topLeft()), QSize(breite, r.height()));
}

int SchluesselwortZugang::offsetAtPoint(const QPoint& punkt) const
{
    const QPoint innen = bereich()->viewport()->mapFromGlobal(punkt);
    // cursorForPosition() gives the nearest position even for a point outside, so such points are
    // turned away first.
    if (!bereich()->viewport()->rect().contains(innen))
        return -1;
    return stelleVon(bereich()->cursorForPosition(innen).position());
}

void SchluesselwortZugang::scrollToSubstring(int anfang, int)
{
    const QTextBlock b = bereich()->document()->findBlock(positionVon(anfang));
    // A plain text edit's scroll bar counts lines, not pixels; with one block for each row the
    // block number is the value to set.
    bereich()->verticalScrollBar()->setValue(b.blockNumber());
}

QString SchluesselwortZugang::attributes(int offset, int* anfang, int* ende) const
{
    *anfang = std::max(0, offset);
    *ende = *anfang;
    return {};
}

QString SchluesselwortZugang::textBeforeOffset(int offset, QAccessible::TextBoundaryType art,
                                               int* anfang, int* ende) const
{
    return stueckVor(art, offset, anfang, ende);
}

QString SchluesselwortZugang::textAtOffset(int offset, QAccessible::TextBoundaryType art,
                                           int* anfang, int* ende) const
{
    return stueckBei(art, offset, anfang, ende);
}

QString SchluesselwortZugang::textAfterOffset(int offset, QAccessible::TextBoundaryType art,
                                              int* anfang, int* ende) const
{
    return stueckNach(art, offset, anfang, ende);
}

// A character, a word within its row, or the row (with the line break after a line's last
// row); the caret at a row's end reads the row it is shown in.
Textstuecke::Spanne SchluesselwortZugang::stueck(QAccessible::TextBoundaryType art,
                                                 int stelle) const
{
    if (art == QAccessible::CharBoundary)
        return {stelle, stelle + 1};
    const QTextCursor caret = bereich()->textCursor();
    QTextBlock b = bereich()->document()->findBlock(positionVon(stelle));
    if (stelle == stelleVon(caret.position()))
        b = caret.block();
    const int anfang = stelle - (positionVon(stelle) - b.position());
    const int laenge = laengeVon(b);
    const int spalte = std::min(stelle - anfang, laenge);
    if (art == QAccessible::WordBoundary) {
        // Behind the row's last character there is no word to look up, so the unit is the single
        // character at the offset, such as a line break.
        if (spalte >= laenge)
            return {stelle, stelle + 1};
        const auto [von, bis] = woerter::wortBei(b.text(), spalte);
        return {anfang + von, anfang + bis};
    }
    // A break between two rows of one line is no character of the text. With "ABCDE", "FG", "H",
    // the first row spans 0 to 5 and the second 5 to 8, its line break included.
    const bool umbruch = b.next().isValid() && !reihen::istFortsetzung(b.next());
    return {anfang, anfang + laenge + (umbruch ? 1 : 0)};
}

void SchluesselwortZugang::deleteText(int anfang, int ende)
{
    replaceText(anfang, ende, QString());
}

void SchluesselwortZugang::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void SchluesselwortZugang::replaceText(int anfang, int ende, const QString& text)
{
    // A QTextCursor edits the document whatever the widget's read-only flag says, so the flag is
    // checked here, for deleteText() and insertText() as well.
    if (bereich()->isReadOnly())
        return;
    QTextCursor c = bereich()->textCursor();
    c.setPosition(positionVon(anfang));
    c.setPosition(positionVon(ende), QTextCursor::KeepAnchor);
    // Removal and insertion form one undo step. Both offsets are mapped before it, while the table
    // still describes the old text.
    c.beginEditBlock();
    c.removeSelectedText();
    reihen::einfuegen(c, text, reihen::reihenLaenge(bereich()));
    c.endEditBlock();
    bereich()->setTextCursor(c);
}

QAccessibleEvent* SchluesselwortZugang::umrechnen(QAccessibleEvent* ereignis)
{
    QObject* o = ereignis->object();
    switch (ereignis->type()) {
    // Caret and selection are read from the area and not from the event, whose numbers count
    // positions.
    case QAccessible::TextCaretMoved: return new QAccessibleTextCursorEvent(o, cursorPosition());
    case QAccessible::TextSelectionChanged: {
        int von = 0;
        int bis = 0;
        selection(0, &von, &bis);
        auto* e = new QAccessibleTextSelectionEvent(o, von, bis);
        e->setCursorPosition(cursorPosition());
        return e;
    }
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated: {
        // The insert, remove and update events share this base class; type() tells which one is
        // there, and each cast below has to match its branch.
        auto* aenderung = static_cast<QAccessibleTextCursorEvent*>(ereignis);
        int position = 0;
        int eingefuegt = 0;
        if (ereignis->type() == QAccessible::TextInserted) {
            auto* e = static_cast<QAccessibleTextInsertEvent*>(aenderung);
            position = e->changePosition();
            eingefuegt = static_cast<int>(e->textInserted().size());
        } else if (ereignis->type() == QAccessible::TextRemoved) {
            // A removal inserts nothing, so the inserted count stays 0.
            position = static_cast<QAccessibleTextRemoveEvent*>(aenderung)->changePosition();
        } else {
            auto* e = static_cast<QAccessibleTextUpdateEvent*>(aenderung);
            position = e->changePosition();
            eingefuegt = static_cast<int>(e->textInserted().size());
        }
        Schluesselwortbereich* area = bereich();
        // Rows that only moved change no character of the text.
        if (area->gleichtAus())
            return nullptr;
        const int laenge = characterCount();
        const int vorher = BekannteLaenge;
        // Kept before the returns below, so that the next change is measured from this one
        // whichever event goes out.
        BekannteLaenge = laenge;
        // A key that typed or took one character: what a plain area tells.
        const Schluesselwortbereich::Tastenaenderung taste = area->tastenaenderung();
        const int caret = cursorPosition();
        // The caret stands behind what was typed: caret 6 after one character means an insertion
        // at 5.
        if (taste.gilt && !taste.getippt.isEmpty())
            return new QAccessibleTextInsertEvent(o, caret - int(taste.getippt.size()),
                                                  taste.getippt);
        // After Backspace as after Delete the caret stands where the character was.
        if (taste.gilt)
            return new QAccessibleTextRemoveEvent(o, caret, QStringLiteral(" "));
        // Otherwise the rows the edit touched, as their text is now; what was there before
        // is known only by its length, which a plain area tells in spaces too. Each side
        // no longer than an event tells (ui/zugang/Zugang.h): a pasted or generated key word of
        // ten million characters is told by its start.
        const int stelle = stelleVon(position);
        const int positionen = std::min(eingefuegt, zugang::Meldegrenze);
        const QString neu = reihen::ausschnitt(area->document(), position, position + positionen);
        // Where the text was cut at the limit, its size is no measure of the insertion; the full
        // count then comes from the offsets of both ends. Otherwise the excerpt's size will do,
        // which leaves out breaks between rows.
        const int eingefuegteZeichen =
            positionen < eingefuegt ? stelleVon(position + eingefuegt) - stelle : int(neu.size());
        // What was removed follows from the lengths: 9 characters before, 8 now and 2 inserted
        // make 9 - 8 + 2 = 3. On the first change no earlier length is known, and nothing counts
        // as removed.
        const int entfernt = vorher < 0 ? 0 : std::max(0, vorher - laenge + eingefuegteZeichen);
        const QString alt(std::min(entfernt, zugang::Meldegrenze), QLatin1Char(' '));
        if (alt.isEmpty() && neu.isEmpty())
            return nullptr;
        if (alt.isEmpty())
            return new QAccessibleTextInsertEvent(o, stelle, neu);
        if (neu.isEmpty())
            return new QAccessibleTextRemoveEvent(o, stelle, alt);
        return new QAccessibleTextUpdateEvent(o, stelle, alt, neu);
    }
    default: return nullptr;
    }
}
