#include "core/VerschiebungSimd.h"

#include "core/VektorBloecke.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace borkan::simd {

void Stufentabelle::fuellen(const uint8_t* eintraege, std::size_t n)
{
    anzahl = static_cast<int>((n + 15) / 16);
    std::array<uint8_t, 16> vorige{};
    for (int j = 0; j < anzahl; ++j) {
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t wo = static_cast<std::size_t>(j) * 16 + i;
            const uint8_t e = wo < n ? eintraege[wo] : 0;
            stufe[static_cast<std::size_t>(j)][i] = static_cast<uint8_t>(e ^ vorige[i]);
            vorige[i] = e;
        }
    }
}

namespace {

// Picks for each of up to sixteen groups an XOR value for the low nibbles of its members so
// that every member gets a slot of its own (members of one group have distinct low
// nibbles), the fullest groups first, by trying the values in turn and going back on a
// clash. For 16 random bytes this fails a few times in a thousand, and a search that takes
// too long stops; the scalar run takes those alphabets.
std::optional<std::array<uint8_t, 16>> verteilen(const std::vector<uint8_t>& gruppeVon,
                                                 const std::vector<uint8_t>& tief)
{
    std::array<std::vector<uint8_t>, 16> gruppe;
    for (std::size_t i = 0; i < gruppeVon.size(); ++i)
        gruppe[gruppeVon[i]].push_back(tief[i]);
    std::array<int, 16> reihe;
    for (int h = 0; h < 16; ++h)
        reihe[static_cast<std::size_t>(h)] = h;
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        return gruppe[static_cast<std::size_t>(a)].size()
               > gruppe[static_cast<std::size_t>(b)].size();
    });
    std::array<uint8_t, 16> wert{};
    unsigned belegt = 0;
    int schritte = 100'000;
    const auto versuchen = [&](auto& selbst, std::size_t i) -> bool {
        if (i == reihe.size())
            return true;
        if (--schritte < 0)
            return false;
        const auto h = static_cast<std::size_t>(reihe[i]);
        for (unsigned w = 0; w < 16; ++w) {
            unsigned plaetze = 0;
            for (const uint8_t l : gruppe[h])
                plaetze |= 1u << (l ^ w);
            if (plaetze & belegt)
                continue;
            belegt |= plaetze;
            wert[h] = static_cast<uint8_t>(w);
            if (selbst(selbst, i + 1))
                return true;
            belegt &= ~plaetze;
        }
        return false;
    };
    if (!versuchen(versuchen, 0))
        return std::nullopt;
    return wert;
}

} // namespace

// The bytes outside the run in slots by their high nibbles.
bool Tabellen::ausnahmenVerteilen(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> hoch, tief;
    for (const uint8_t b : bytes) {
        hoch.push_back(b >> 4);
        tief.push_back(b & 15);
    }
    const auto wert = verteilen(hoch, tief);
    if (!wert)
        return false;
    for (std::size_t h = 0; h < 16; ++h)
        ausnahmeSalz[h] = static_cast<uint8_t>((*wert)[h] | (h >= 8 ? 0x80 : 0));
    ausnahmeByte.fill(laufAnfang);
    ausnahmePosition.fill(position[laufAnfang]);
    for (const uint8_t b : bytes) {
        const std::size_t platz = (b & 15) ^ (*wert)[b >> 4];
        ausnahmeByte[platz] = b;
        ausnahmePosition[platz] = position[b];
    }
    return true;
}

namespace {

// The value that most of `werte` have, the first of them on a tie.
uint8_t haeufigster(const std::vector<uint8_t>& werte)
{
    uint8_t bester = werte.front();
    std::size_t besteZahl = 0;
    for (const uint8_t w : werte) {
        const auto zahl = static_cast<std::size_t>(std::count(werte.begin(), werte.end(), w));
        if (zahl > besteZahl) {
            bester = w;
            besteZahl = zahl;
        }
    }
    return bester;
}

} // namespace

