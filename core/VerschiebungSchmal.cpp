// The shift run with SSSE3 and AVX2: 16 and 32 bytes at a time.
#include "core/VektorBloecke.h"
#include "core/VerschiebungSimd.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace borkan::simd {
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
    static constexpr bool mitBlendv = false;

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
    // How many alphabet bytes (-1 in `drin`) come before each byte: the running sum of
    // drin is minus the count up to the byte, so drin less it is the count before it. How
    // many the lower half holds (AVX2) and the whole block; then the entries schritt[k + that].
    __attribute__((target("ssse3"))) static void rang(V drin, V& rang, unsigned& unten,
                                                      unsigned& anzahl)
    {
        V summe = _mm_add_epi8(drin, _mm_slli_si128(drin, 1));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 2));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 4));
        summe = _mm_add_epi8(summe, _mm_slli_si128(summe, 8));
        rang = _mm_sub_epi8(drin, summe);
        unten = 0;
        anzahl = (256 - (static_cast<unsigned>(_mm_extract_epi16(summe, 7)) >> 8)) & 0xFF;
    }
    __attribute__((target("ssse3"))) static V eintraege(V rang, unsigned, const uint8_t* schritt,
                                                        std::size_t k)
    {
        return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const V*>(schritt + k)), rang);
    }
};

struct Avx2 {
    using V = __m256i;
    static constexpr std::size_t Breite = 32;
    static constexpr bool mitBlendv = true;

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
    __attribute__((target("avx2,popcnt"))) static void rang(V drin, V& rang, unsigned& unten,
                                                            unsigned& anzahl)
    {
        V summe = _mm256_add_epi8(drin, _mm256_slli_si256(drin, 1));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 2));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 4));
        summe = _mm256_add_epi8(summe, _mm256_slli_si256(summe, 8));
        rang = _mm256_sub_epi8(drin, summe);
        const auto maske = static_cast<unsigned>(_mm256_movemask_epi8(drin));
        unten = static_cast<unsigned>(__builtin_popcount(maske & 0xFFFF));
        anzahl = static_cast<unsigned>(__builtin_popcount(maske));
    }
    __attribute__((target("avx2"))) static V eintraege(V rang, unsigned unten,
                                                       const uint8_t* schritt, std::size_t k)
    {
        const V e = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(schritt + k + unten)), 1);
        return _mm256_shuffle_epi8(e, rang);
    }
};

// How the positions and characters are found, each the tables it needs held for the call
// (a copy no store to the text can reach, as far as the compiler sees, so that they stay in
// registers). position() gives each byte's position 0..L-1 (any value for a byte outside
// the alphabet) and the mask of the alphabet bytes; zeichen() the character at q < L.

