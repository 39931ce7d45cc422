#include "core/VerschiebungSimd.h"

#include <algorithm>
#include <cstring>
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

// Picks each high nibble's XOR value so that every byte outside the run gets a slot of its
// own, the fullest nibbles first, by trying the values in turn and going back on a clash.
// For 16 random bytes this fails a few times in a thousand, and a search that takes too
// long stops; the scalar run takes those alphabets.
bool Tabellen::ausnahmenVerteilen(std::span<const uint8_t> bytes)
{
    std::array<std::vector<uint8_t>, 16> gruppe;
    for (const uint8_t b : bytes)
        gruppe[b >> 4].push_back(b & 15);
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
        return false;
    for (std::size_t h = 0; h < 16; ++h)
        ausnahmeSalz[h] = static_cast<uint8_t>(wert[h] | (h >= 8 ? 0x80 : 0));
    ausnahmeByte.fill(laufAnfang);
    ausnahmePosition.fill(position[laufAnfang]);
    for (const uint8_t b : bytes) {
        const std::size_t platz = (b & 15) ^ wert[b >> 4];
        ausnahmeByte[platz] = b;
        ausnahmePosition[platz] = position[b];
    }
    return true;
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

// The last bytes, fewer than a block, go through a block of their own filled up with a
// byte outside the alphabet.
template <std::size_t Breite>
struct Rest {
    char bytes[Breite];
    char* wo;
    std::size_t n;
    Rest(const Tabellen& t, char* p, char* ende) : wo(p), n(static_cast<std::size_t>(ende - p))
    {
        std::memset(bytes, t.fremd, Breite);
        std::memcpy(bytes, p, n);
    }
    void zurueck() { std::memcpy(wo, bytes, n); }
};

inline std::size_t weiter(std::size_t k, unsigned anzahl, std::size_t periode)
{
    k += anzahl;
    return k >= periode ? k - periode : k; // a conditional move, not a branch on the text
}

// How far ahead of the block the text is fetched: far enough that a text in memory comes in
// while the blocks before it are shifted. Measured, it lifts a 64 MiB text from about 4 to
// 6 GB/s under AVX2 and from 6.5 to 9 under AVX-512.
constexpr std::size_t voraus = 4096;

// Every level's run over [anfang, ende): a padded block up to the first address that is a
// multiple of the block's width, so that no other load or store splits a cache line; then
// whole blocks; then a padded block for the rest. Inlined into each level's function, so
// that the block's instructions are that level's.
template <std::size_t Breite, class Block>
__attribute__((always_inline)) inline std::size_t bloecke(const Block& b, const Tabellen& t,
                                                          std::size_t k, char* anfang, char* ende)
{
    char* p = anfang;
    const std::size_t vorlauf = (Breite - reinterpret_cast<std::uintptr_t>(p) % Breite) % Breite;
    if (vorlauf != 0 && static_cast<std::size_t>(ende - p) >= vorlauf + Breite) {
        Rest<Breite> rest(t, p, p + vorlauf);
        k = b.schieben(rest.bytes, k);
        rest.zurueck();
        p += vorlauf;
    }
    for (; static_cast<std::size_t>(ende - p) >= Breite; p += Breite) {
        // By the address's value: the place ahead may lie beyond the text.
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) + voraus),
                     _MM_HINT_T0);
        k = b.schieben(p, k);
    }
    if (p != ende) {
        Rest<Breite> rest(t, p, ende);
        k = b.schieben(rest.bytes, k);
        rest.zurueck();
    }
    return k;
}

// The tables in registers for the whole call, as many stufen as the alphabet needs known
// at compile time, so that the lookups unroll: the two alphabets have their own, every
// other alphabet takes the largest.
template <int LaufStufen, int ZeichenStufen, bool MitAusnahmen>
struct Ssse3Block {
    __m128i lauf[LaufStufen], zeichen[ZeichenStufen];
    __m128i salz, ausnahme, ausnahmePosition;
    __m128i laufAnfang, laufLetzte, laenge;
    const uint8_t* schritt;
    std::size_t periode;

