#pragma once
#include <cstdint>

// One line of `laenge` characters shown in rows of `proReihe` characters, the last row
// holding the rest: what a wrapping area shows of a line it cuts into rows itself (the
// key word area, the number row area, and the capacity rule that counts those rows).
// Rows and places count from 0; a place is a position between characters, 0 to laenge.
namespace borkan {

class Reihen {
public:
    // Throws Bereichsfehler for a negative length or rows of fewer than 1 character.
    Reihen(int64_t laenge, int64_t proReihe);

    int64_t laenge() const { return Laenge; }
    int64_t proReihe() const { return ProReihe; }

    // At least one: an empty line is shown as one empty row.
    int64_t anzahl() const;

    // Where row `reihe` starts in the line, and how many characters it holds. Throw
    // Bereichsfehler for a row outside 0 to anzahl() - 1.
    int64_t anfang(int64_t reihe) const;
    int64_t reihenLaenge(int64_t reihe) const;

    // The row a place is shown in: a place where a row ends and the next begins is the
    // next row's start, but the end of the line stays in the last row.
    int64_t reiheBei(int64_t stelle) const;

private:
    int64_t Laenge;
    int64_t ProReihe;
};

} // namespace borkan
