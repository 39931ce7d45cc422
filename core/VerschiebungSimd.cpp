#include "core/VerschiebungSimd.h"

#include <algorithm>
#include <cstring>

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
    ausnahmen = 0;
    for (std::size_t b = 0; b < 256; ++b) {
        if (!position1[b] || (b >= besterAnfang && b < besterAnfang + besteLaenge))
            continue;
        if (ausnahmen == static_cast<int>(ausnahmeByte.size()))
            return; // too many to test one by one: fuerSchmal stays false
        ausnahmeByte[static_cast<std::size_t>(ausnahmen)] = static_cast<uint8_t>(b);
        ausnahmePosition[static_cast<std::size_t>(ausnahmen)] = position[b];
        ++ausnahmen;
    }
    // The slots a block for more single bytes has beyond these: a byte of the run with
    // its own position, which changes nothing.
    for (std::size_t a = static_cast<std::size_t>(ausnahmen); a < ausnahmeByte.size(); ++a) {
        ausnahmeByte[a] = laufAnfang;
        ausnahmePosition[a] = position[laufAnfang];
    }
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

// The tables in registers for the whole call, as many stufen and single bytes as the
// alphabet has known at compile time, so that the lookups unroll: the two alphabets
// have their own, every other alphabet takes the largest.
template <int LaufStufen, int ZeichenStufen, int Ausnahmen>
struct Ssse3Block {
    __m128i lauf[LaufStufen], zeichen[ZeichenStufen];
    __m128i ausnahme[Ausnahmen + 1], ausnahmePosition[Ausnahmen + 1];
    __m128i laufAnfang, laufLetzte, laenge;

    __attribute__((target("ssse3"))) explicit Ssse3Block(const Tabellen& t)
    {
        for (int j = 0; j < LaufStufen; ++j)
            lauf[j] =
                _mm_load_si128(reinterpret_cast<const __m128i*>(t.laufPosition.stufe[j].data()));
        for (int j = 0; j < ZeichenStufen; ++j)
            zeichen[j] =
                _mm_load_si128(reinterpret_cast<const __m128i*>(t.zeichenStufen.stufe[j].data()));
        for (int a = 0; a < Ausnahmen; ++a) {
            ausnahme[a] = _mm_set1_epi8(static_cast<char>(t.ausnahmeByte[a]));
            ausnahmePosition[a] = _mm_set1_epi8(static_cast<char>(t.ausnahmePosition[a]));
        }
        laufAnfang = _mm_set1_epi8(static_cast<char>(t.laufAnfang));
        laufLetzte = _mm_set1_epi8(static_cast<char>(t.laufLaenge - 1));
        laenge = _mm_set1_epi8(static_cast<char>(t.laenge));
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

    __attribute__((target("ssse3"))) std::size_t schieben(char* p, const uint8_t* schritt,
                                                          std::size_t k, std::size_t periode) const
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Positions 0..L-1 of the alphabet bytes (any value for the others).
        const __m128i d = _mm_sub_epi8(x, laufAnfang);
        __m128i drin = _mm_cmpeq_epi8(_mm_min_epu8(d, laufLetzte), d);
        __m128i pos = _mm_and_si128(nachschlagen(lauf, d), drin);
        for (int a = 0; a < Ausnahmen; ++a) {
            const __m128i gleich = _mm_cmpeq_epi8(x, ausnahme[a]);
            pos = _mm_or_si128(pos, _mm_and_si128(gleich, ausnahmePosition[a]));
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
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_or_si128(_mm_and_si128(drin, aus), _mm_andnot_si128(drin, x)));
        return weiter(k,
                      static_cast<unsigned>(
                          __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(drin)))),
                      periode);
    }

    __attribute__((target("ssse3"))) std::size_t ueber(const Tabellen& t, const uint8_t* schritt,
                                                       std::size_t k, std::size_t periode,
                                                       char* anfang, char* ende) const
    {
        char* p = anfang;
        for (; ende - p >= 16; p += 16)
            k = schieben(p, schritt, k, periode);
        if (p != ende) {
            Rest<16> rest(t, p, ende);
            k = schieben(rest.bytes, schritt, k, periode);
            rest.zurueck();
        }
        return k;
    }
};

template <int LaufStufen, int ZeichenStufen, int Ausnahmen>
struct Avx2Block {
    __m256i lauf[LaufStufen], zeichen[ZeichenStufen];
    __m256i ausnahme[Ausnahmen + 1], ausnahmePosition[Ausnahmen + 1];
    __m256i laufAnfang, laufLetzte, laenge;