    __attribute__((target("ssse3"))) static __m128i laden(const std::array<uint8_t, 16>& s)
    {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(s.data()));
    }

    __attribute__((target("ssse3")))
    Ssse3Block(const Tabellen& t, const uint8_t* schritt, std::size_t periode)
        : schritt(schritt), periode(periode)
    {
        for (int j = 0; j < LaufStufen; ++j)
            lauf[j] = laden(t.laufPosition.stufe[j]);
        for (int j = 0; j < ZeichenStufen; ++j)
            zeichen[j] = laden(t.zeichenStufen.stufe[j]);
        salz = laden(t.ausnahmeSalz);
        ausnahme = laden(t.ausnahmeByte);
        ausnahmePosition = laden(t.ausnahmePosition);
        laufAnfang = _mm_set1_epi8(static_cast<char>(t.laufAnfang));
        laufLetzte = _mm_set1_epi8(static_cast<char>(t.laufLaenge - 1));
        laenge = _mm_set1_epi8(static_cast<char>(t.laenge));
    }

    // b where the mask is set, else a: blendv needs SSE4.1.
    __attribute__((target("ssse3"))) static __m128i waehlen(__m128i a, __m128i b, __m128i maske)
    {
        return _mm_or_si128(_mm_and_si128(maske, b), _mm_andnot_si128(maske, a));
    }

    template <int Stufen>
    __attribute__((target("ssse3"))) static __m128i nachschlagen(const __m128i (&s)[Stufen],
                                                                 __m128i i)
    {
        __m128i r = _mm_shuffle_epi8(s[0], i);
        for (int j = 1; j < Stufen; ++j) {
            i = _mm_sub_epi8(i, _mm_set1_epi8(16));
            r = _mm_xor_si128(r, _mm_shuffle_epi8(s[j], i));
        }
        return r;
    }

    // No popcnt: a processor with SSSE3 may lack it.
    __attribute__((target("ssse3"))) std::size_t schieben(char* p, std::size_t k) const
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Positions 0..L-1 of the alphabet bytes (any value for the others).
        const __m128i d = _mm_sub_epi8(x, laufAnfang);
        __m128i drin = _mm_cmpeq_epi8(_mm_min_epu8(d, laufLetzte), d);
        __m128i pos = nachschlagen(lauf, d);
        if constexpr (MitAusnahmen) {
            const __m128i hoch = _mm_and_si128(_mm_srli_epi16(x, 4), _mm_set1_epi8(15));
            const __m128i platz = _mm_xor_si128(_mm_shuffle_epi8(salz, hoch), x);
            const __m128i gleich = _mm_cmpeq_epi8(_mm_shuffle_epi8(ausnahme, platz), x);
            pos = waehlen(pos, _mm_shuffle_epi8(ausnahmePosition, platz), gleich);
            drin = _mm_or_si128(drin, gleich);
        }
        // How many alphabet bytes come before each one in the block: its entry.
        const __m128i eins = _mm_and_si128(drin, _mm_set1_epi8(1));
        __m128i summe = _mm_add_epi8(eins, _mm_slli_si128(eins, 1));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 2));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 4));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 8));
        const __m128i rang = _mm_sub_epi8(summe, eins);
        const __m128i s =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k)), rang);
        __m128i q = _mm_add_epi8(pos, s); // at most 2L - 2 < 256
        q = _mm_min_epu8(q, _mm_sub_epi8(q, laenge));
        const __m128i aus = nachschlagen(zeichen, q);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), waehlen(x, aus, drin));
        // The count's last byte is the block's number of alphabet bytes: no popcnt needed.
        return weiter(k, static_cast<unsigned>(_mm_extract_epi16(summe, 7)) >> 8, periode);
    }

    __attribute__((target("ssse3"))) std::size_t ueber(const Tabellen& t, std::size_t k,
                                                       char* anfang, char* ende) const
    {
        // A copy no store to the text can reach, as far as the compiler sees: its tables
        // stay in registers instead of being read again for every block.
        const auto b = *this;
        return bloecke<16>(b, t, k, anfang, ende);
    }
};

template <int LaufStufen, int ZeichenStufen, bool MitAusnahmen>
struct Avx2Block {
    __m256i lauf[LaufStufen], zeichen[ZeichenStufen];
    __m256i salz, ausnahme, ausnahmePosition;
    __m256i laufAnfang, laufLetzte, laenge;
    __m256i sechzehn;
    const uint8_t* schritt;
    std::size_t periode;

