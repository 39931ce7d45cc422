/*
 * Shows a sequence of numbers as one long line of equally wide fields, wrapped into rows that fit
 * the viewport, with a caret, a selection, copying and a context menu. The numbers stay in Folge
 * and characters are made on demand for the rows being painted or the range being copied. Caret
 * and selection are character offsets into the unwrapped line, so a new width or font changes the
 * rows but not what is selected. Key and mouse handlers work out a target offset and pass it to
 * setzeCursor(), which clamps it, scrolls it into view and repaints. Whatever changes Breite, N,
 * the font or the viewport size must be followed by umbrechen(), since painting and hit testing
 * rely on the Felder and ZeichenBreite it computes.
 */
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"

#include "core/Fehler.h"
#include "core/ZahlenfolgeReihen.h"
#include "ui/zugang/Zugang.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// How far a key moves the caret. Feld goes to a field border, Reihenrand to the start or end of
// the caret's row, and Ende to the start or end of the whole line.
enum class Schritt {
    Zeichen,
    Feld,
    Reihe,
    Seite,
    Reihenrand,
    Ende,
};

// One key binding. richtung is 1 or -1 and is multiplied into the step; with markieren the anchor
// stays put, so the move extends the selection.
struct Bewegung {
    QKeySequence::StandardKey taste;
    Schritt schritt;
    int richtung;
    bool markieren;
};

// The usual text area keys, as the platform binds them.
const Bewegung Bewegungen[] = {
    {QKeySequence::MoveToNextChar, Schritt::Zeichen, 1, false},
    {QKeySequence::MoveToPreviousChar, Schritt::Zeichen, -1, false},
    {QKeySequence::SelectNextChar, Schritt::Zeichen, 1, true},
    {QKeySequence::SelectPreviousChar, Schritt::Zeichen, -1, true},
    {QKeySequence::MoveToNextWord, Schritt::Feld, 1, false},
    {QKeySequence::MoveToPreviousWord, Schritt::Feld, -1, false},
    {QKeySequence::SelectNextWord, Schritt::Feld, 1, true},
    {QKeySequence::SelectPreviousWord, Schritt::Feld, -1, true},
    {QKeySequence::MoveToNextLine, Schritt::Reihe, 1, false},
    {QKeySequence::MoveToPreviousLine, Schritt::Reihe, -1, false},
    {QKeySequence::SelectNextLine, Schritt::Reihe, 1, true},
    {QKeySequence::SelectPreviousLine, Schritt::Reihe, -1, true},
    {QKeySequence::MoveToNextPage, Schritt::Seite, 1, false},
    {QKeySequence::MoveToPreviousPage, Schritt::Seite, -1, false},
    {QKeySequence::SelectNextPage, Schritt::Seite, 1, true},
    {QKeySequence::SelectPreviousPage, Schritt::Seite, -1, true},
    {QKeySequence::MoveToEndOfLine, Schritt::Reihenrand, 1, false},
    {QKeySequence::MoveToStartOfLine, Schritt::Reihenrand, -1, false},
    {QKeySequence::SelectEndOfLine, Schritt::Reihenrand, 1, true},
    {QKeySequence::SelectStartOfLine, Schritt::Reihenrand, -1, true},
    {QKeySequence::MoveToEndOfDocument, Schritt::Ende, 1, false},
    {QKeySequence::MoveToStartOfDocument, Schritt::Ende, -1, false},
    {QKeySequence::SelectEndOfDocument, Schritt::Ende, 1, true},
    {QKeySequence::SelectStartOfDocument, Schritt::Ende, -1, true},
};

} // namespace

ZahlenfolgeAnzeige::ZahlenfolgeAnzeige(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Rows are cut to the viewport's width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    umbrechen();
}

// Takes over the sequence and shows its first n fields, with caret and scroll bar back at the
// start.
void ZahlenfolgeAnzeige::zeigen(borkan::Zahlenfolge folge, int32_t n)
{
    // Element n itself must exist, so a sequence of n elements is refused. The check precedes
    // every assignment, so a throw leaves the display as it was.
    if (n < 0 || static_cast<std::size_t>(n) >= folge.size())
        throw borkan::Bereichsfehler();
    // The state has to be captured before the members change, because the notification at the end
    // gets it for comparison.
    const QString vorher = zugang::zahlenfolgeStand(this);
    Folge = std::move(folge);
    N = n;
    Breite = borkan::FeldBreite(n);
    Anker = Cursor = 0;
    MitUmbruch = false;
    AmReihenende = false;
    umbrechen();
    // Comes after umbrechen(), which tries to keep the old scroll position.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    zugang::zahlenfolgeGeaendert(this, vorher);
}

