#pragma once
#include "analyse/Textsicht.h"

#include <algorithm>
#include <cstdint>
#include <optional>

// What analyse_bench measured, for what the program tells a user about a key word's length:
// from how many alphabet characters of German prose the statistics never saw every case of a
// key length was solved, and every longer text too (bench/README.md, "every case solved
// from"; random key words, ten cases a cell). Figures of a measurement, not tuning numbers:
// they change only with a new run of the benchmark.
namespace analyse {

struct Messpunkt {
    int32_t laenge; // this key length and the shorter ones down to the previous point's
    // alphabet characters needed under each Lesart: the text in capitals, the capitals of a
    // text as people write it (counted in capitals), the 104 characters
    int32_t grossbuchstaben, gemischt, erweitert;
};

// clang-format off
inline constexpr Messpunkt Gemessen[] = {
    {12,  100,  50, 100},
    {20,   50,  50, 100},
    {30,  100, 100, 150},
    {40,  100, 150, 100},
    {60,  200, 200, 200},
    {80,  300, 300, 300},
    {100, 800, 300, 300},
};
// clang-format on

inline constexpr int32_t LaengsteGemessen = 100;

inline constexpr int32_t GemessenFuer(const Messpunkt& p, Lesart lesart)
{
    return lesart == Lesart::Grossbuchstaben ? p.grossbuchstaben
           : lesart == Lesart::Gemischt      ? p.gemischt
                                             : p.erweitert;
}

// The alphabet characters from which a key of `laenge` was found in every case; nothing
// beyond LaengsteGemessen. A length between two points takes the larger figures up to the
// next one: a longer key never needs less text, and cells that say otherwise (Erweitert,
// 40 before 30) differ by chance.
inline constexpr std::optional<int64_t> ZeichenNoetig(Lesart lesart, int32_t laenge)
{
    int32_t noetig = 0;
    for (const Messpunkt& p : Gemessen) {
        noetig = std::max(noetig, GemessenFuer(p, lesart));
        if (laenge <= p.laenge)
            return noetig;
    }
    return std::nullopt;
}

} // namespace analyse