void Tabellen::stueckeBilden()
{
    const std::size_t L = laenge;
    inReihe = true;
    for (std::size_t i = 1; i < L; ++i)
        inReihe = inReihe && zeichen[i] == static_cast<uint8_t>(zeichen[0] + i);

    // The positions by high nibble: a first piece up to a low nibble, a second after it.
    int einzeln = 0;
    std::array<uint16_t, 16> tiefe{}; // the low nibbles of each high nibble's bytes
    for (std::size_t h = 0; h < 16; ++h) {
        std::vector<uint8_t> tief, unterschied;
        for (std::size_t t = 0; t < 16; ++t) {
            const std::size_t b = 16 * h + t;
            if (position[b] == 0x80)
                continue;
            tiefe[h] = static_cast<uint16_t>(tiefe[h] | 1u << t);
            tief.push_back(static_cast<uint8_t>(t));
            unterschied.push_back(static_cast<uint8_t>(position[b] - b));
        }
        auto& p = positionStuecke;
        p.grenze[h] = static_cast<uint8_t>(16 * h + 15);
        if (tief.empty())
            continue;
        p.erstes[h] = unterschied.front();
        std::size_t j = 1;
        while (j < tief.size() && unterschied[j] == unterschied.front())
            ++j;
        if (j == tief.size())
            continue;
        const uint8_t zweites = haeufigster(
            std::vector<uint8_t>(unterschied.begin() + static_cast<long>(j), unterschied.end()));
        p.grenze[h] = static_cast<uint8_t>(16 * h + tief[j] - 1);
        p.wechsel[h] = static_cast<uint8_t>(p.erstes[h] ^ zweites);
        for (std::size_t i = j; i < tief.size(); ++i) {
            if (unterschied[i] == zweites)
                continue;
            if (einzeln == static_cast<int>(einzelnByte.size()))
                return;
            const auto b = static_cast<uint8_t>(16 * h + tief[i]);
            einzelnByte[static_cast<std::size_t>(einzeln)] = b;
            einzelnPosition[static_cast<std::size_t>(einzeln++)] = position[b];
        }
    }
    // High nibbles with the same low nibbles make a class, one bit of both lookups.
    std::vector<uint16_t> klassen;
    for (std::size_t h = 0; h < 16; ++h) {
        if (tiefe[h] == 0)
            continue;
        auto k = std::find(klassen.begin(), klassen.end(), tiefe[h]);
        if (k == klassen.end()) {
            if (klassen.size() == 7) // the eighth bit would make the AND negative
                return;
            k = klassen.insert(klassen.end(), tiefe[h]);
        }
        const auto bit = static_cast<uint8_t>(1u << (k - klassen.begin()));
        klasseHoch[h] = bit;
        for (std::size_t t = 0; t < 16; ++t)
            if (tiefe[h] >> t & 1)
                klasseTief[t] = static_cast<uint8_t>(klasseTief[t] | bit);
    }
    // The characters by eight positions, the same way, with the rest hashed.
    std::vector<std::pair<uint8_t, uint8_t>> fremde; // (eight, position)
    for (std::size_t a = 0; a < 16; ++a) {
        auto& z = zeichenStuecke;
        z.grenze[a] = static_cast<uint8_t>(8 * a + 7);
        std::vector<uint8_t> unterschied;
        for (std::size_t q = 8 * a; q < 8 * a + 8 && q < L; ++q)
            unterschied.push_back(static_cast<uint8_t>(zeichen[q] - q));
        if (unterschied.empty())
            continue;
        z.erstes[a] = unterschied.front();
        std::size_t j = 1;
        while (j < unterschied.size() && unterschied[j] == unterschied.front())
            ++j;
        if (j == unterschied.size())
            continue;
        const uint8_t zweites = haeufigster(
            std::vector<uint8_t>(unterschied.begin() + static_cast<long>(j), unterschied.end()));
        z.grenze[a] = static_cast<uint8_t>(8 * a + j - 1);
        z.wechsel[a] = static_cast<uint8_t>(z.erstes[a] ^ zweites);
        for (std::size_t i = j; i < unterschied.size(); ++i)
            if (unterschied[i] != zweites)
                fremde.emplace_back(static_cast<uint8_t>(a), static_cast<uint8_t>(8 * a + i));
    }
    if (fremde.size() > zeichenSchluessel.size())
        return;
    std::vector<uint8_t> gruppe, tief;
    for (const auto& [a, q] : fremde) {
        gruppe.push_back(a);
        tief.push_back(q & 15);
    }
    const auto wert = verteilen(gruppe, tief);
    if (!wert)
        return;
    zeichenSalz = *wert; // the position's bits 4 to 6 stay; pshufb does not look at them
    zeichenSchluessel.fill(0xFF);
    for (const auto& [a, q] : fremde) {
        const std::size_t platz = (q & 15) ^ (*wert)[a];
        zeichenSchluessel[platz] = q;
        zeichenWert[platz] = zeichen[q];
    }
    zeichenAusnahmen = static_cast<int>(fremde.size());
    einzelne = einzeln;
    stueckweise = true;
}