void ZahlenfolgeAnzeige::clear()
{
    const QString vorher = zugang::zahlenfolgeStand(this);
    Folge = {};
    N = 0;
    Breite = 1;
    Anker = Cursor = 0;
    MitUmbruch = false;
    AmReihenende = false;
    umbrechen();
    viewport()->update();
    zugang::zahlenfolgeGeaendert(this, vorher);
}

// The whole line with its final line break, or an empty string when no field is shown.
QString ZahlenfolgeAnzeige::text() const
{
    if (N == 0)
        return {};
    return QString::fromLatin1(borkan::ZahlenfolgeZeile(Folge, N)) + QLatin1Char('\n');
}

int64_t ZahlenfolgeAnzeige::reihenAnzahl() const
{
    return borkan::ZahlenfolgeReihenAnzahl(N, Felder);
}

QString ZahlenfolgeAnzeige::reihe(int64_t index) const
{
    return QString::fromLatin1(borkan::ZahlenfolgeReihe(Folge, N, Felder, index));
}

// Characters von up to but not including bis, built from no more fields than the range touches.
// With Breite 3, von 4 and bis 8, it fetches the two fields at indices 1 and 2 (offsets 3 to 8)
// and cuts four characters starting at position 1.
std::string ZahlenfolgeAnzeige::ausschnitt(int64_t von, int64_t bis) const
{
    if (von >= bis)
        return {};
    const int64_t erstes = von / Breite;
    const int64_t letztes = (bis - 1) / Breite;
    // ZahlenfolgeFelder() is given a field number counted from 1, while erstes counts from 0.
    const std::string felder = borkan::ZahlenfolgeFelder(
        Folge, N, static_cast<int32_t>(erstes + 1), static_cast<int32_t>(letztes - erstes + 1));
    return felder.substr(static_cast<std::size_t>(von - erstes * Breite),
                         static_cast<std::size_t>(bis - von));
}

QString ZahlenfolgeAnzeige::selectedText() const
{
    QString t = QString::fromLatin1(ausschnitt(std::min(Anker, Cursor), std::max(Anker, Cursor)));
    // The final line break has no offset of its own within laenge(), so this flag alone records
    // that it is selected.
    if (MitUmbruch)
        t += QLatin1Char('\n');
    return t;
}

// Selects everything including the final line break, so that copying gives the same as text(). The
// view does not scroll to the caret here, unlike in markieren().
void ZahlenfolgeAnzeige::selectAll()
{
    Anker = 0;
    Cursor = laenge();
    MitUmbruch = N > 0;
    AmReihenende = false;
    viewport()->update();
    zugang::zahlenfolgeMarkiert(this);
    auswahlAnbieten();
}

void ZahlenfolgeAnzeige::markieren(int64_t anker, int64_t cursor)
{
    // The offset after the line break stands for everything.
    const int64_t ende = laenge();
    // Must look at the offsets before they are clamped. With a length of 12, a cursor of 13 sets
    // the flag and is then stored as 12.
    MitUmbruch = N > 0 && std::max(anker, cursor) > ende;
    Anker = std::clamp<int64_t>(anker, 0, ende);
    Cursor = std::clamp<int64_t>(cursor, 0, ende);
    AmReihenende = false;
    cursorZeigen();
    viewport()->update();
    zugang::zahlenfolgeMarkiert(this);
    auswahlAnbieten();
}

// Offers the selection for middle-click pasting on platforms that have such a clipboard. An empty
// selection leaves its contents alone.
void ZahlenfolgeAnzeige::auswahlAnbieten() const
{
    QClipboard* ablage = QGuiApplication::clipboard();
    if (Anker != Cursor && ablage->supportsSelection())
        ablage->setText(selectedText(), QClipboard::Selection);
}

void ZahlenfolgeAnzeige::copy() const
{
    if (Anker != Cursor)
        QGuiApplication::clipboard()->setText(selectedText());
}

int ZahlenfolgeAnzeige::reihenHoehe() const
{
    return std::max(1, QFontMetrics(font()).lineSpacing());
}

