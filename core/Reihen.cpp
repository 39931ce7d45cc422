#include "core/Reihen.h"

#include "core/Fehler.h"

#include <algorithm>

namespace borkan {

Reihen::Reihen(int64_t laenge, int64_t proReihe) : Laenge(laenge), ProReihe(proReihe)
{
    if (laenge < 0 || proReihe < 1)
        throw Bereichsfehler();
}

int64_t Reihen::anzahl() const
{
    return std::max<int64_t>(1, (Laenge + ProReihe - 1) / ProReihe);
}

int64_t Reihen::anfang(int64_t reihe) const
{
    if (reihe < 0 || reihe >= anzahl())
        throw Bereichsfehler();
    return reihe * ProReihe;
}

int64_t Reihen::reihenLaenge(int64_t reihe) const
{
    return std::min(ProReihe, Laenge - anfang(reihe));
}

int64_t Reihen::reiheBei(int64_t stelle) const
{
    if (stelle < 0 || stelle > Laenge)
        throw Bereichsfehler();
    return std::min(stelle / ProReihe, anzahl() - 1);
}

} // namespace borkan
