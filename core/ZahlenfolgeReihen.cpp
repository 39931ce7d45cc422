/*
 * Cuts the number row into display rows by arithmetic on field counts alone; only the row asked
 * for is formatted, by ZahlenfolgeFelder.
 */
#include "core/ZahlenfolgeReihen.h"

#include "core/Fehler.h"
#include "core/Reihen.h"

#include <algorithm>

namespace borkan {

int32_t FelderProReihe(int64_t zeichen, int32_t feldBreite)
{
    if (feldBreite < 1)
        throw Bereichsfehler();
    // Clamped in 64 bits before the narrowing cast: 50 characters at width 4 give 12, while 3, 0
    // or a negative count give 1.
    return static_cast<int32_t>(std::clamp<int64_t>(zeichen / feldBreite, 1, INT32_MAX));
}

int64_t ZahlenfolgeReihenAnzahl(int32_t n, int32_t felderProReihe)
{
    if (n < 0 || felderProReihe < 1)
        throw Bereichsfehler();
    return n == 0 ? 0 : Reihen(n, felderProReihe).anzahl();
}

std::string ZahlenfolgeReihe(const Zahlenfolge& zahlenfolge, int32_t n, int32_t felderProReihe,
                             int64_t index)
{
    // The count also rejects a bad n or felderProReihe, and for n = 0 no index passes.
    if (index < 0 || index >= ZahlenfolgeReihenAnzahl(n, felderProReihe))
        throw Bereichsfehler();
    const Reihen reihen(n, felderProReihe);
    // Row starts count from 0, fields from 1.
    return ZahlenfolgeFelder(zahlenfolge, n, static_cast<int32_t>(reihen.anfang(index) + 1),
                             static_cast<int32_t>(reihen.reihenLaenge(index)));
}

} // namespace borkan