// Counts whole rows and is at least 1, so that page steps and scrolling still advance in a very
// low viewport.
int ZahlenfolgeAnzeige::sichtbareReihen() const
{
    return std::max(1, (viewport()->height() - Rand) / reihenHoehe());
}

// The widest character a field can hold sets the column pitch, so that a face whose
// space is narrower than its digits still lines the fields up and stays inside.
void ZahlenfolgeAnzeige::umbrechen()
{
    const QFontMetricsF masse(font());
    ZeichenBreite = masse.horizontalAdvance(QLatin1Char(' '));
    for (char c = '0'; c <= '9'; ++c)
        ZeichenBreite = std::max(ZeichenBreite, masse.horizontalAdvance(QLatin1Char(c)));
    // Keeps the divisions by ZeichenBreite valid even for a font that reports no width.
    ZeichenBreite = std::max<qreal>(ZeichenBreite, 1);

    // The offset of the top row, read while Felder still has its old value and before setRange()
    // can clamp the scroll bar. If row 10 of 60 characters was on top, offset 600 is kept, and
    // with rows of 100 characters row 6 comes to the top.
    const int64_t ersteZeichen = int64_t{verticalScrollBar()->value()} * reihenZeichen();
    const auto zeichen =
        static_cast<int64_t>(std::floor((viewport()->width() - 2 * Rand) / ZeichenBreite));
    Felder = borkan::FelderProReihe(zeichen, Breite);

    const int64_t anzahl = reihenAnzahl();
    QScrollBar* leiste = verticalScrollBar();
    // The last scroll position puts the last row at the bottom: 100 rows with 20 visible give a
    // range of 0 to 80.
    leiste->setRange(0, static_cast<int>(std::max<int64_t>(0, anzahl - sichtbareReihen())));
    leiste->setPageStep(sichtbareReihen());
    leiste->setSingleStep(1);
    leiste->setValue(static_cast<int>(ersteZeichen / reihenZeichen()));
}

void ZahlenfolgeAnzeige::resizeEvent(QResizeEvent* ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    umbrechen();
}

void ZahlenfolgeAnzeige::changeEvent(QEvent* ereignis)
{
    QAbstractScrollArea::changeEvent(ereignis);
    // A new font changes both the character width and the row height, so the rows have to be cut
    // again before repainting.
    if (ereignis->type() == QEvent::FontChange) {
        umbrechen();
        viewport()->update();
    }
}

void ZahlenfolgeAnzeige::paintEvent(QPaintEvent*)
{
    QPainter maler(viewport());
    maler.setFont(font());
    QPalette farben = palette();
    if (!hasFocus())
        farben.setCurrentColorGroup(QPalette::Inactive);
    const int hoehe = reihenHoehe();
    const int64_t erste = verticalScrollBar()->value();
    // One row more than fits whole, so that a row cut off by the lower edge is painted too.
    const int64_t letzte = std::min(reihenAnzahl(), erste + sichtbareReihen() + 1);
    const int64_t von = std::min(Anker, Cursor);
    const int64_t bis = std::max(Anker, Cursor);

    for (int64_t z = erste; z < letzte; ++z) {
        const QString text = reihe(z);
        const int64_t anfang = z * reihenZeichen();
        const qreal oben = Rand + static_cast<qreal>(z - erste) * hoehe;
        for (int i = 0; i < text.size(); ++i) {
            // The selection is half open: the character at bis is not highlighted.
            const bool markiert = anfang + i >= von && anfang + i < bis;
            const QRectF zelle(Rand + i * ZeichenBreite, oben, ZeichenBreite, hoehe);
            if (markiert)
                maler.fillRect(zelle, farben.brush(QPalette::Highlight));
            maler.setPen(farben.color(markiert ? QPalette::HighlightedText : QPalette::Text));
            // One cell per character: the columns hold in any face.
            maler.drawText(zelle, Qt::AlignHCenter | Qt::AlignTop, text.mid(i, 1));
        }
    }

    if (hasFocus() && N > 0) {
        const int64_t z = cursorReihe();
        // Measured from the row cursorReihe() picks. At a row's end the column equals the row's
        // length, which draws the caret behind its last character.
        const int64_t spalte = Cursor - reihen().anfang(z);
        if (z >= erste && z < letzte) {
            const qreal x = Rand + spalte * ZeichenBreite;
            const qreal oben = Rand + static_cast<qreal>(z - erste) * hoehe;
            maler.setPen(farben.color(QPalette::Text));
            maler.drawLine(QPointF(x, oben), QPointF(x, oben + hoehe - 1));
        }
    }
}