void Tabellen::bilden(const std::array<uint16_t, 256>& position1, std::string_view alphabet)
{
    laenge = static_cast<uint8_t>(std::min<std::size_t>(alphabet.size(), 255));
    fuer512 = alphabet.size() <= 128;
    if (!fuer512)
        return;
    for (std::size_t b = 0; b < 256; ++b) {
        position[b] = position1[b] ? static_cast<uint8_t>(position1[b] - 1) : 0x80;
        if (!position1[b])
            fremd = static_cast<char>(b); // there is one: at most 128 bytes are in it
    }
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        zeichen[i] = static_cast<uint8_t>(alphabet[i]);
    zeichenStufen.fuellen(zeichen.data(), alphabet.size());
    stueckeBilden();

    std::size_t besterAnfang = 0, besteLaenge = 0;
    for (std::size_t b = 0; b < 256;) {
        std::size_t e = b;
        while (e < 256 && position1[e])
            ++e;
        if (e - b > besteLaenge) {
            besterAnfang = b;
            besteLaenge = e - b;
        }
        b = e + 1;
    }
    laufAnfang = static_cast<uint8_t>(besterAnfang);
    laufLaenge = static_cast<uint8_t>(besteLaenge);
    laufPosition.fuellen(position.data() + besterAnfang, besteLaenge);
    std::array<uint8_t, 16> draussen{};
    ausnahmen = 0;
    for (std::size_t b = 0; b < 256; ++b) {
        if (!position1[b] || (b >= besterAnfang && b < besterAnfang + besteLaenge))
            continue;
        if (ausnahmen == static_cast<int>(draussen.size()))
            return; // too many for one table: fuerSchmal stays false
        draussen[static_cast<std::size_t>(ausnahmen++)] = static_cast<uint8_t>(b);
    }
    if (!ausnahmenVerteilen(
            std::span<const uint8_t>(draussen.data(), static_cast<std::size_t>(ausnahmen))))
        return;
    fuerSchmal = besteLaenge > 0;
    einLauf64 = fuerSchmal && ausnahmen == 0 && besteLaenge <= 64;
    for (std::size_t i = 0; i < besteLaenge && i < 64; ++i)
        laufPosition64[i] = position[besterAnfang + i];
}

#if defined(__x86_64__)
namespace {

// The vectors of SSSE3 and AVX2: the same steps in 16 and in 32 bytes, written once in
// Block below. Where the instructions differ, the level says so here: SSSE3 has no blendv
// (SSE4.1) and a processor with it may lack popcnt, so it chooses by masks and counts a
// block's alphabet bytes from the last byte of their running count; AVX2's byte shifts and
// lookups stay within each half of 16 bytes, so its tables are the 16 bytes twice and its
// upper half reads its entries from where the lower half's stop.
struct Ssse3 {
    using V = __m128i;
    static constexpr std::size_t Breite = 16;