    __attribute__((target("avx2"))) static __m256i laden(const std::array<uint8_t, 16>& s)
    {
        return _mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i*>(s.data())));
    }

    __attribute__((target("avx2")))
    Avx2Block(const Tabellen& t, const uint8_t* schritt, std::size_t periode)
        : schritt(schritt), periode(periode)
    {
        for (int j = 0; j < LaufStufen; ++j)
            lauf[j] = laden(t.laufPosition.stufe[j]);
        for (int j = 0; j < ZeichenStufen; ++j)
            zeichen[j] = laden(t.zeichenStufen.stufe[j]);
        salz = laden(t.ausnahmeSalz);
        ausnahme = laden(t.ausnahmeByte);
        ausnahmePosition = laden(t.ausnahmePosition);
        laufAnfang = _mm256_set1_epi8(static_cast<char>(t.laufAnfang));
        laufLetzte = _mm256_set1_epi8(static_cast<char>(t.laufLaenge - 1));
        laenge = _mm256_set1_epi8(static_cast<char>(t.laenge));
        sechzehn = _mm256_set1_epi8(16);
    }

    template <int Stufen>
    __attribute__((target("avx2"))) __m256i nachschlagen(const __m256i (&s)[Stufen],
                                                         __m256i i) const
    {
        __m256i r = _mm256_shuffle_epi8(s[0], i);
        for (int j = 1; j < Stufen; ++j) {
            i = _mm256_sub_epi8(i, sechzehn);
            r = _mm256_xor_si256(r, _mm256_shuffle_epi8(s[j], i));
        }
        return r;
    }

    __attribute__((target("avx2,popcnt"))) std::size_t schieben(char* p, std::size_t k) const
    {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i d = _mm256_sub_epi8(x, laufAnfang);
        __m256i drin = _mm256_cmpeq_epi8(_mm256_min_epu8(d, laufLetzte), d);
        __m256i pos = nachschlagen(lauf, d);
        if constexpr (MitAusnahmen) {
            const __m256i hoch = _mm256_and_si256(_mm256_srli_epi16(x, 4), _mm256_set1_epi8(15));
            const __m256i platz = _mm256_xor_si256(_mm256_shuffle_epi8(salz, hoch), x);
            const __m256i gleich = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(ausnahme, platz), x);
            pos = _mm256_blendv_epi8(pos, _mm256_shuffle_epi8(ausnahmePosition, platz), gleich);
            drin = _mm256_or_si256(drin, gleich);
        }
        // The count before each byte within each half; the upper half reads its entries
        // from where the lower half's stop.
        const __m256i eins = _mm256_and_si256(drin, _mm256_set1_epi8(1));
        __m256i summe = _mm256_add_epi8(eins, _mm256_slli_si256(eins, 1));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 2));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 4));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 8));
        const __m256i rang = _mm256_sub_epi8(summe, eins);
        const auto maske = static_cast<unsigned>(_mm256_movemask_epi8(drin));
        const auto unten = static_cast<unsigned>(__builtin_popcount(maske & 0xFFFF));
        const __m256i eintraege = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k + unten)), 1);
        const __m256i s = _mm256_shuffle_epi8(eintraege, rang);
        __m256i q = _mm256_add_epi8(pos, s);
        q = _mm256_min_epu8(q, _mm256_sub_epi8(q, laenge));
        const __m256i aus = nachschlagen(zeichen, q);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(x, aus, drin));
        return weiter(k, static_cast<unsigned>(__builtin_popcount(maske)), periode);
    }

    __attribute__((target("avx2,popcnt"))) std::size_t ueber(const Tabellen& t, std::size_t k,
                                                             char* anfang, char* ende) const
    {
        auto b = *this;
        // Opaque to the compiler, so that each stufe subtracts 16 from the one before
        // instead of holding a constant of its own: the extended alphabet's thirteen
        // stufen would need more registers than there are.
        asm("" : "+x"(b.sechzehn));
        return bloecke<32>(b, t, k, anfang, ende);
    }
};

// The standard alphabet (26 in a run), the extended one (95 in a run and 9 others, 104
// characters), and room for any other.
template <template <int, int, bool> class Block>
std::size_t nachGroesse(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                        std::size_t periode, char* anfang, char* ende)
{
    const int lauf = t.laufPosition.anzahl, zeichen = t.zeichenStufen.anzahl;
    if (lauf == 2 && zeichen == 2 && t.ausnahmen == 0)
        return Block<2, 2, false>(t, schritt, periode).ueber(t, k, anfang, ende);
    if (lauf == 6 && zeichen == 7)
        return Block<6, 7, true>(t, schritt, periode).ueber(t, k, anfang, ende);
    return Block<8, 8, true>(t, schritt, periode).ueber(t, k, anfang, ende);
}

} // namespace

