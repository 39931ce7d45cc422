#include "core/Zahlenfolge.h"

#include "core/Fehler.h"

#include <array>
#include <bit>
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

    // Numbers given before the next occurrence of each character, and how far each
    // occurrence moves them: 1 for a ranked character, 0 for the others, whose entries so
    // stay 0. No branch on the key word's characters.
    std::array<int64_t, 256> naechste{};
    std::array<int64_t, 256> schritt{};
    int64_t vergeben = 0;
    for (int32_t i = 0; i < alphabetLaenge; ++i) {
        const auto c = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i)]);
        if (schritt[c] != 0)
            continue; // a repeated alphabet character finds nothing left to number
        naechste[c] = vergeben;
        schritt[c] = 1;
        vergeben += anzahl[c];
    }

    Zahlenfolge folge(schluesselwort.size() + 1, 0);
    for (std::size_t j = 0; j < schluesselwort.size(); ++j) {
        const auto c = static_cast<unsigned char>(schluesselwort[j]);
        folge[j + 1] = static_cast<int32_t>(naechste[c] += schritt[c]);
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

namespace {

// v below 10^8 as eight characters, right-aligned with spaces, the first in the lowest
// byte: both halves of four digits at once, then their hundreds, then their tens, each
// division by a multiplication that is exact in that range.
uint64_t achtStellen(uint32_t v)
{
    uint64_t x = (v / 10000) | (uint64_t{v % 10000} << 32);
    const uint64_t hunderter = ((x * 5243) >> 19) & 0x0000007F0000007FULL;
    x = hunderter | ((x - hunderter * 100) << 16);
    const uint64_t zehner = ((x * 103) >> 10) & 0x000F000F000F000FULL;
    x = zehner | ((x - zehner * 10) << 8);
    // Zeros before the first digit become spaces; 0 itself keeps its last one.
    const int fuehrend = std::countr_zero(x | (uint64_t{1} << 56)) / 8;
    const uint64_t leer = (uint64_t{1} << (8 * fuehrend)) - 1;
    return ((x + 0x3030303030303030ULL) & ~leer) | (0x2020202020202020ULL & leer);
}

// Fields of a width known at compile time, up to nine: the last Breite - 1 characters of
// the eight after a space.
template <std::size_t Breite>
void felderSchreiben(const int32_t* zahl, int32_t anzahl, char* p)
{
    for (int32_t j = 0; j < anzahl; ++j, p += Breite) {
        const uint64_t stellen = achtStellen(static_cast<uint32_t>(zahl[j]));
        char acht[8];
        std::memcpy(acht, &stellen, 8);
        p[0] = ' ';
        std::memcpy(p + 1, acht + 9 - Breite, Breite - 1);
    }
}

// Any width: each number's digits from the right end of its field, two at a time.
void felderSchreiben(const int32_t* zahl, int32_t anzahl, std::size_t breite, char* p)
{
    std::memset(p, ' ', static_cast<std::size_t>(anzahl) * breite);
    char* feldende = p;
    for (int32_t j = 0; j < anzahl; ++j) {
        feldende += breite;
        auto z = static_cast<uint32_t>(zahl[j]);
        char* ziffer = feldende;
        for (; z >= 100; z /= 100) {
            ziffer -= 2;
            std::memcpy(ziffer, &Ziffernpaare[2 * (z % 100)], 2);
        }
        if (z >= 10) {
            ziffer -= 2;
            std::memcpy(ziffer, &Ziffernpaare[2 * z], 2);
        } else {
            *--ziffer = static_cast<char>('0' + z);
        }
    }
}

} // namespace

std::string ZahlenfolgeFelder(const Zahlenfolge& zahlenfolge, int32_t n, int32_t erstes,
                              int32_t anzahl)
{
    if (n < 0 || static_cast<std::size_t>(n) >= zahlenfolge.size() || erstes < 1 || anzahl < 0
        || anzahl > n - erstes + 1)
        throw Bereichsfehler();
    // No entry is negative or wider than its field.
    const auto breite = static_cast<std::size_t>(FeldBreite(n));
    std::string felder(static_cast<std::size_t>(anzahl) * breite, ' ');
    const int32_t* zahl = zahlenfolge.data() + erstes;
    char* p = felder.data();
    if constexpr (std::endian::native == std::endian::little) {
        switch (breite) {
        case 2: felderSchreiben<2>(zahl, anzahl, p); return felder;
        case 3: felderSchreiben<3>(zahl, anzahl, p); return felder;
        case 4: felderSchreiben<4>(zahl, anzahl, p); return felder;
        case 5: felderSchreiben<5>(zahl, anzahl, p); return felder;
        case 6: felderSchreiben<6>(zahl, anzahl, p); return felder;
        case 7: felderSchreiben<7>(zahl, anzahl, p); return felder;
        case 8: felderSchreiben<8>(zahl, anzahl, p); return felder;
        case 9: felderSchreiben<9>(zahl, anzahl, p); return felder;
        default: break;
        }
    }
    felderSchreiben(zahl, anzahl, breite, p);
    return felder;
}

std::string ZahlenfolgeZeile(const Zahlenfolge& zahlenfolge, int32_t n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= zahlenfolge.size())
        throw Bereichsfehler();
    return n == 0 ? std::string() : ZahlenfolgeFelder(zahlenfolge, n, 1, n);
}

} // namespace borkan