    __attribute__((target("ssse3"))) static V tabelle(const std::array<uint8_t, 16>& t)
    {
        return _mm_load_si128(reinterpret_cast<const V*>(t.data()));
    }
    __attribute__((target("ssse3"))) static V alle(uint8_t c)
    {
        return _mm_set1_epi8(static_cast<char>(c));
    }
    __attribute__((target("ssse3"))) static V laden(const char* p)
    {
        return _mm_loadu_si128(reinterpret_cast<const V*>(p));
    }
    __attribute__((target("ssse3"))) static void speichern(char* p, V v)
    {
        _mm_storeu_si128(reinterpret_cast<V*>(p), v);
    }
    __attribute__((target("ssse3"))) static V plus(V a, V b) { return _mm_add_epi8(a, b); }
    __attribute__((target("ssse3"))) static V minus(V a, V b) { return _mm_sub_epi8(a, b); }
    __attribute__((target("ssse3"))) static V kleiner(V a, V b) { return _mm_min_epu8(a, b); }
    __attribute__((target("ssse3"))) static V gleich(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    __attribute__((target("ssse3"))) static V groesser(V a, V b) { return _mm_cmpgt_epi8(a, b); }
    __attribute__((target("ssse3"))) static V und(V a, V b) { return _mm_and_si128(a, b); }
    __attribute__((target("ssse3"))) static V oder(V a, V b) { return _mm_or_si128(a, b); }
    __attribute__((target("ssse3"))) static V entweder(V a, V b) { return _mm_xor_si128(a, b); }
    __attribute__((target("ssse3"))) static V nachschlagen(V tabelle, V i)
    {
        return _mm_shuffle_epi8(tabelle, i);
    }
    // The high nibble of each byte.
    __attribute__((target("ssse3"))) static V hoch(V x)
    {
        return _mm_and_si128(_mm_srli_epi16(x, 4), _mm_set1_epi8(15));
    }
    __attribute__((target("ssse3"))) static V achtel(V x) // each byte divided by 8, below 32
    {
        return _mm_and_si128(_mm_srli_epi16(x, 3), _mm_set1_epi8(31));
    }
    // b where the mask is set, else a.
    __attribute__((target("ssse3"))) static V waehlen(V a, V b, V maske)
    {
        return _mm_or_si128(_mm_and_si128(maske, b), _mm_andnot_si128(maske, a));
    }
    // How many alphabet bytes (ones in `eins`) come before each byte, the entries
    // schritt[k + that], and how many there are.
    struct Eintraege {
        V s;
        unsigned anzahl;
    };
    __attribute__((target("ssse3"))) static Eintraege eintraege(V, V eins, const uint8_t* schritt,
                                                                std::size_t k)
    {
        V summe = _mm_add_epi8(eins, _mm_slli_si128(eins, 1));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 2));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 4));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 8));
        const V rang = _mm_sub_epi8(summe, eins);
        const V s =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const V*>(schritt + k)), rang);
        return {s, static_cast<unsigned>(_mm_extract_epi16(summe, 7)) >> 8};
    }
};

struct Avx2 {
    using V = __m256i;
    static constexpr std::size_t Breite = 32;

