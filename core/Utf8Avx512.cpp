// The UTF-8 codec's kernels with AVX-512 (BW, VBMI2): 64 bytes at a time.
#include "core/Avx512.h"
#include "core/Utf8Kerne.h"

#if defined(__x86_64__)
namespace borkan::utf8::kern {
BORKAN_AVX512_NAMENSRAUM_ANFANG

// The same as zuKernbytesSsse3 and the euro sign, sixty-four bytes at a time: the
// continuation bytes are dropped by a compress. Every block starts 64 bytes after the last,
// whatever it held, so that no load waits for the one before: a sequence begun at a
// block's end is written with it, and its continuation bytes are those the next block
// must begin with.
BORKAN_AVX512 Stand zuKernbytesAvx512(const unsigned char* p, const unsigned char* ende, char* ziel)
{
    uint64_t uebertrag = 0; // continuation bytes at the block's start that the last one began
    uint64_t offen = 0;     // bytes of the last block's cut sequence before its end: 0, 1 or 2
    while (ende - p > 65) {
        const __m512i v = _mm512_loadu_si512(p);
        const __m512i danach = _mm512_loadu_si512(p + 1);
        const __m512i danach2 = _mm512_loadu_si512(p + 2);
        const __mmask64 c2 = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0xC2)));
        const __mmask64 c3 = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0xC3)));
        const __mmask64 euro = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0xE2)))
                               & _mm512_cmpeq_epi8_mask(danach, _mm512_set1_epi8(char(0x82)))
                               & _mm512_cmpeq_epi8_mask(danach2, _mm512_set1_epi8(char(0xAC)));
        const __mmask64 start = c2 | c3;
        const __mmask64 folge = _mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(-64)); // 80..BF
        const __mmask64 unterA0Danach =
            _mm512_cmplt_epi8_mask(danach, _mm512_set1_epi8(-96)); // 80..9F
        __mmask64 sonst =
            _mm512_testn_epi8_mask(v, v) | (_mm512_movepi8_mask(v) & ~(start | euro | folge));
        // The continuation bytes are exactly those that the leads before them ask for.
        const uint64_t erwartet = (start | euro) << 1 | euro << 2 | uebertrag;
        if (sonst || folge != erwartet || (unterA0Danach & c2))
            break;
        __m512i wert = _mm512_mask_mov_epi8(v, c2, danach);
        wert = _mm512_mask_mov_epi8(wert, c3, _mm512_add_epi8(danach, _mm512_set1_epi8(0x40)));
        wert = _mm512_mask_mov_epi8(wert, euro, _mm512_set1_epi8(char(0x80)));
        _mm512_storeu_si512(ziel, _mm512_maskz_compress_epi8(~folge, wert));
        ziel += __builtin_popcountll(~folge);
        uebertrag = (start | euro) >> 63 | euro >> 62;
        offen = (start | euro) >> 63 | (euro >> 62 & 1) << 1;
        p += 64;
    }
    // A sequence cut at the last block's end is read again, its end not yet looked at.
    if (offen != 0) {
        p -= offen;
        --ziel;
    }
    return {p, ziel};
}

namespace {

// Sixty-four bytes without NUL at a time, whose only bytes of 0x80..0x9F are euro signs: a
// lead and a second byte for each, side by side, and a compress keeps the leads in use. The
// euro sign's third byte goes into the unused lead of the one-byte character after it,
// which in German text nearly always follows; where it does not, the block goes by the
// table. So no block branches on whether it holds a euro sign, which every second does
// in a text of the extended alphabet.
template <bool umbruchAlsCrLf>
BORKAN_AVX512 Stand zurueckNach(const unsigned char* k, const unsigned char* ende, char* ziel,
                                const std::array<uint32_t, 256>& r)
{
    constexpr uint64_t Gerade = 0x5555555555555555, Ungerade = ~Gerade;
    const __m512i ersteHaelfte = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const __m512i zweiteHaelfte = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    uint64_t uebertrag = 0; // the last block ended in a euro sign, whose third byte is due
    for (; ende - k >= 64; k += 64) {
        const __m512i v = _mm512_loadu_si512(k);
        if (_mm512_testn_epi8_mask(v, v))
            break;
        const uint64_t euro = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0x80)));
        const uint64_t c1 = _mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(-96)); // 0x80..0x9F
        uint64_t mehr = _mm512_movepi8_mask(v); // characters of two or three bytes
        uint64_t lf = 0;
        if constexpr (umbruchAlsCrLf) {
            lf = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n'));
            mehr |= lf;
        }
        const uint64_t dritte = euro << 1 | uebertrag; // leads that carry a third byte
        if ((c1 & ~euro) | (dritte & mehr)) {
            if (uebertrag)
                *ziel++ = char(0xAC);
            uebertrag = 0;
            for (int i = 0; i < 64; ++i) // by the table
                schreiben(r, k[i], ziel);
            continue;
        }
        // Leads C2 for A0..BF and C3 for C0..FF, whose second bytes lose bit 6.
        const __m512i bit7AlsBit6 = _mm512_srli_epi16(v, 1);
        __m512i erstes = _mm512_ternarylogic_epi64(_mm512_srli_epi16(v, 6), _mm512_set1_epi8(1),
                                                   _mm512_set1_epi8(char(0xC2)), 0xEA); // A&B|C
        erstes = _mm512_mask_mov_epi8(erstes, euro, _mm512_set1_epi8(char(0xE2)));
        erstes = _mm512_mask_mov_epi8(erstes, dritte, _mm512_set1_epi8(char(0xAC)));
        if constexpr (umbruchAlsCrLf)
            erstes = _mm512_mask_mov_epi8(erstes, lf, _mm512_set1_epi8('\r'));
        __m512i zweites = _mm512_ternarylogic_epi64(v, bit7AlsBit6, _mm512_set1_epi8(0x40),
                                                    0x70); // A & ~(B & C)
        zweites = _mm512_mask_mov_epi8(zweites, euro, _mm512_set1_epi8(char(0x82)));
        // Pairs of each 128-bit lane's low and high halves, put back in order.
        const __m512i unten = _mm512_unpacklo_epi8(erstes, zweites);
        const __m512i oben = _mm512_unpackhi_epi8(erstes, zweites);
        const uint64_t leads = mehr | dritte;
        const uint64_t behalten0 = _pdep_u64(leads & 0xFFFFFFFF, Gerade) | Ungerade;
        const uint64_t behalten1 = _pdep_u64(leads >> 32, Gerade) | Ungerade;
        _mm512_storeu_si512(
            ziel, _mm512_maskz_compress_epi8(behalten0,
                                             _mm512_permutex2var_epi64(unten, ersteHaelfte, oben)));
        ziel += __builtin_popcountll(behalten0);
        _mm512_storeu_si512(ziel,
                            _mm512_maskz_compress_epi8(
                                behalten1, _mm512_permutex2var_epi64(unten, zweiteHaelfte, oben)));
        ziel += __builtin_popcountll(behalten1);
        uebertrag = euro >> 63;
    }
    if (uebertrag)
        *ziel++ = char(0xAC);
    return {k, ziel};
}

} // namespace

BORKAN_AVX512 Stand zurueckAvx512(bool umbruchAlsCrLf, const unsigned char* k,
                                  const unsigned char* ende, char* ziel,
                                  const std::array<uint32_t, 256>& r)
{
    return umbruchAlsCrLf ? zurueckNach<true>(k, ende, ziel, r)
                          : zurueckNach<false>(k, ende, ziel, r);
}

BORKAN_AVX512_NAMENSRAUM_ENDE
} // namespace borkan::utf8::kern
#endif
