/*
 * Shows a screen reader a read-only sequence of fixed-width fields as a text with one line break
 * at its end, and tells it of changes. Text, caret and selection are taken from the widget on
 * demand; it counts in 64 bits and Qt's interface in int, so eng() narrows the numbers. Selection
 * requests go to the widget's markieren(). aenderungMelden() sends the new text and then calls
 * markierungMelden(), which compares selection and caret with those last told and sends only what
 * differs.
 */
#include "ui/zugang/ZahlenfolgeZugang.h"

#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/zugang/Zugang.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// Stops at the ends of the range where a bare cast would change the number: 3000000000 becomes
// 2147483647, and a negative value 0.
int eng(int64_t wert)
{
    return static_cast<int>(std::clamp<int64_t>(wert, 0, INT_MAX));
}

} // namespace

ZahlenfolgeZugang::ZahlenfolgeZugang(ZahlenfolgeAnzeige* z)
    : QAccessibleWidget(z, QAccessible::EditableText)
{
}

ZahlenfolgeAnzeige* ZahlenfolgeZugang::anzeige() const
{
    return static_cast<ZahlenfolgeAnzeige*>(widget());
}

void* ZahlenfolgeZugang::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State ZahlenfolgeZugang::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The role is that of an editable text, so the state has to say that nothing can be typed;
    // interface_cast() offers no editing interface either.
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString ZahlenfolgeZugang::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return anzeige()->text();
    return QAccessibleWidget::text(t);
}

// Selection and caret; the line break counts once the whole text is marked.
void ZahlenfolgeZugang::selection(int index, int* anfang, int* ende) const
{
    *anfang = *ende = 0;
    if (index != 0 || selectionCount() == 0)
        return;
    const auto [von, bis] = bereich();
    *anfang = von;
    *ende = bis;
}

int ZahlenfolgeZugang::selectionCount() const
{
    const auto [von, bis] = bereich();
    // An empty range, both ends at the caret, is no selection.
    return von != bis ? 1 : 0;
}

void ZahlenfolgeZugang::addSelection(int anfang, int ende)
{
    setSelection(0, anfang, ende);
}

void ZahlenfolgeZugang::removeSelection(int index)
{
    if (index == 0)
        anzeige()->markieren(anzeige()->Cursor, anzeige()->Cursor);
}

void ZahlenfolgeZugang::setSelection(int index, int anfang, int ende)
{
    if (index == 0)
        anzeige()->markieren(anfang, ende);
}

int ZahlenfolgeZugang::cursorPosition() const
{
    return eng(anzeige()->Cursor);
}

void ZahlenfolgeZugang::setCursorPosition(int position)
{
    anzeige()->markieren(position, position);
}

QString ZahlenfolgeZugang::text(int anfang, int ende) const
{
    const ZahlenfolgeAnzeige* z = anzeige();
    const int64_t zeile = z->laenge();
    anfang = std::clamp(anfang, 0, characterCount());
    ende = std::clamp(ende, anfang, characterCount());
    QString t = QString::fromLatin1(z->ausschnitt(anfang, std::min<int64_t>(ende, zeile)));
    if (ende > zeile)
        t += QLatin1Char('\n');
    return t;
}

int ZahlenfolgeZugang::characterCount() const
{
    // The line break counts as one character: a sequence of 10 has 11. An empty widget has no
    // break and counts 0.
    return anzeige()->istLeer() ? 0 : eng(anzeige()->laenge() + 1);
}

// Where a character stands on the screen: its cell in its row.
QRect ZahlenfolgeZugang::characterRect(int offset) const
{
    const ZahlenfolgeAnzeige* z = anzeige();
    if (z->istLeer() || offset < 0 || offset >= characterCount())
        return {};
    // The line break after a full last row stays at that row's end.
    const borkan::Reihen reihen = z->reihen();
    const int64_t zeile = reihen.reiheBei(offset);
    const int64_t spalte = offset - reihen.anfang(zeile);
    const int hoehe = z->reihenHoehe();
    // Worked out in qreal and cut to whole pixels only for the finished cell, so that a fraction
    // in the character width does not add up to an error along the row.
    const qreal x = ZahlenfolgeAnzeige::Rand + spalte * z->ZeichenBreite;
    // The scroll bar counts rows. Row 3 with the bar at 5 lies two row heights above the margin,
    // which gives a place outside the visible part and is still a valid answer.
    const qreal y = ZahlenfolgeAnzeige::Rand
                    + static_cast<qreal>(zeile - z->verticalScrollBar()->value()) * hoehe;
    // At least one pixel wide, as cutting a width below 1 would leave an empty rectangle.
    const QRect zelle(static_cast<int>(x), static_cast<int>(y),
                      std::max(1, static_cast<int>(z->ZeichenBreite)), hoehe);
    return QRect(z->viewport()->mapToGlobal(zelle.topLeft()), zelle.size());
}

int ZahlenfolgeZugang::offsetAtPoint(const QPoint& punkt) const
{
    const ZahlenfolgeAnzeige* z = anzeige();
    const QPoint innen = z->viewport()->mapFromGlobal(punkt);
    // Outside the visible part there is no character to name.
    if (!z->viewport()->rect().contains(innen))
        return -1;
    return eng(z->positionBei(innen).first);
}