    __attribute__((target("avx2"))) static V tabelle(const std::array<uint8_t, 16>& t)
    {
        return _mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i*>(t.data())));
    }
    __attribute__((target("avx2"))) static V alle(uint8_t c)
    {
        return _mm256_set1_epi8(static_cast<char>(c));
    }
    __attribute__((target("avx2"))) static V laden(const char* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    __attribute__((target("avx2"))) static void speichern(char* p, V v)
    {
        _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
    }
    __attribute__((target("avx2"))) static V plus(V a, V b) { return _mm256_add_epi8(a, b); }
    __attribute__((target("avx2"))) static V minus(V a, V b) { return _mm256_sub_epi8(a, b); }
    __attribute__((target("avx2"))) static V kleiner(V a, V b) { return _mm256_min_epu8(a, b); }
    __attribute__((target("avx2"))) static V gleich(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    __attribute__((target("avx2"))) static V groesser(V a, V b) { return _mm256_cmpgt_epi8(a, b); }
    __attribute__((target("avx2"))) static V und(V a, V b) { return _mm256_and_si256(a, b); }
    __attribute__((target("avx2"))) static V oder(V a, V b) { return _mm256_or_si256(a, b); }
    __attribute__((target("avx2"))) static V entweder(V a, V b) { return _mm256_xor_si256(a, b); }
    __attribute__((target("avx2"))) static V nachschlagen(V tabelle, V i)
    {
        return _mm256_shuffle_epi8(tabelle, i);
    }
    __attribute__((target("avx2"))) static V hoch(V x)
    {
        return _mm256_and_si256(_mm256_srli_epi16(x, 4), _mm256_set1_epi8(15));
    }
    __attribute__((target("avx2"))) static V achtel(V x)
    {
        return _mm256_and_si256(_mm256_srli_epi16(x, 3), _mm256_set1_epi8(31));
    }
    __attribute__((target("avx2"))) static V waehlen(V a, V b, V maske)
    {
        return _mm256_blendv_epi8(a, b, maske);
    }
    struct Eintraege {
        V s;
        unsigned anzahl;
    };
    __attribute__((target("avx2,popcnt"))) static Eintraege
    eintraege(V drin, V eins, const uint8_t* schritt, std::size_t k)
    {
        V summe = _mm256_add_epi8(eins, _mm256_slli_si256(eins, 1));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 2));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 4));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 8));
        const V rang = _mm256_sub_epi8(summe, eins);
        const auto maske = static_cast<unsigned>(_mm256_movemask_epi8(drin));
        const auto unten = static_cast<unsigned>(__builtin_popcount(maske & 0xFFFF));
        const V e = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k + unten)), 1);
        return {_mm256_shuffle_epi8(e, rang), static_cast<unsigned>(__builtin_popcount(maske))};
    }
};

// How the positions and characters are found, each the tables it needs held for the call
// (a copy no store to the text can reach, as far as the compiler sees, so that they stay in
// registers). position() gives each byte's position 0..L-1 (any value for a byte outside
// the alphabet) and the mask of the alphabet bytes; zeichen() the character at q < L.

// The standard alphabet: one run in order, the byte less its first.
template <class V>
struct InReihe {
    typename V::V anfang, letzte;
    explicit InReihe(const Tabellen& t)
        : anfang(V::alle(t.zeichen[0])), letzte(V::alle(static_cast<uint8_t>(t.laenge - 1)))
    {
    }
    __attribute__((always_inline)) void position(typename V::V x, typename V::V& pos,
                                                 typename V::V& drin) const
    {
        pos = V::minus(x, anfang);
        drin = V::gleich(V::kleiner(pos, letzte), pos);
    }
    __attribute__((always_inline)) typename V::V zeichen(typename V::V q) const
    {
        return V::plus(q, anfang);
    }
};

