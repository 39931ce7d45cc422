// The shift run with AVX-512 (BW, VBMI, VBMI2): 64 bytes at a time.
#include "core/Avx512.h"
#include "core/VektorBloecke.h"
#include "core/VerschiebungSimd.h"

#if defined(__x86_64__)
namespace borkan::simd {
BORKAN_AVX512_NAMENSRAUM_ANFANG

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

    BORKAN_AVX512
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

    BORKAN_AVX512 std::size_t schieben(char* p, std::size_t k) const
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
        BORKAN_AVX512_IM_REGISTER(eintraege);
        const __m512i s = _mm512_maskz_expand_epi8(drin, eintraege);
        __m512i q = _mm512_add_epi8(pos, s);
        q = _mm512_min_epu8(q, _mm512_sub_epi8(q, laenge));
        const __m512i aus = EinLauf ? _mm512_maskz_permutexvar_epi8(drin, q, zeichen[0])
                                    : _mm512_permutex2var_epi8(zeichen[0], q, zeichen[1]);
        _mm512_storeu_si512(p, _mm512_mask_blend_epi8(drin, x, aus));
        return weiter(k, static_cast<unsigned>(__builtin_popcountll(drin)), periode);
    }

    BORKAN_AVX512 std::size_t ueber(const Tabellen& t, std::size_t k, char* anfang,
                                    char* ende) const
    {
        const auto b = *this;
        return bloecke<64>(b, t, k, anfang, ende);
    }
};

} // namespace

BORKAN_AVX512 std::size_t VerschiebenAvx512(const Tabellen& t, const uint8_t* schritt,
                                            std::size_t k, std::size_t periode, char* anfang,
                                            char* ende)
{
    if (t.einLauf64)
        return Avx512Block<true>(t, schritt, periode).ueber(t, k, anfang, ende);
    return Avx512Block<false>(t, schritt, periode).ueber(t, k, anfang, ende);
}

BORKAN_AVX512_NAMENSRAUM_ENDE
} // namespace borkan::simd
#endif