void ZahlenfolgeZugang::scrollToSubstring(int anfang, int)
{
    ZahlenfolgeAnzeige* z = anzeige();
    // An empty widget has no row to look up. The offset is held to the sequence's length, without
    // the line break, which has no row of its own.
    if (!z->istLeer())
        z->verticalScrollBar()->setValue(static_cast<int>(
            z->reihen().reiheBei(std::clamp<int64_t>(anfang, 0, z->reihen().laenge()))));
}

QString ZahlenfolgeZugang::attributes(int offset, int* anfang, int* ende) const
{
    *anfang = std::max(0, offset);
    *ende = *anfang;
    return {};
}

QString ZahlenfolgeZugang::textBeforeOffset(int offset, QAccessible::TextBoundaryType art,
                                            int* anfang, int* ende) const
{
    return stueckVor(art, offset, anfang, ende);
}

QString ZahlenfolgeZugang::textAtOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                                        int* ende) const
{
    return stueckBei(art, offset, anfang, ende);
}

QString ZahlenfolgeZugang::textAfterOffset(int offset, QAccessible::TextBoundaryType art,
                                           int* anfang, int* ende) const
{
    return stueckNach(art, offset, anfang, ende);
}

// A character, a field (the line break a word of its own), or the row shown; the caret
// at a row's end reads the row it is shown in.
Textstuecke::Spanne ZahlenfolgeZugang::stueck(QAccessible::TextBoundaryType art, int stelle) const
{
    const ZahlenfolgeAnzeige* z = anzeige();
    const int64_t zeile = z->laenge();
    if (art == QAccessible::CharBoundary)
        return {stelle, stelle + 1};
    if (art == QAccessible::WordBoundary) {
        if (stelle >= zeile)
            return {stelle, stelle + 1};
        // Whole division gives the field's number: with Breite 3, offset 7 is in field 2, which
        // spans 6 to 9. Breite must not be 0 here.
        const int64_t feld = stelle / z->Breite;
        return {eng(feld * z->Breite), eng((feld + 1) * z->Breite)};
    }
    const borkan::Reihen reihen = z->reihen();
    // At a seam one offset is both the end of a row and the start of the next; for the caret the
    // widget knows which of them it is shown in, for other offsets the row starting there is
    // taken.
    const int64_t reihe =
        stelle == z->Cursor ? z->cursorReihe() : reihen.reiheBei(std::min<int64_t>(stelle, zeile));
    const int64_t anfang = reihen.anfang(reihe);
    const bool letzte = reihe == reihen.anzahl() - 1;
    // The last row takes the line break with it: starting at 20 with 5 characters it spans 20 to
    // 26, while a full row before it, 10 to 20, ends without one.
    return {eng(anfang), eng(anfang + reihen.reihenLaenge(reihe) + (letzte ? 1 : 0))};
}

std::pair<int, int> ZahlenfolgeZugang::bereich() const
{
    const ZahlenfolgeAnzeige* z = anzeige();
    const int64_t von = std::min(z->Anker, z->Cursor);
    // The caret may stand before the anchor, so the two are put in order first. With anchor 10,
    // caret 0 and the line break marked, the range is 0 to 11.
    const int64_t bis = std::max(z->Anker, z->Cursor) + (z->MitUmbruch ? 1 : 0);
    return {eng(von), eng(bis)};
}

QString ZahlenfolgeZugang::gemeldeterText() const
{
    // Bounded, so that an event does not carry the whole of a long sequence.
    return text(0, std::min(characterCount(), zugang::Meldegrenze));
}

void ZahlenfolgeZugang::aenderungMelden(const QString& vorher)
{
    const QString jetzt = gemeldeterText();
    if (!vorher.isEmpty() || !jetzt.isEmpty()) {
        // Old and new text both start at offset 0, so `vorher` has to be the beginning of the old
        // text.
        QAccessibleTextUpdateEvent e(anzeige(), 0, vorher, jetzt);
        QAccessible::updateAccessibility(&e);
    }
    // The caret, even where it stays at 0: where a reader reads on.
    GemeldeterCursor = -1;
    // eng() never gives -1, so the caret cannot match the one last told and its event goes out.
    markierungMelden();
}

void ZahlenfolgeZugang::markierungMelden()
{
    const int cursor = cursorPosition();
    // Without a selection the pair is 0 and 0 and not the caret twice; otherwise a caret moving
    // from 5 to 6 would look like a changed selection.
    const std::pair<int, int> auswahl = selectionCount() ? bereich() : std::pair<int, int>{0, 0};
    if (auswahl != GemeldeteAuswahl) {
        // Stored before the event goes out, so that a call coming back in while it is handled does
        // not tell the same again.
        GemeldeteAuswahl = auswahl;
        QAccessibleTextSelectionEvent e(anzeige(), auswahl.first, auswahl.second);
        // By itself the event takes the selection's end for the caret, which does not hold where
        // the caret stands at the start.
        e.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&e);
    }
    if (cursor != GemeldeterCursor) {
        GemeldeterCursor = cursor;
        QAccessibleTextCursorEvent e(anzeige(), cursor);
        QAccessible::updateAccessibility(&e);
    }
}
