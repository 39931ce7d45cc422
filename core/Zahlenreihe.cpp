#include "core/Zahlenreihe.h"

#include "core/Fehler.h"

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
    return (int64_t{n} + felderProZeile - 1) / felderProZeile;
}

std::string AnzeigeZeile(const Zahlenfolge& zahlenfolge, int32_t n, int32_t felderProZeile,
                         int64_t index)
{
    if (index < 0 || index >= AnzeigeZeilenAnzahl(n, felderProZeile))
        throw Bereichsfehler();
    const int64_t erstes = index * felderProZeile + 1;
    const int64_t anzahl = std::min<int64_t>(felderProZeile, n - erstes + 1);
    return ZahlenfolgeFelder(zahlenfolge, n, static_cast<int32_t>(erstes),
                             static_cast<int32_t>(anzahl));
}

} // namespace borkan
