#pragma once
#include "ui/zugang/Textstuecke.h"

#include <QAccessibleWidget>

class ZahlenfolgeAnzeige;

// The number row area for a screen reader: a read-only text of the display line and its
// line break, with caret and selection as the area has them. A word is a field, a line a
// row as shown; every answer is built from its unit alone, so it takes as long for a row
// of ninety million characters as for one of ninety. Offsets beyond the int range that
// accessibility counts in are cut at its end.
class ZahlenfolgeZugang : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          private Textstuecke {
public:
    explicit ZahlenfolgeZugang(ZahlenfolgeAnzeige* z);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int index, int* anfang, int* ende) const override;
    int selectionCount() const override;
    void addSelection(int anfang, int ende) override;
    void removeSelection(int index) override;
    void setSelection(int index, int anfang, int ende) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int anfang, int ende) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& punkt) const override;
    void scrollToSubstring(int anfang, int ende) override;
    QString attributes(int offset, int* anfang, int* ende) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                             int* ende) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                         int* ende) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                            int* ende) const override;

    // What a change tells of the text: its start, at most zugang::Meldegrenze characters,
    // the whole text (its line break included) where that is all.
    QString gemeldeterText() const;
    // Tells a listening reader that the text changed from `vorher` (what gemeldeterText()
    // gave before): as Qt's areas tell it, the old text removed and the new inserted at
    // offset 0, each bounded as gemeldeterText() is; then where the caret stands.
    void aenderungMelden(const QString& vorher);
    // Tells a listening reader where caret and selection are now, each only when moved.
    void markierungMelden();

private:
    ZahlenfolgeAnzeige* anzeige() const;
    std::pair<int, int> bereich() const;

    int stueckLaenge() const override { return characterCount(); }
    Spanne stueck(QAccessible::TextBoundaryType art, int stelle) const override;
    QString stueckText(Spanne s) const override { return text(s.von, s.bis); }

    int GemeldeterCursor = -1;
    std::pair<int, int> GemeldeteAuswahl{0, 0};
};
