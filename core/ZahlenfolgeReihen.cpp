#include "core/ZahlenfolgeReihen.h"

#include "core/Fehler.h"
#include "core/Reihen.h"

#include <algorithm>

namespace borkan {

int32_t FelderProZeile(int64_t zeichen, int32_t feldBreite)
{
    if (feldBreite < 1)
        throw Bereichsfehler();
    return static_cast<int32_t>(std::clamp<int64_t>(zeichen / feldBreite, 1, INT32_MAX));
}

int64_t AnzeigeZeilenAnzahl(int32_t n, int32_t felderProZeile)
{
    if (n < 0 || felderProZeile < 1)
        throw Bereichsfehler();
    return n == 0 ? 0 : ZeilenInReihen(n, felderProZeile).reihen();
}

std::string AnzeigeZeile(const Zahlenfolge& zahlenfolge, int32_t n, int32_t felderProZeile,
                         int64_t index)
{
    if (index < 0 || index >= AnzeigeZeilenAnzahl(n, felderProZeile))
        throw Bereichsfehler();
    const ZeilenInReihen reihen(n, felderProZeile);
    return ZahlenfolgeFelder(zahlenfolge, n, static_cast<int32_t>(reihen.anfang(index) + 1),
                             static_cast<int32_t>(reihen.reihenLaenge(index)));
}

} // namespace borkan