// The offset nearest to a point, and whether it means the end of the row clicked rather than the
// start of the next. Points outside the text are clamped to the nearest row and column.
std::pair<int64_t, bool> ZahlenfolgeAnzeige::positionBei(const QPoint& punkt) const
{
    if (N == 0)
        return {0, false};
    const int64_t z = std::clamp<int64_t>(
        verticalScrollBar()->value() + (punkt.y() - Rand) / reihenHoehe(), 0, reihenAnzahl() - 1);
    // Rounds to the nearest gap between characters: 2.6 cells from the margin gives column 3, 2.4
    // gives column 2.
    const auto spalte = static_cast<int64_t>(std::lround((punkt.x() - Rand) / ZeichenBreite));
    const int64_t anfang = reihen().anfang(z);
    const int64_t ende = anfang + reihen().reihenLaenge(z);
    const int64_t stelle = std::clamp(anfang + spalte, anfang, ende);
    // At the end of the whole line there is no next row to confuse it with, so the flag stays
    // false.
    return {stelle, stelle == ende && ende < laenge()};
}

// An offset on a row border is both the end of one row and the start of the next. With rows of 30
// characters, offset 30 is in row 0 if AmReihenende is set and in row 1 otherwise. The border is
// checked again here because umbrechen() can move the borders without touching the flag.
int64_t ZahlenfolgeAnzeige::cursorReihe() const
{
    const int64_t z = reihen().reiheBei(Cursor);
    return AmReihenende && z > 0 && Cursor == reihen().anfang(z) ? z - 1 : z;
}

// Moves the caret to a clamped offset; without markieren the anchor follows and the selection
// vanishes. It does not offer the selection to the clipboard, which is left to the callers.
void ZahlenfolgeAnzeige::setzeCursor(int64_t position, bool markieren, bool amReihenende)
{
    Cursor = std::clamp<int64_t>(position, 0, laenge());
    if (!markieren)
        Anker = Cursor;
    // Any caret move drops the final line break from the selection.
    MitUmbruch = false;
    // The request for a row's end is kept just where it makes a difference, on a border between
    // two rows.
    AmReihenende = amReihenende && N > 0 && Cursor > 0 && Cursor < laenge()
                   && Cursor == reihen().anfang(reihen().reiheBei(Cursor));
    cursorZeigen();
    viewport()->update();
    zugang::zahlenfolgeMarkiert(this);
}

// Scrolls by the least amount that brings the caret's row into view.
void ZahlenfolgeAnzeige::cursorZeigen()
{
    if (N == 0)
        return;
    const int64_t z = cursorReihe();
    QScrollBar* leiste = verticalScrollBar();
    if (z < leiste->value())
        leiste->setValue(static_cast<int>(z));
    else if (z >= leiste->value() + sichtbareReihen())
        leiste->setValue(static_cast<int>(z - sichtbareReihen() + 1));
}

