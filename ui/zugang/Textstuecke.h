#pragma once
#include <QAccessible>
#include <QString>

// What a screen reader asks of a text: the character, word, row (line), sentence or
// paragraph at, before or after an offset. Qt's own answer runs a boundary finder over the
// whole text, which takes minutes on a number row of ninety million characters; a text
// that knows its units answers from the unit alone.
//
// A unit never reaches beyond the row it stands in, so no answer is longer than a row:
// a sentence, paragraph or the whole text (no boundary) is the row, and a word longer
// than its row is cut at the row's ends.
class Textstuecke {
public:
    struct Spanne {
        int von;
        int bis;
    };

    virtual ~Textstuecke() = default;

    // Characters the text has.
    virtual int stueckLaenge() const = 0;
    // The unit of kind `art` that holds offset `stelle`, 0 <= stelle < stueckLaenge().
    virtual Spanne stueck(QAccessible::TextBoundaryType art, int stelle) const = 0;
    virtual QString stueckText(Spanne s) const = 0;

    QString stueckBei(QAccessible::TextBoundaryType art, int stelle, int* von, int* bis) const;
    QString stueckVor(QAccessible::TextBoundaryType art, int stelle, int* von, int* bis) const;
    QString stueckNach(QAccessible::TextBoundaryType art, int stelle, int* von, int* bis) const;
};