    __attribute__((target("avx2"))) static __m256i laden(const std::array<uint8_t, 16>& s)
    {
        return _mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i*>(s.data())));
    }

    __attribute__((target("avx2"))) explicit Avx2Block(const Tabellen& t)
    {
        for (int j = 0; j < LaufStufen; ++j)
            lauf[j] = laden(t.laufPosition.stufe[j]);
        for (int j = 0; j < ZeichenStufen; ++j)
            zeichen[j] = laden(t.zeichenStufen.stufe[j]);
        for (int a = 0; a < Ausnahmen; ++a) {
            ausnahme[a] = _mm256_set1_epi8(static_cast<char>(t.ausnahmeByte[a]));
            ausnahmePosition[a] = _mm256_set1_epi8(static_cast<char>(t.ausnahmePosition[a]));
        }
        laufAnfang = _mm256_set1_epi8(static_cast<char>(t.laufAnfang));
        laufLetzte = _mm256_set1_epi8(static_cast<char>(t.laufLaenge - 1));
        laenge = _mm256_set1_epi8(static_cast<char>(t.laenge));
    }

    template <int Stufen>
    __attribute__((target("avx2"))) static __m256i nachschlagen(const __m256i (&s)[Stufen],
                                                                __m256i i)
    {
        __m256i r = _mm256_shuffle_epi8(s[0], i);
        for (int j = 1; j < Stufen; ++j) {
            i = _mm256_sub_epi8(i, _mm256_set1_epi8(16));
            r = _mm256_xor_si256(r, _mm256_shuffle_epi8(s[j], i));
        }
        return r;
    }

    __attribute__((target("avx2,popcnt"))) std::size_t
    schieben(char* p, const uint8_t* schritt, std::size_t k, std::size_t periode) const
    {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i d = _mm256_sub_epi8(x, laufAnfang);
        __m256i drin = _mm256_cmpeq_epi8(_mm256_min_epu8(d, laufLetzte), d);
        __m256i pos = _mm256_and_si256(nachschlagen(lauf, d), drin);
        for (int a = 0; a < Ausnahmen; ++a) {
            const __m256i gleich = _mm256_cmpeq_epi8(x, ausnahme[a]);
            pos = _mm256_or_si256(pos, _mm256_and_si256(gleich, ausnahmePosition[a]));
            drin = _mm256_or_si256(drin, gleich);
        }
        // The count before each byte within each half, then the lower half's count
        // carried into the upper one.
        const __m256i eins = _mm256_and_si256(drin, _mm256_set1_epi8(1));
        __m256i summe = _mm256_add_epi8(eins, _mm256_slli_si256(eins, 1));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 2));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 4));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 8));
        const __m256i haelfte = _mm256_shuffle_epi8(summe, _mm256_set1_epi8(15));
        summe = _mm256_add_epi8(summe, _mm256_permute2x128_si256(haelfte, haelfte, 0x08));
        const __m256i rang = _mm256_sub_epi8(summe, eins);
        const auto* s128 = reinterpret_cast<const __m128i*>(schritt + k);
        const __m256i vorn =
            _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_loadu_si128(s128)), rang);
        const __m256i hinten =
            _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_loadu_si128(s128 + 1)), rang);
        const __m256i s =
            _mm256_blendv_epi8(vorn, hinten, _mm256_cmpgt_epi8(rang, _mm256_set1_epi8(15)));
        __m256i q = _mm256_add_epi8(pos, s);
        q = _mm256_min_epu8(q, _mm256_sub_epi8(q, laenge));
        const __m256i aus = nachschlagen(zeichen, q);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(x, aus, drin));
        return weiter(k,
                      static_cast<unsigned>(
                          __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(drin)))),
                      periode);
    }

    __attribute__((target("avx2,popcnt"))) std::size_t ueber(const Tabellen& t,
                                                             const uint8_t* schritt, std::size_t k,
                                                             std::size_t periode, char* anfang,
                                                             char* ende) const
    {
        char* p = anfang;
        for (; ende - p >= 32; p += 32)
            k = schieben(p, schritt, k, periode);
        if (p != ende) {
            Rest<32> rest(t, p, ende);
            k = schieben(rest.bytes, schritt, k, periode);
            rest.zurueck();
        }
        return k;
    }
};