// The extended alphabet: pieces of byte values by high nibble and of positions by eight.
template <class V>
struct Stueckweise {
    typename V::V pGrenze, pErstes, pWechsel, klasseHoch, klasseTief, tief;
    typename V::V zGrenze, zErstes, zWechsel, zSalz, zSchluessel, zWert;
    typename V::V einzelnByte[2], einzelnPosition[2];
    int einzelne, ausnahmen;
    explicit Stueckweise(const Tabellen& t)
        : pGrenze(V::tabelle(t.positionStuecke.grenze)),
          pErstes(V::tabelle(t.positionStuecke.erstes)),
          pWechsel(V::tabelle(t.positionStuecke.wechsel)), klasseHoch(V::tabelle(t.klasseHoch)),
          klasseTief(V::tabelle(t.klasseTief)), tief(V::alle(15)),
          zGrenze(V::tabelle(t.zeichenStuecke.grenze)),
          zErstes(V::tabelle(t.zeichenStuecke.erstes)),
          zWechsel(V::tabelle(t.zeichenStuecke.wechsel)), zSalz(V::tabelle(t.zeichenSalz)),
          zSchluessel(V::tabelle(t.zeichenSchluessel)), zWert(V::tabelle(t.zeichenWert)),
          einzelne(t.einzelne), ausnahmen(t.zeichenAusnahmen)
    {
        for (std::size_t i = 0; i < 2; ++i) {
            einzelnByte[i] = V::alle(t.einzelnByte[i]);
            einzelnPosition[i] = V::alle(t.einzelnPosition[i]);
        }
    }
    // The piece's difference: the first, or where the value lies beyond the first piece's
    // last (both in one nibble or eight, so a signed compare orders them) the second.
    __attribute__((always_inline)) static typename V::V
    stueck(typename V::V wert, typename V::V index, typename V::V grenze, typename V::V erstes,
           typename V::V wechsel)
    {
        const auto zweites = V::groesser(wert, V::nachschlagen(grenze, index));
        return V::plus(wert, V::entweder(V::nachschlagen(erstes, index),
                                         V::und(zweites, V::nachschlagen(wechsel, index))));
    }
    __attribute__((always_inline)) void position(typename V::V x, typename V::V& pos,
                                                 typename V::V& drin) const
    {
        const auto h = V::hoch(x);
        pos = stueck(x, h, pGrenze, pErstes, pWechsel);
        for (int i = 0; i < einzelne; ++i)
            pos = V::waehlen(pos, einzelnPosition[i], V::gleich(x, einzelnByte[i]));
        const auto klasse =
            V::und(V::nachschlagen(klasseHoch, h), V::nachschlagen(klasseTief, V::und(x, tief)));
        drin = V::groesser(klasse, V::alle(0));
    }
    __attribute__((always_inline)) typename V::V zeichen(typename V::V q) const
    {
        const auto acht = V::achtel(q);
        auto c = stueck(q, acht, zGrenze, zErstes, zWechsel);
        if (ausnahmen > 0) {
            const auto platz = V::entweder(V::nachschlagen(zSalz, acht), q);
            c = V::waehlen(c, V::nachschlagen(zWert, platz),
                           V::gleich(V::nachschlagen(zSchluessel, platz), q));
        }
        return c;
    }
};

// Any other alphabet of a run and up to 16 other bytes: chained lookups of 16 entries
// (Stufentabelle), as many as the alphabet needs known at compile time so that they unroll.
template <class V, int LaufStufen, int ZeichenStufen, bool MitAusnahmen>
struct Stufen {
    typename V::V lauf[LaufStufen], zeichenTabelle[ZeichenStufen];
    typename V::V salz, ausnahme, ausnahmePosition, laufAnfang, laufLetzte, sechzehn;
    explicit Stufen(const Tabellen& t)
        : salz(V::tabelle(t.ausnahmeSalz)), ausnahme(V::tabelle(t.ausnahmeByte)),
          ausnahmePosition(V::tabelle(t.ausnahmePosition)), laufAnfang(V::alle(t.laufAnfang)),
          laufLetzte(V::alle(static_cast<uint8_t>(t.laufLaenge - 1))), sechzehn(V::alle(16))
    {
        for (int j = 0; j < LaufStufen; ++j)
            lauf[j] = V::tabelle(t.laufPosition.stufe[static_cast<std::size_t>(j)]);
        for (int j = 0; j < ZeichenStufen; ++j)
            zeichenTabelle[j] = V::tabelle(t.zeichenStufen.stufe[static_cast<std::size_t>(j)]);
    }
    template <int N>
    __attribute__((always_inline)) typename V::V stufen(const typename V::V (&s)[N],
                                                        typename V::V i) const
    {
        auto r = V::nachschlagen(s[0], i);
        for (int j = 1; j < N; ++j) {
            i = V::minus(i, sechzehn);
            r = V::entweder(r, V::nachschlagen(s[j], i));
        }
        return r;
    }
    __attribute__((always_inline)) void position(typename V::V x, typename V::V& pos,
                                                 typename V::V& drin) const
    {
        const auto d = V::minus(x, laufAnfang);
        drin = V::gleich(V::kleiner(d, laufLetzte), d);
        pos = stufen(lauf, d);
        if constexpr (MitAusnahmen) {
            const auto platz = V::entweder(V::nachschlagen(salz, V::hoch(x)), x);
            const auto gleich = V::gleich(V::nachschlagen(ausnahme, platz), x);
            pos = V::waehlen(pos, V::nachschlagen(ausnahmePosition, platz), gleich);
            drin = V::oder(drin, gleich);
        }
    }
    __attribute__((always_inline)) typename V::V zeichen(typename V::V q) const
    {
        return stufen(zeichenTabelle, q);
    }
};

