#include "core/Zahlenfolge.h"

#include "core/Fehler.h"

#include <array>

namespace borkan {

// Equivalent to finding each alphabet character's occurrences in turn and numbering them,
// but linear: a counting sort over the 256 byte values.
Zahlenfolge ZahlenfolgeBilden(std::string_view schluesselwort, std::string_view alphabet,
                              int32_t alphabetLaenge)
{
    if (alphabetLaenge < 0 || static_cast<std::size_t>(alphabetLaenge) > alphabet.size())
        throw Bereichsfehler();

    std::array<int64_t, 256> anzahl{};
    for (const char c : schluesselwort)
        ++anzahl[static_cast<unsigned char>(c)];

    // Numbers given before the first occurrence of each ranked character; -1: not ranked.
    std::array<int64_t, 256> naechste;
    naechste.fill(-1);
    int64_t vergeben = 0;
    for (int32_t i = 0; i < alphabetLaenge; ++i) {
        const auto c = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i)]);
        if (naechste[c] >= 0)
            continue; // a repeated alphabet character finds nothing left to number
        naechste[c] = vergeben;
        vergeben += anzahl[c];
    }

    Zahlenfolge folge(schluesselwort.size() + 1, 0);
    for (std::size_t j = 0; j < schluesselwort.size(); ++j) {
        auto& n = naechste[static_cast<unsigned char>(schluesselwort[j])];
        if (n >= 0)
            folge[j + 1] = static_cast<int32_t>(++n);
    }
    return folge;
}

int32_t FeldBreite(int32_t n)
{
    return static_cast<int32_t>(std::to_string(n).size()) + 1;
}

std::string ZahlenfolgeFelder(const Zahlenfolge& zahlenfolge, int32_t n, int32_t erstes,
                              int32_t anzahl)
{
    if (n < 0 || static_cast<std::size_t>(n) >= zahlenfolge.size() || erstes < 1 || anzahl < 0
        || anzahl > n - erstes + 1)
        throw Bereichsfehler();
    const auto breite = static_cast<std::size_t>(FeldBreite(n));
    std::string felder;
    felder.reserve(static_cast<std::size_t>(anzahl) * breite);
    for (int32_t j = erstes; j < erstes + anzahl; ++j) {
        const std::string zahl = std::to_string(zahlenfolge[static_cast<std::size_t>(j)]);
        felder.append(breite - zahl.size(), ' ');
        felder += zahl;
    }
    return felder;
}

std::string ZahlenfolgeZeile(const Zahlenfolge& zahlenfolge, int32_t n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= zahlenfolge.size())
        throw Bereichsfehler();
    return n == 0 ? std::string() : ZahlenfolgeFelder(zahlenfolge, n, 1, n);
}

} // namespace borkan
