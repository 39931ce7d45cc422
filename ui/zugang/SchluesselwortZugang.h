#pragma once
#include "ui/zugang/Textstuecke.h"

#include <QAccessibleWidget>

#include <vector>

class QAccessibleEvent;
class Schluesselwortbereich;
class QTextBlock;

// The key word area for a screen reader: its text is the key word as it is, a line break
// only where the text has one, while a line is a row as shown. The area holds a long line
// as one block per row (ui/bedienelemente/Reihen.h); offsets here count the text's
// characters and are mapped to the document's positions through the rows' starts, found
// once for each revision of the document and only where rows continue a line.
class SchluesselwortZugang : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface,
                             private Textstuecke {
public:
    explicit SchluesselwortZugang(Schluesselwortbereich* bereich);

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

    void deleteText(int anfang, int ende) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int anfang, int ende, const QString& text) override;

    // Qt's events of the area count the document's positions, rows included: the same
    // event in the text's offsets, its texts bounded as zugang::Meldegrenze says, or none
    // where only rows moved. Owned by the caller.
    QAccessibleEvent* umrechnen(QAccessibleEvent* ereignis);

private:
    Schluesselwortbereich* bereich() const;
    // Where each block starts in the text, and the text's length.
    struct Karte {
        int revision = -1;
        std::vector<int> anfang;
        int laenge = 0;
    };
    const Karte& karte() const;
    bool mitReihen() const;
    int stelleVon(int position) const;
    int positionVon(int stelle) const;
    int laengeVon(const QTextBlock& b) const;

    int stueckLaenge() const override { return characterCount(); }
    Spanne stueck(QAccessible::TextBoundaryType art, int stelle) const override;
    QString stueckText(Spanne s) const override { return text(s.von, s.bis); }

    mutable Karte Reihen;
    int BekannteLaenge = -1; // the length when the last event was told
};
