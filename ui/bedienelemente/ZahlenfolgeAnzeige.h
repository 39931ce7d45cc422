#pragma once
#include "core/Reihen.h"
#include "core/Zahlenfolge.h"

#include <QAbstractScrollArea>
#include <QString>

#include <cstdint>
#include <utility>

class QMenu;

// The number row area: a read-only text area holding one display line of a key number
// row. It shows that line in rows of as many whole fields as fit into its width with its
// font, so that the fields line up in columns, and builds only the rows it paints: a
// row of ninety million characters costs no more to show than one of ninety.
// Selectable by mouse and keyboard, copyable, scrollable.
class ZahlenfolgeAnzeige : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ZahlenfolgeAnzeige(QWidget* parent = nullptr);

    // Holds the display line of entries 1 to n of `folge`, followed by a line break.
    void zeigen(borkan::Zahlenfolge folge, int32_t n);
    void clear();

    // The text the area holds: the display line and its line break, or nothing.
    QString text() const;
    bool istLeer() const { return N == 0; }

    // The rows as shown: each but the last holds felderProReihe() fields.
    int64_t reihenAnzahl() const;
    QString reihe(int64_t index) const;
    int32_t felderProReihe() const { return Felder; }
    // Where the rows' text starts inside the viewport, and the width one character takes.
    static constexpr int Rand = 4;
    qreal zeichenBreite() const { return ZeichenBreite; }

    // Ctrl+A marks the line break too, as in the other areas, so that copying takes it.
    QString selectedText() const;
    void selectAll();
    void copy() const;
    // Marks from `anker` to `cursor`, character offsets into the text.
    void markieren(int64_t anker, int64_t cursor);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;

private:
    friend class ZahlenfolgeZugang; // what a screen reader reads of it

    // The X11 PRIMARY selection holds what is marked, for a middle-click paste.
    void auswahlAnbieten() const;
    int64_t laenge() const { return int64_t{N} * Breite; }
    int64_t reihenZeichen() const { return int64_t{Felder} * Breite; }
    // The display line in the rows shown; only while the area holds a line.
    borkan::Reihen reihen() const { return {laenge(), reihenZeichen()}; }
    int reihenHoehe() const;
    int sichtbareReihen() const;
    // Characters `von` to `bis` - 1 of the display line.
    std::string ausschnitt(int64_t von, int64_t bis) const;
    // Where a click at `punkt` puts the caret, and whether it stands at the end of its row
    // rather than at the start of the next.
    std::pair<int64_t, bool> positionBei(const QPoint& punkt) const;
    // The row the caret is shown in.
    int64_t cursorReihe() const;
    void setzeCursor(int64_t position, bool markieren, bool amReihenende = false);
    void cursorZeigen();
    void umbrechen();

    borkan::Zahlenfolge Folge;
    int32_t N = 0;
    int32_t Breite = 1;
    int32_t Felder = 1;
    qreal ZeichenBreite = 1;
    // Selection from Anker to Cursor, character offsets into the display line.
    int64_t Anker = 0;
    int64_t Cursor = 0;
    bool MitUmbruch = false; // everything marked, the final line break included
    // Where a row ends the next begins at the same offset: End and a click past a row's
    // end keep the caret at the end of the earlier row, as any text area does.
    bool AmReihenende = false;
};