// The standard alphabet (26 in a run), the extended one (95 in a run and 9 others, 104
// characters), and room for any other.
template <template <int, int, int> class Block>
std::size_t nachGroesse(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                        std::size_t periode, char* anfang, char* ende)
{
    const int lauf = t.laufPosition.anzahl, zeichen = t.zeichenStufen.anzahl;
    if (lauf == 2 && zeichen == 2 && t.ausnahmen == 0)
        return Block<2, 2, 0>(t).ueber(t, schritt, k, periode, anfang, ende);
    if (lauf == 6 && zeichen == 7 && t.ausnahmen == 9)
        return Block<6, 7, 9>(t).ueber(t, schritt, k, periode, anfang, ende);
    return Block<8, 8, 16>(t).ueber(t, schritt, k, periode, anfang, ende);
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

// The tables in registers for the whole call.
struct Register512 {
    __m512i position[4], zeichen[2], laenge;
    __m512i laufAnfang, laufLaenge, laufPosition;
};

// Two 128-byte lookups give the position of every byte value, one more the alphabet
// character; the entries spread over the alphabet bytes by an expand in the mask's order.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) inline std::size_t
block512(const Register512& r, const uint8_t* schritt, std::size_t periode, char* p, std::size_t k)
{
    const __m512i x = _mm512_loadu_si512(p);
    const __m512i pos = _mm512_mask_blend_epi8(
        _mm512_movepi8_mask(x), _mm512_permutex2var_epi8(r.position[0], x, r.position[1]),
        _mm512_permutex2var_epi8(r.position[2], x, r.position[3]));
    const __mmask64 drin = ~_mm512_movepi8_mask(pos);
    __m512i eintraege = _mm512_loadu_si512(schritt + k);
    // Kept in a register: an expand straight from memory is much slower.
    asm("" : "+v"(eintraege));
    const __m512i s = _mm512_maskz_expand_epi8(drin, eintraege);
    __m512i q = _mm512_add_epi8(pos, s);
    q = _mm512_min_epu8(q, _mm512_sub_epi8(q, r.laenge));
    const __m512i aus = _mm512_permutex2var_epi8(r.zeichen[0], q, r.zeichen[1]);
    _mm512_storeu_si512(p, _mm512_mask_blend_epi8(drin, x, aus));
    return weiter(k, static_cast<unsigned>(__builtin_popcountll(drin)), periode);
}

// One run of at most 64 bytes: a compare tells the alphabet bytes, one 64-byte lookup
// gives their positions and one more the characters.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) inline std::size_t
block512Lauf(const Register512& r, const uint8_t* schritt, std::size_t periode, char* p,
             std::size_t k)
{
    const __m512i x = _mm512_loadu_si512(p);
    const __m512i d = _mm512_sub_epi8(x, r.laufAnfang);
    const __mmask64 drin = _mm512_cmplt_epu8_mask(d, r.laufLaenge);
    const __m512i pos = _mm512_maskz_permutexvar_epi8(drin, d, r.laufPosition);
    __m512i eintraege = _mm512_loadu_si512(schritt + k);
    asm("" : "+v"(eintraege));
    const __m512i s = _mm512_maskz_expand_epi8(drin, eintraege);
    __m512i q = _mm512_add_epi8(pos, s);
    q = _mm512_min_epu8(q, _mm512_sub_epi8(q, r.laenge));
    const __m512i aus = _mm512_maskz_permutexvar_epi8(drin, q, r.zeichen[0]);
    _mm512_storeu_si512(p, _mm512_mask_blend_epi8(drin, x, aus));
    return weiter(k, static_cast<unsigned>(__builtin_popcountll(drin)), periode);
}

} // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) std::size_t
VerschiebenAvx512(const Tabellen& t, const uint8_t* schritt, std::size_t k, std::size_t periode,
                  char* anfang, char* ende)
{
    Register512 r;
    for (std::size_t i = 0; i < 4; ++i)
        r.position[i] = _mm512_load_si512(t.position.data() + 64 * i);
    r.zeichen[0] = _mm512_load_si512(t.zeichen.data());
    r.zeichen[1] = _mm512_load_si512(t.zeichen.data() + 64);
    r.laenge = _mm512_set1_epi8(static_cast<char>(t.laenge));
    r.laufAnfang = _mm512_set1_epi8(static_cast<char>(t.laufAnfang));
    r.laufLaenge = _mm512_set1_epi8(static_cast<char>(t.laufLaenge));
    r.laufPosition = _mm512_load_si512(t.laufPosition64.data());
    char* p = anfang;
    if (t.einLauf64) {
        for (; ende - p >= 64; p += 64)
            k = block512Lauf(r, schritt, periode, p, k);
        if (p != ende) {
            Rest<64> rest(t, p, ende);
            k = block512Lauf(r, schritt, periode, rest.bytes, k);
            rest.zurueck();
        }
        return k;
    }
    for (; ende - p >= 64; p += 64)
        k = block512(r, schritt, periode, p, k);
    if (p != ende) {
        Rest<64> rest(t, p, ende);
        k = block512(r, schritt, periode, rest.bytes, k);
        rest.zurueck();
    }
    return k;
}
#endif

} // namespace borkan::simd