std::size_t VerschiebenSsse3(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                             std::size_t periode, char* anfang, char* ende)
{
    return nachGroesse<Ssse3Block>(t, schritt, k, periode, anfang, ende);
}

std::size_t VerschiebenAvx2(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                            std::size_t periode, char* anfang, char* ende)
{
    return nachGroesse<Avx2Block>(t, schritt, k, periode, anfang, ende);
}

namespace {

// The tables in registers for the whole call. Two 128-byte lookups give the position of
// every byte value, one more the alphabet character; the entries spread over the alphabet
// bytes by an expand in the mask's order. EinLauf: the alphabet is one run of at most 64
// bytes, told by a compare, with one 64-byte lookup for the positions and one for the
// characters.
template <bool EinLauf>
struct Avx512Block {
    __m512i position[4], zeichen[2], laenge;
    __m512i laufAnfang, laufLaenge, laufPosition;
    const uint8_t* schritt;
    std::size_t periode;

    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt")))
    Avx512Block(const Tabellen& t, const uint8_t* schritt, std::size_t periode)
        : schritt(schritt), periode(periode)
    {
        for (std::size_t i = 0; i < 4; ++i)
            position[i] = _mm512_load_si512(t.position.data() + 64 * i);
        zeichen[0] = _mm512_load_si512(t.zeichen.data());
        zeichen[1] = _mm512_load_si512(t.zeichen.data() + 64);
        laenge = _mm512_set1_epi8(static_cast<char>(t.laenge));
        laufAnfang = _mm512_set1_epi8(static_cast<char>(t.laufAnfang));
        laufLaenge = _mm512_set1_epi8(static_cast<char>(t.laufLaenge));
        laufPosition = _mm512_load_si512(t.laufPosition64.data());
    }

    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t
    schieben(char* p, std::size_t k) const
    {
        const __m512i x = _mm512_loadu_si512(p);
        __m512i pos;
        __mmask64 drin;
        if constexpr (EinLauf) {
            const __m512i d = _mm512_sub_epi8(x, laufAnfang);
            drin = _mm512_cmplt_epu8_mask(d, laufLaenge);
            pos = _mm512_maskz_permutexvar_epi8(drin, d, laufPosition);
        } else {
            pos = _mm512_mask_blend_epi8(_mm512_movepi8_mask(x),
                                         _mm512_permutex2var_epi8(position[0], x, position[1]),
                                         _mm512_permutex2var_epi8(position[2], x, position[3]));
            drin = ~_mm512_movepi8_mask(pos);
        }
        __m512i eintraege = _mm512_loadu_si512(schritt + k);
        // Kept in a register: an expand straight from memory is much slower.
        asm("" : "+v"(eintraege));
        const __m512i s = _mm512_maskz_expand_epi8(drin, eintraege);
        __m512i q = _mm512_add_epi8(pos, s);
        q = _mm512_min_epu8(q, _mm512_sub_epi8(q, laenge));
        const __m512i aus = EinLauf ? _mm512_maskz_permutexvar_epi8(drin, q, zeichen[0])
                                    : _mm512_permutex2var_epi8(zeichen[0], q, zeichen[1]);
        _mm512_storeu_si512(p, _mm512_mask_blend_epi8(drin, x, aus));
        return weiter(k, static_cast<unsigned>(__builtin_popcountll(drin)), periode);
    }

    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t
    ueber(const Tabellen& t, std::size_t k, char* anfang, char* ende) const
    {
        const auto b = *this;
        return bloecke<64>(b, t, k, anfang, ende);
    }
};

} // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t
VerschiebenAvx512(const Tabellen& t, const uint8_t* schritt, std::size_t k, std::size_t periode,
                  char* anfang, char* ende)
{
    if (t.einLauf64)
        return Avx512Block<true>(t, schritt, periode).ueber(t, k, anfang, ende);
    return Avx512Block<false>(t, schritt, periode).ueber(t, k, anfang, ende);
}
#endif

} // namespace borkan::simd
