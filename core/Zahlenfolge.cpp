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

// The four characters of 0 to 9999, once with leading zeros and once with leading spaces
// (0 as "   0"), the first character in the lowest byte.
struct Vierer {
    std::array<uint32_t, 10000> mitNullen{}, mitLeer{};
};

constexpr Vierer vierer = [] {
    Vierer t;
    for (uint32_t i = 0; i < 10000; ++i) {
        uint32_t nullen = 0, leer = 0;
        bool ziffer = false;
        for (uint32_t teiler = 1000, stelle = 0; stelle < 4; teiler /= 10, ++stelle) {
            const uint32_t d = i / teiler % 10;
            ziffer = ziffer || d != 0 || stelle == 3;
            nullen |= ('0' + d) << (8 * stelle);
            leer |= (ziffer ? '0' + d : ' ') << (8 * stelle);
        }
        t.mitNullen[i] = nullen;
        t.mitLeer[i] = leer;
    }
    return t;
}();

// v below 10^8 as eight characters, right-aligned with spaces, the first in the lowest
// byte: its upper four digits with spaces before them and its lower four with zeros, or,
// below 10^4, four spaces and its four with spaces. Chosen by a mask, not a branch: most
// entries of a key word in small letters are 0.
uint64_t achtStellen(uint32_t v)
{
    const uint32_t vorn = v / 10000, hinten = v % 10000;
    const uint64_t gross = vierer.mitLeer[vorn] | (uint64_t{vierer.mitNullen[hinten]} << 32);
    const uint64_t klein = 0x20202020u | (uint64_t{vierer.mitLeer[hinten]} << 32);
    const uint64_t welche = uint64_t{0} - static_cast<uint64_t>(vorn != 0);
    return (gross & welche) | (klein & ~welche);
}

// Fields of a width known at compile time, up to nine: the last Breite - 1 characters of
// the eight after a space.
template <std::size_t Breite>
void felderSchreiben(const int32_t* zahl, int32_t anzahl, char* p)
{
    for (int32_t j = 0; j < anzahl; ++j, p += Breite) {
        const uint64_t stellen = achtStellen(static_cast<uint32_t>(zahl[j]));
        char acht[8];
        for (std::size_t i = 0; i < 8; ++i) // one store where the lowest byte comes first
            acht[i] = static_cast<char>(stellen >> (8 * i));
        p[0] = ' ';
        std::memcpy(p + 1, acht + 9 - Breite, Breite - 1);
    }
}

// Any width, into fields of spaces: each number's digits from the right end of its
// field, two at a time.
void felderSchreiben(const int32_t* zahl, int32_t anzahl, std::size_t breite, char* p)
{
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
    switch (breite) {
    case 2: felderSchreiben<2>(zahl, anzahl, p); break;
    case 3: felderSchreiben<3>(zahl, anzahl, p); break;
    case 4: felderSchreiben<4>(zahl, anzahl, p); break;
    case 5: felderSchreiben<5>(zahl, anzahl, p); break;
    case 6: felderSchreiben<6>(zahl, anzahl, p); break;
    case 7: felderSchreiben<7>(zahl, anzahl, p); break;
    case 8: felderSchreiben<8>(zahl, anzahl, p); break;
    case 9: felderSchreiben<9>(zahl, anzahl, p); break;
    default: felderSchreiben(zahl, anzahl, breite, p); // a row of 10^8 entries or more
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
