#include "core/Zahlenfolge.h"

#include "core/Fehler.h"

#include <array>
#include <cstring>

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

namespace {

// "00" to "99": two digits for each division.
constexpr std::array<char, 200> Ziffernpaare = [] {
    std::array<char, 200> z{};
    for (int i = 0; i < 100; ++i) {
        z[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        z[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return z;
}();

} // namespace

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
    // Spaces first, then each number's digits from the right end of its field: no entry
    // is negative or wider than its field.
    const auto breite = static_cast<std::size_t>(FeldBreite(n));
    std::string felder(static_cast<std::size_t>(anzahl) * breite, ' ');
    char* feldende = felder.data();
    for (int32_t j = erstes; j < erstes + anzahl; ++j) {
        feldende += breite;
        auto zahl = static_cast<uint32_t>(zahlenfolge[static_cast<std::size_t>(j)]);
        char* ziffer = feldende;
        for (; zahl >= 100; zahl /= 100) {
            ziffer -= 2;
            std::memcpy(ziffer, &Ziffernpaare[2 * (zahl % 100)], 2);
        }
        if (zahl >= 10) {
            ziffer -= 2;
            std::memcpy(ziffer, &Ziffernpaare[2 * zahl], 2);
        } else {
            *--ziffer = static_cast<char>('0' + zahl);
        }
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
