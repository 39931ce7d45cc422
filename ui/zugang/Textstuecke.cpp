/*
 * Finds the unit at, before or after an offset with the derived class's stueck() alone, stepping
 * over the edge of the current unit to reach a neighbour. stueck() takes only offsets of existing
 * characters, so an empty text is answered before it is asked.
 */
#include "ui/zugang/Textstuecke.h"

#include <algorithm>

QString Textstuecke::stueckBei(QAccessible::TextBoundaryType art, int stelle, int* von,
                               int* bis) const
{
    const int n = stueckLaenge();
    if (n == 0) {
        *von = *bis = 0;
        return {};
    }
    const Spanne s = stueck(art, std::clamp(stelle, 0, n - 1));
    *von = s.von;
    *bis = s.bis;
    return stueckText(s);
}

QString Textstuecke::stueckVor(QAccessible::TextBoundaryType art, int stelle, int* von,
                               int* bis) const
{
    const int n = stueckLaenge();
    if (n == 0) {
        *von = *bis = 0;
        return {};
    }
    // The end of the text stands in its last unit.
    const int anfang = stueck(art, std::clamp(stelle, 0, n - 1)).von;
    if (anfang == 0) {
        *von = *bis = 0;
        return {};
    }
    // The character before the current unit belongs to the previous one: from a unit 5 to 8,
    // offset 4 is looked up.
    const Spanne s = stueck(art, anfang - 1);
    *von = s.von;
    *bis = s.bis;
    return stueckText(s);
}

QString Textstuecke::stueckNach(QAccessible::TextBoundaryType art, int stelle, int* von,
                                int* bis) const
{
    const int n = stueckLaenge();
    stelle = std::clamp(stelle, 0, n);
    const int ende = stelle < n ? stueck(art, stelle).bis : n;
    // Nothing follows the last unit; an empty text ends here too, with n = 0.
    if (ende >= n) {
        *von = *bis = n;
        return {};
    }
    const Spanne s = stueck(art, ende);
    *von = s.von;
    *bis = s.bis;
    return stueckText(s);
}