// The first matching binding computes a target offset and ends the search; keys without a binding
// go to the base class.
void ZahlenfolgeAnzeige::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    if (ereignis == QKeySequence::Copy) {
        copy();
        return;
    }
    const int64_t spalten = reihenZeichen();
    for (const Bewegung& b : Bewegungen) {
        if (!ereignis->matches(b.taste))
            continue;
        int64_t ziel = Cursor;
        // Up, down and End keep the caret at a row's end; every other move leaves it.
        bool amEnde = false;
        switch (b.schritt) {
        case Schritt::Zeichen: ziel += b.richtung; break;
        case Schritt::Feld:
            // Forward goes to the next field start, backward to the start of this field or, if
            // already there, of the one before. With Breite 4, offset 5 goes to 8 or 4, and offset
            // 4 goes to 8 or 0.
            ziel = b.richtung > 0 ? (Cursor / Breite + 1) * Breite
                                  : std::max<int64_t>(0, (Cursor - 1) / Breite) * Breite;
            break;
        case Schritt::Reihe:
            ziel += b.richtung * spalten;
            amEnde = AmReihenende;
            break;
        case Schritt::Seite:
            ziel += b.richtung * spalten * sichtbareReihen();
            amEnde = AmReihenende;
            // The view moves by the same number of rows as the caret, so the caret keeps its
            // height on the screen where the range allows. A target past either end is clamped by
            // setzeCursor().
            verticalScrollBar()->setValue(verticalScrollBar()->value()
                                          + b.richtung * sichtbareReihen());
            break;
        case Schritt::Reihenrand: {
            if (N == 0)
                break;
            const int64_t z = cursorReihe();
            ziel = reihen().anfang(z) + (b.richtung > 0 ? reihen().reihenLaenge(z) : 0);
            amEnde = b.richtung > 0;
            break;
        }
        case Schritt::Ende: ziel = b.richtung > 0 ? laenge() : 0; break;
        }
        // A line move past either end stops there, as in any text area; into a shorter
        // last row it goes to that row's end.
        if (b.schritt == Schritt::Reihe && N > 0) {
            // With rows of 30 characters and a length of 75, Down from 50 aims at 80 and lands on
            // 75, while Down from 65, already in the last row, stays at 65.
            const bool letzte = cursorReihe() == reihenAnzahl() - 1;
            if (ziel < 0 || (ziel > laenge() && letzte))
                ziel = Cursor;
            else if (ziel > laenge())
                ziel = laenge();
        }
        setzeCursor(ziel, b.markieren, amEnde);
        if (b.markieren)
            auswahlAnbieten();
        return;
    }
    QAbstractScrollArea::keyPressEvent(ereignis);
}

void ZahlenfolgeAnzeige::mousePressEvent(QMouseEvent* ereignis)
{
    if (ereignis->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(ereignis);
    const auto [stelle, amEnde] = positionBei(ereignis->position().toPoint());
    // With Shift the old anchor is kept, so a click extends the selection.
    setzeCursor(stelle, ereignis->modifiers() & Qt::ShiftModifier, amEnde);
}

void ZahlenfolgeAnzeige::mouseMoveEvent(QMouseEvent* ereignis)
{
    if (ereignis->buttons() & Qt::LeftButton) {
        const auto [stelle, amEnde] = positionBei(ereignis->position().toPoint());
        setzeCursor(stelle, true, amEnde);
    }
}

// Offered once the drag ends, not at every step of it: a long row's text is large.
void ZahlenfolgeAnzeige::mouseReleaseEvent(QMouseEvent* ereignis)
{
    if (ereignis->button() == Qt::LeftButton)
        auswahlAnbieten();
    QAbstractScrollArea::mouseReleaseEvent(ereignis);
}

// A double click marks the field under the pointer.
void ZahlenfolgeAnzeige::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    if (ereignis->button() != Qt::LeftButton || N == 0)
        return QAbstractScrollArea::mouseDoubleClickEvent(ereignis);
    const QPoint punkt = ereignis->position().toPoint();
    // positionBei() rounds to the nearest gap, so the point is moved half a character left to get
    // the character under the pointer: 5.7 cells becomes 5.2 and gives 5 instead of 6.
    const int64_t links = positionBei(punkt - QPoint(static_cast<int>(ZeichenBreite / 2), 0)).first;
    // A click behind the last character yields the offset N * Breite, which would be field N; it
    // counts as the last field, N - 1.
    const int64_t feld = std::min<int64_t>(links / Breite, N - 1);
    // Set directly, because setzeCursor() leaves the anchor alone when it marks.
    Anker = feld * Breite;
    setzeCursor(Anker + Breite, true);
    auswahlAnbieten();
}

// The same two entries, in the same words, as the other areas' read-only menu.
void ZahlenfolgeAnzeige::contextMenuEvent(QContextMenuEvent* ereignis)
{
    // exec() returns once the menu is closed, so the menu can live on the stack.
    QMenu menue(this);
    QAction* kopieren = menue.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                        this, &ZahlenfolgeAnzeige::copy);
    kopieren->setEnabled(Anker != Cursor);
    menue.addSeparator();
    menue
        .addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                   &ZahlenfolgeAnzeige::selectAll)
        ->setEnabled(N > 0);
    menue.exec(ereignis->globalPos());
}

void ZahlenfolgeAnzeige::focusInEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusInEvent(ereignis);
    // The caret is drawn and the active selection colours are used with focus only, so gaining it
    // needs a repaint.
    viewport()->update();
}

void ZahlenfolgeAnzeige::focusOutEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusOutEvent(ereignis);
    // Removes the caret and switches the selection to its inactive colours.
    viewport()->update();
}