// One block: positions, the entries by the count of alphabet bytes before each, the sum
// reduced below L, the characters, put back by a mask.
template <class V, class Suche>
struct Block {
    Suche suche;
    typename V::V laenge, eins;
    const uint8_t* schritt;
    std::size_t periode;

    Block(const Tabellen& t, const uint8_t* schritt, std::size_t periode)
        : suche(t), laenge(V::alle(t.laenge)), eins(V::alle(1)), schritt(schritt), periode(periode)
    {
    }

    __attribute__((always_inline)) std::size_t schieben(char* p, std::size_t k) const
    {
        const auto x = V::laden(p);
        typename V::V pos, drin;
        suche.position(x, pos, drin);
        const auto e = V::eintraege(drin, V::und(drin, eins), schritt, k);
        auto q = V::plus(pos, e.s); // at most 2L - 2 < 256
        q = V::kleiner(q, V::minus(q, laenge));
        V::speichern(p, V::waehlen(x, suche.zeichen(q), drin));
        return weiter(k, e.anzahl, periode);
    }
};

template <class V, class Suche>
__attribute__((always_inline)) inline std::size_t ueber(const Tabellen& t, const uint8_t* schritt,
                                                        std::size_t k, std::size_t periode,
                                                        char* anfang, char* ende)
{
    const Block<V, Suche> b(t, schritt, periode);
    return bloecke<V::Breite>(b, t, k, anfang, ende);
}

// The standard alphabet, the extended one (in its order, or shuffled: 95 in a run and 9
// others), and room for any other.
template <class V>
__attribute__((always_inline)) inline std::size_t
nachAlphabet(const Tabellen& t, const uint8_t* schritt, std::size_t k, std::size_t periode,
             char* anfang, char* ende)
{
    if (t.inReihe)
        return ueber<V, InReihe<V>>(t, schritt, k, periode, anfang, ende);
    if (t.stueckweise)
        return ueber<V, Stueckweise<V>>(t, schritt, k, periode, anfang, ende);
    const int lauf = t.laufPosition.anzahl, zeichen = t.zeichenStufen.anzahl;
    if (lauf == 2 && zeichen == 2 && t.ausnahmen == 0)
        return ueber<V, Stufen<V, 2, 2, false>>(t, schritt, k, periode, anfang, ende);
    if (lauf == 6 && zeichen == 7)
        return ueber<V, Stufen<V, 6, 7, true>>(t, schritt, k, periode, anfang, ende);
    return ueber<V, Stufen<V, 8, 8, true>>(t, schritt, k, periode, anfang, ende);
}

} // namespace

__attribute__((target("ssse3"))) std::size_t VerschiebenSsse3(const Tabellen& t,
                                                              const uint8_t* schritt, std::size_t k,
                                                              std::size_t periode, char* anfang,
                                                              char* ende)
{
    return nachAlphabet<Ssse3>(t, schritt, k, periode, anfang, ende);
}

__attribute__((target("avx2,popcnt"))) std::size_t
VerschiebenAvx2(const Tabellen& t, const uint8_t* schritt, std::size_t k, std::size_t periode,
                char* anfang, char* ende)
{
    return nachAlphabet<Avx2>(t, schritt, k, periode, anfang, ende);
}

#endif

} // namespace borkan::simd