// The standard alphabet: one run in order, the byte less its first.
template <class V>
struct InReihe {
    static constexpr bool lang = false;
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

// The extended alphabet: pieces of byte values by high nibble and of positions by eight, as
// many bytes that fit no piece and whether positions do known at compile time.
template <class V, int Einzelne, bool MitAusnahmen>
struct Stueckweise {
    static constexpr bool lang = true;
    using W = typename V::V;
    W pGrenze, pErstes, pZweites, klasseHoch, klasseTief, tief;
    W zGrenze, zErstes, zZweites, zSalz, zSchluessel, zWert;
    W einzelnByte[2], einzelnWert[2];
    explicit Stueckweise(const Tabellen& t)
        : pGrenze(V::tabelle(t.positionStuecke.grenze)),
          pErstes(V::tabelle(t.positionStuecke.erstes)),
          pZweites(
              V::tabelle(V::mitBlendv ? t.positionStuecke.zweites : t.positionStuecke.wechsel)),
          klasseHoch(V::tabelle(t.klasseHoch)), klasseTief(V::tabelle(t.klasseTief)),
          tief(V::alle(15)), zGrenze(V::tabelle(t.zeichenStuecke.grenze)),
          zErstes(V::tabelle(t.zeichenStuecke.erstes)),
          zZweites(V::tabelle(V::mitBlendv ? t.zeichenStuecke.zweites : t.zeichenStuecke.wechsel)),
          zSalz(V::tabelle(t.zeichenSalz)), zSchluessel(V::tabelle(t.zeichenSchluessel)),
          zWert(V::tabelle(V::mitBlendv ? t.zeichenWert : t.zeichenKorrektur))
    {
        for (std::size_t i = 0; i < 2; ++i) {
            einzelnByte[i] = V::alle(t.einzelnByte[i]);
            einzelnWert[i] = V::alle(V::mitBlendv ? t.einzelnPosition[i] : t.einzelnKorrektur[i]);
        }
    }
    // The piece's difference: the first, or where the value lies beyond the first piece's
    // last (both in one nibble or eight, so a signed compare orders them) the second. With
    // blendv one instruction chooses it, without the XOR of both where the second applies.
    __attribute__((always_inline)) static W stueck(W wert, W index, W grenze, W erstes, W zweites)
    {
        const W zweitesStueck = V::groesser(wert, V::nachschlagen(grenze, index));
        if constexpr (V::mitBlendv)
            return V::plus(wert, V::waehlen(V::nachschlagen(erstes, index),
                                            V::nachschlagen(zweites, index), zweitesStueck));
        else
            return V::plus(wert,
                           V::entweder(V::nachschlagen(erstes, index),
                                       V::und(zweitesStueck, V::nachschlagen(zweites, index))));
    }
    __attribute__((always_inline)) void position(W x, W& pos, W& drin) const
    {
        const W h = V::hoch(x);
        pos = stueck(x, h, pGrenze, pErstes, pZweites);
        for (int i = 0; i < Einzelne; ++i) {
            const W gleich = V::gleich(x, einzelnByte[i]);
            if constexpr (V::mitBlendv)
                pos = V::waehlen(pos, einzelnWert[i], gleich);
            else
                pos = V::plus(pos, V::und(gleich, einzelnWert[i]));
        }
        const W klasse =
            V::und(V::nachschlagen(klasseHoch, h), V::nachschlagen(klasseTief, V::und(x, tief)));
        drin = V::groesser(klasse, V::alle(0));
    }
    __attribute__((always_inline)) W zeichen(W q) const
    {
        const W acht = V::achtel(q);
        W c = stueck(q, acht, zGrenze, zErstes, zZweites);
        if constexpr (MitAusnahmen) {
            const W platz = V::entweder(V::nachschlagen(zSalz, acht), q);
            const W gleich = V::gleich(V::nachschlagen(zSchluessel, platz), q);
            if constexpr (V::mitBlendv)
                c = V::waehlen(c, V::nachschlagen(zWert, platz), gleich);
            else
                c = V::entweder(c, V::und(gleich, V::nachschlagen(zWert, platz)));
        }
        return c;
    }
};

// Any other alphabet of a run and up to 16 other bytes: chained lookups of 16 entries
// (Stufentabelle), as many as the alphabet needs known at compile time so that they unroll.
template <class V, int LaufStufen, int ZeichenStufen, bool MitAusnahmen>
struct Stufen {
    static constexpr bool lang = MitAusnahmen;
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
// reduced below L, the characters, put back by a mask. In two steps: what needs no entry
// (vorbereiten) for the next block while the entries of this one are taken (vollenden).
template <class V, class Suche>
struct Block {
    Suche suche;
    typename V::V laenge;
    const uint8_t* schritt;
    std::size_t periode;

    // The standard alphabet's chain is short enough as it is: in two steps it took longer.
    static constexpr bool zweistufig = Suche::lang;

    struct Vorstufe {
        typename V::V x, pos, drin, rang;
        unsigned unten, anzahl;
    };

    Block(const Tabellen& t, const uint8_t* schritt, std::size_t periode)
        : suche(t), laenge(V::alle(t.laenge)), schritt(schritt), periode(periode)
    {
    }

    __attribute__((always_inline)) Vorstufe vorbereiten(const char* p) const
    {
        Vorstufe v;
        v.x = V::laden(p);
        suche.position(v.x, v.pos, v.drin);
        V::rang(v.drin, v.rang, v.unten, v.anzahl);
        return v;
    }

    __attribute__((always_inline)) std::size_t vollenden(char* p, const Vorstufe& v,
                                                         std::size_t k) const
    {
        auto q = V::plus(v.pos, V::eintraege(v.rang, v.unten, schritt, k)); // at most 2L - 2
        q = V::kleiner(q, V::minus(q, laenge));
        V::speichern(p, V::waehlen(v.x, suche.zeichen(q), v.drin));
        return weiter(k, v.anzahl, periode);
    }

    __attribute__((always_inline)) std::size_t schieben(char* p, std::size_t k) const
    {
        return vollenden(p, vorbereiten(p), k);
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
    if (t.stueckweise) {
        if (t.einzelne == 1 && t.zeichenAusnahmen > 0) // the extended alphabet
            return ueber<V, Stueckweise<V, 1, true>>(t, schritt, k, periode, anfang, ende);
        return ueber<V, Stueckweise<V, 2, true>>(t, schritt, k, periode, anfang, ende);
    }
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

} // namespace borkan::simd
#endif
