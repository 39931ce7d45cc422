// UTF-8 straight to the core's bytes and back, without the detour through QString, so
// that borkan-cli --utf8 streams nearly as fast as the shift runs.
#include "core/Utf8.h"

#include "core/Utf8Kerne.h"

#include "core/Befehlssatz.h"
#include "core/Windows1252.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace borkan::utf8 {

namespace kern {

// Each byte as it goes into a UTF-8 file: its character's sequence in the low three bytes
// in memory order, so that one unaligned store of four writes it, and the sequence's length
// in the high byte. A line break is CR LF, or LF alone for bytes that have their CRs.
const std::array<uint32_t, 256>& tabelle(bool umbruchAlsCrLf)
{
    static const auto bilden = [](bool crLf) {
        std::array<uint32_t, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b) {
            const char16_t c = cp1252::toUnicode(static_cast<unsigned char>(b));
            unsigned char u[4] = {};
            if (c == u'\n' && crLf) {
                u[0] = '\r';
                u[1] = '\n';
                u[3] = 2;
            } else if (c < 0x80) {
                u[0] = static_cast<unsigned char>(c);
                u[3] = 1;
            } else if (c < 0x800) {
                u[0] = static_cast<unsigned char>(0xC0 | c >> 6);
                u[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                u[3] = 2;
            } else {
                u[0] = static_cast<unsigned char>(0xE0 | c >> 12);
                u[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
                u[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                u[3] = 3;
            }
            std::memcpy(&t[b], u, 4);
        }
        return t;
    };
    static const std::array<uint32_t, 256> mitCr = bilden(true), ohneCr = bilden(false);
    return umbruchAlsCrLf ? mitCr : ohneCr;
}

} // namespace kern

namespace {

using kern::schreiben;
using kern::Stand;

// The core's byte for each code point below U+0800, the one- and two-byte sequences;
// 0 where Windows-1252 has none.
struct KernbyteTabelle {
    std::array<char, 0x800> byte{};
};

const KernbyteTabelle& kernbyteTabelle()
{
    static const KernbyteTabelle h = [] {
        KernbyteTabelle t;
        for (char16_t c = 0; c < t.byte.size(); ++c)
            t.byte[c] = static_cast<char>(cp1252::fromUnicode(c).value_or(0));
        return t;
    }();
    return h;
}

constexpr uint64_t HoheBits = 0x8080808080808080;

uint64_t achtBytesLaden(const void* p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Marks in the high bits: the lowest one is exact, those above a NUL may not be.
uint64_t nulMarken(uint64_t w)
{
    return (w - 0x0101010101010101) & ~w & HoheBits;
}

bool hatNul(uint64_t w)
{
    return nulMarken(w) != 0;
}

// Marks the bytes that are NUL or not ASCII; the lowest mark is the first such byte.
uint64_t nichtAscii(uint64_t w)
{
    return (w & HoheBits) | nulMarken(w);
}

// How many of the next eight bytes come before the first whose mask bit is set.
std::size_t vorDemErsten(uint64_t maske)
{
    static_assert(std::endian::native == std::endian::little);
    return static_cast<std::size_t>(std::countr_zero(maske)) / 8;
}

bool folgebyte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence with lead byte p[0] (not ASCII), 0 when the
// bytes up to `ende` are not one: overlong forms, surrogates and code points past
// U+10FFFF included, as every decoder refuses them.
std::size_t sequenz(const unsigned char* p, const unsigned char* ende)
{
    const unsigned char c = p[0];
    const auto rest = static_cast<std::size_t>(ende - p);
    if (c >= 0xC2 && c <= 0xDF)
        return rest >= 2 && folgebyte(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (rest < 3 || !folgebyte(p[1]) || !folgebyte(p[2]))
            return 0;
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (rest < 4 || !folgebyte(p[1]) || !folgebyte(p[2]) || !folgebyte(p[3]))
            return 0;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

#if defined(__x86_64__)
// For each set of places to drop among eight (bit i: byte i), the others in their order,
// and how many there are.
struct Auslassung {
    std::array<std::array<uint8_t, 16>, 256> auswahl{};
    std::array<uint8_t, 256> laenge{};
};

constexpr Auslassung auslassungen = [] {
    Auslassung t;
    for (std::size_t m = 0; m < 256; ++m) {
        uint8_t n = 0;
        for (uint8_t i = 0; i < 8; ++i)
            if (!(m >> i & 1))
                t.auswahl[m][n++] = i;
        t.laenge[m] = n;
        for (; n < 16; ++n)
            t.auswahl[m][n] = 0x80;
    }
    return t;
}();

// The low eight bytes of `w` without those at the places in `weg`.
__attribute__((target("ssse3"))) inline char* achtOhne(__m128i w, unsigned weg, char* ziel)
{
    const __m128i auswahl =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(auslassungen.auswahl[weg].data()));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(ziel), _mm_shuffle_epi8(w, auswahl));
    return ziel + auslassungen.laenge[weg];
}

// ASCII, the two-byte sequences of U+00A0..U+00FF, which is German text, and the euro sign:
// the byte of such a character is its second byte, plus 0x40 after C3, and 0x80 for the
// euro sign. Sixteen bytes at a time, as zuKernbytesAvx2 takes thirty-two; stops where
// anything else comes, for the caller to read one character.
__attribute__((target("ssse3"))) Stand zuKernbytesSsse3(const unsigned char* p,
                                                        const unsigned char* ende, char* ziel)
{
    const auto alle = [](char c) { return _mm_set1_epi8(c); };
    const auto maske = [](__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); };
    const auto waehlen = [](__m128i wo, __m128i ja, __m128i nein) {
        return _mm_or_si128(_mm_and_si128(wo, ja), _mm_andnot_si128(wo, nein));
    };
    uint32_t uebertrag = 0, offen = 0;
    while (ende - p > 17) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i danach = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i danach2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        const __m128i c2 = _mm_cmpeq_epi8(v, alle(char(0xC2)));
        const __m128i c3 = _mm_cmpeq_epi8(v, alle(char(0xC3)));
        const __m128i euroV =
            _mm_and_si128(_mm_cmpeq_epi8(v, alle(char(0xE2))),
                          _mm_and_si128(_mm_cmpeq_epi8(danach, alle(char(0x82))),
                                        _mm_cmpeq_epi8(danach2, alle(char(0xAC)))));
        const uint32_t euro = maske(euroV);
        const uint32_t start = maske(_mm_or_si128(c2, c3));
        const uint32_t folge = maske(_mm_cmplt_epi8(v, alle(-64)));              // 80..BF
        const uint32_t unterA0Danach = maske(_mm_cmplt_epi8(danach, alle(-96))); // 80..9F
        const uint32_t sonst =
            maske(_mm_cmpeq_epi8(v, _mm_setzero_si128())) | (maske(v) & ~(start | euro | folge));
        const uint32_t erwartet = ((start | euro) << 1 | euro << 2 | uebertrag) & 0xFFFF;
        if (sonst || folge != erwartet || (unterA0Danach & maske(c2)))
            break;
        __m128i wert = waehlen(c2, danach, v);
        wert = waehlen(c3, _mm_add_epi8(danach, alle(0x40)), wert);
        wert = waehlen(euroV, alle(char(0x80)), wert);
        ziel = achtOhne(wert, folge & 0xFF, ziel);
        ziel = achtOhne(_mm_srli_si128(wert, 8), folge >> 8, ziel);
        uebertrag = (start | euro) >> 15 | euro >> 14;
        offen = (start | euro) >> 15 | (euro >> 14 & 1) << 1;
        p += 16;
    }
    // A sequence cut at the last block's end is read again, its end not yet looked at.
    if (offen != 0) {
        p -= offen;
        --ziel;
    }
    return {p, ziel};
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i alle(char c)
{
    return _mm256_set1_epi8(c);
}

__attribute__((target("avx2"))) inline uint32_t maske(__m256i x)
{
    return static_cast<uint32_t>(_mm256_movemask_epi8(x));
}

// zuKernbytesAvx512 for processors without AVX-512: thirty-two bytes at a time, the
// continuation bytes dropped eight bytes at a time by a shuffle from a table.
__attribute__((target("avx2"))) Stand zuKernbytesAvx2(const unsigned char* p,
                                                      const unsigned char* ende, char* ziel)
{
    uint32_t uebertrag = 0, offen = 0;
    while (ende - p > 33) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i danach = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
        const __m256i danach2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
        const __m256i c2 = _mm256_cmpeq_epi8(v, alle(char(0xC2)));
        const __m256i c3 = _mm256_cmpeq_epi8(v, alle(char(0xC3)));
        const __m256i euroV =
            _mm256_and_si256(_mm256_cmpeq_epi8(v, alle(char(0xE2))),
                             _mm256_and_si256(_mm256_cmpeq_epi8(danach, alle(char(0x82))),
                                              _mm256_cmpeq_epi8(danach2, alle(char(0xAC)))));
        const uint32_t euro = maske(euroV);
        const uint32_t start = maske(_mm256_or_si256(c2, c3));
        const uint32_t folge = maske(_mm256_cmpgt_epi8(alle(-64), v)); // 80..BF
        const uint32_t unterA0Danach = maske(_mm256_cmpgt_epi8(alle(-96), danach));
        uint32_t sonst = maske(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()))
                         | (maske(v) & ~(start | euro | folge));
        const uint32_t erwartet = (start | euro) << 1 | euro << 2 | uebertrag;
        if (sonst || folge != erwartet || (unterA0Danach & maske(c2)))
            break;
        __m256i wert = _mm256_blendv_epi8(v, danach, c2);
        wert = _mm256_blendv_epi8(wert, _mm256_add_epi8(danach, alle(0x40)), c3);
        wert = _mm256_blendv_epi8(wert, alle(char(0x80)), euroV);
        const __m128i unten = _mm256_castsi256_si128(wert);
        const __m128i oben = _mm256_extracti128_si256(wert, 1);
        ziel = achtOhne(unten, folge & 0xFF, ziel);
        ziel = achtOhne(_mm_srli_si128(unten, 8), folge >> 8 & 0xFF, ziel);
        ziel = achtOhne(oben, folge >> 16 & 0xFF, ziel);
        ziel = achtOhne(_mm_srli_si128(oben, 8), folge >> 24, ziel);
        uebertrag = (start | euro) >> 31 | euro >> 30;
        offen = (start | euro) >> 31 | (euro >> 30 & 1) << 1;
        p += 32;
    }
    if (offen != 0) {
        p -= offen;
        --ziel;
    }
    return {p, ziel};
}
#endif

} // namespace

std::size_t utf8FuerKern(std::string_view utf8, std::string& bytes, std::string& fremd,
                         Befehlssatz stufe)
{
    const std::size_t alt = bytes.size();
    bytes.resize(alt + utf8FuerKernPlatz(utf8.size()));
    const Kernbytes k = utf8FuerKernNach(utf8, bytes.data() + alt, fremd, stufe);
    bytes.resize(alt + k.geschrieben);
    return k.gelesen;
}

Kernbytes utf8FuerKernNach(std::string_view utf8, char* const zielAnfang, std::string& fremd,
                           Befehlssatz stufe)
{
    const KernbyteTabelle& h = kernbyteTabelle();
    char* ziel = zielAnfang;
    const auto* const anfang = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const ende = anfang + utf8.size();
    const auto* p = anfang;
#if defined(__x86_64__)
    const bool ssse3 = stufe >= Befehlssatz::Ssse3;
    const unsigned char* wiederVektor = p; // after a stop, past the bytes that caused it
#endif
    while (p != ende) {
#if defined(__x86_64__)
        if (ssse3 && p >= wiederVektor) {
            if (stufe == Befehlssatz::Avx512 || stufe == Befehlssatz::Avx2) {
                const Stand stand = stufe == Befehlssatz::Avx512
                                        ? kern::zuKernbytesAvx512(p, ende, ziel)
                                        : zuKernbytesAvx2(p, ende, ziel);
                p = stand.quelle;
                ziel = stand.ziel;
            }
            const Stand stand = zuKernbytesSsse3(p, ende, ziel);
            p = stand.quelle;
            ziel = stand.ziel;
            if (p == ende)
                break;
            wiederVektor = p + 16;
        }
#endif
        if (ende - p >= 8) { // a run of ASCII, eight bytes at a time
            const uint64_t w = achtBytesLaden(p);
            const uint64_t maske = nichtAscii(w);
            if (!maske) {
                std::memcpy(ziel, &w, 8);
                p += 8;
                ziel += 8;
                continue;
            }
            const std::size_t n = vorDemErsten(maske);
            std::memcpy(ziel, &w, 8);
            p += n;
            ziel += n;
        }
        const unsigned char c = *p;
        if (c == 0)
            break; // a NUL byte would not tell a character the code page lacks from itself
        if (c < 0x80) {
            *ziel++ = static_cast<char>(c);
            ++p;
            continue;
        }
        const std::size_t n = sequenz(p, ende);
        if (n == 0)
            break;
        char b = '\0';
        if (n == 2)
            b = h.byte[(c & 0x1F) << 6 | (p[1] & 0x3F)];
        else if (n == 3)
            b = static_cast<char>(
                cp1252::fromUnicode(
                    static_cast<char16_t>((c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F)))
                    .value_or(0));
        *ziel++ = b;
        if (b == '\0')
            fremd.append(reinterpret_cast<const char*>(p), n);
        p += n;
    }
    return {static_cast<std::size_t>(p - anfang), static_cast<std::size_t>(ziel - zielAnfang)};
}

namespace {

#if defined(__x86_64__)
// Eight bytes of which each becomes one byte of UTF-8 or two: SSSE3 lays out a lead and a
// second byte for every one and shuffles out the leads that the one-byte ones do not have.
// For each set of two-byte places (bit i: byte i), which of the sixteen to keep.
struct Verdichtung {
    std::array<std::array<uint8_t, 16>, 256> auswahl{};
    std::array<uint8_t, 256> laenge{};
};

constexpr Verdichtung verdichtung = [] {
    Verdichtung v;
    for (std::size_t m = 0; m < 256; ++m) {
        std::size_t n = 0;
        for (uint8_t i = 0; i < 8; ++i) {
            if (m >> i & 1)
                v.auswahl[m][n++] = static_cast<uint8_t>(2 * i);
            v.auswahl[m][n++] = static_cast<uint8_t>(2 * i + 1);
        }
        for (; n < 16; ++n)
            v.auswahl[m][n] = 0x80; // a zero byte, past the end
        v.laenge[m] = static_cast<uint8_t>(8 + std::popcount(m));
    }
    return v;
}();

// Eight (lead, second byte) pairs without the leads not in `leads`.
__attribute__((target("ssse3"))) inline char* acht(__m128i paare, uint32_t leads, char* ziel)
{
    const __m128i auswahl =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(verdichtung.auswahl[leads].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel), _mm_shuffle_epi8(paare, auswahl));
    return ziel + verdichtung.laenge[leads];
}

// A byte mask of 16 places: 0xFF where bit i of `m` is set.
__attribute__((target("ssse3"))) inline __m128i alsBytes16(uint32_t m)
{
    const __m128i bits = _mm_set1_epi64x(static_cast<int64_t>(0x8040201008040201));
    const __m128i x =
        _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(m)),
                         _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1));
    return _mm_cmpeq_epi8(_mm_and_si128(x, bits), bits);
}

// zurueckAvx2 sixteen bytes at a time: goes on until a block holds a NUL, which the caller
// puts back from `fremd`. The euro sign's third byte goes into the lead of the byte after
// it; the other bytes of 0x80..0x9F, C1 controls, and a euro sign before a character of
// more than one byte take the block by the table.
__attribute__((target("ssse3"))) Stand zurueckSsse3(const unsigned char* k,
                                                    const unsigned char* ende, char* ziel,
                                                    const std::array<uint32_t, 256>& r,
                                                    bool umbruchAlsCrLf)
{
    const __m128i lfAlsCrLf = umbruchAlsCrLf ? _mm_set1_epi8(-1) : _mm_setzero_si128();
    const auto alle = [](char c) { return _mm_set1_epi8(c); };
    const auto maske = [](__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); };
    const auto waehlen = [](__m128i wo, __m128i ja, __m128i nein) {
        return _mm_or_si128(_mm_and_si128(wo, ja), _mm_andnot_si128(wo, nein));
    };
    uint32_t uebertrag = 0; // the last block ended in a euro sign, whose third byte is due
    for (; ende - k >= 16; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k));
        if (maske(_mm_cmpeq_epi8(v, _mm_setzero_si128())))
            break;
        const __m128i euroV = _mm_cmpeq_epi8(v, alle(char(0x80)));
        const uint32_t euro = maske(euroV);
        const uint32_t c1 = maske(_mm_cmplt_epi8(v, alle(-96))); // 0x80..0x9F
        const __m128i lfV = _mm_and_si128(_mm_cmpeq_epi8(v, alle('\n')), lfAlsCrLf);
        const uint32_t mehr = maske(v) | maske(lfV);
        const uint32_t dritte = (euro << 1 | uebertrag) & 0xFFFF;
        if ((c1 & ~euro) | (dritte & mehr)) {
            if (uebertrag)
                *ziel++ = char(0xAC);
            uebertrag = 0;
            for (int i = 0; i < 16; ++i) // by the table
                schreiben(r, k[i], ziel);
            continue;
        }
        const __m128i hoch = _mm_cmplt_epi8(v, _mm_setzero_si128());            // A0..FF
        const __m128i abC0 = _mm_and_si128(hoch, _mm_cmpgt_epi8(v, alle(-65))); // C0..FF
        __m128i erstes = _mm_sub_epi8(alle(char(0xC2)), abC0);
        erstes = waehlen(euroV, alle(char(0xE2)), erstes);
        erstes = waehlen(alsBytes16(dritte), alle(char(0xAC)), erstes);
        erstes = waehlen(lfV, alle('\r'), erstes);
        __m128i zweites =
            waehlen(hoch, _mm_or_si128(_mm_and_si128(v, alle(0x3F)), alle(char(0x80))), v);
        zweites = waehlen(euroV, alle(char(0x82)), zweites);
        const uint32_t leads = mehr | dritte;
        ziel = acht(_mm_unpacklo_epi8(erstes, zweites), leads & 0xFF, ziel);
        ziel = acht(_mm_unpackhi_epi8(erstes, zweites), leads >> 8, ziel);
        uebertrag = euro >> 15;
    }
    if (uebertrag)
        *ziel++ = char(0xAC);
    return {k, ziel};
}

// zurueckAvx512 for processors without AVX-512: thirty-two bytes at a time, the euro sign's
// third byte in the lead of the byte after it as there, the unused leads dropped eight
// characters at a time by a shuffle from a table.
template <bool umbruchAlsCrLf>
__attribute__((target("avx2"))) Stand zurueckAvx2(const unsigned char* k, const unsigned char* ende,
                                                  char* ziel, const std::array<uint32_t, 256>& r)
{
    uint32_t uebertrag = 0; // the last block ended in a euro sign, whose third byte is due
    __m256i euroVorher = _mm256_setzero_si256(); // the last block's, unless it went by the table
    for (; ende - k >= 32; k += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(k));
        if (maske(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())))
            break;
        const __m256i euroV = _mm256_cmpeq_epi8(v, alle(char(0x80)));
        const uint32_t euro = maske(euroV);
        const uint32_t c1 = maske(_mm256_cmpgt_epi8(alle(-96), v)); // 0x80..0x9F
        uint32_t mehr = maske(v);
        __m256i lfV = _mm256_setzero_si256();
        if constexpr (umbruchAlsCrLf) {
            lfV = _mm256_cmpeq_epi8(v, alle('\n'));
            mehr |= maske(lfV);
        }
        const uint32_t dritte = euro << 1 | uebertrag;
        if ((c1 & ~euro) | (dritte & mehr)) {
            if (uebertrag)
                *ziel++ = char(0xAC);
            uebertrag = 0;
            euroVorher = _mm256_setzero_si256();
            for (int i = 0; i < 32; ++i) // by the table
                schreiben(r, k[i], ziel);
            continue;
        }
        __m256i erstes =
            _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(v, 6), alle(1)), alle(char(0xC2)));
        erstes = _mm256_blendv_epi8(erstes, alle(char(0xE2)), euroV);
        // The leads after the euro signs, the last block's last one's included.
        const __m256i dritteV =
            _mm256_alignr_epi8(euroV, _mm256_permute2x128_si256(euroVorher, euroV, 0x21), 15);
        erstes = _mm256_blendv_epi8(erstes, alle(char(0xAC)), dritteV);
        if constexpr (umbruchAlsCrLf)
            erstes = _mm256_blendv_epi8(erstes, alle('\r'), lfV);
        __m256i zweites =
            _mm256_andnot_si256(_mm256_and_si256(_mm256_srli_epi16(v, 1), alle(0x40)), v);
        zweites = _mm256_blendv_epi8(zweites, alle(char(0x82)), euroV);
        const __m256i unten = _mm256_unpacklo_epi8(erstes, zweites);
        const __m256i oben = _mm256_unpackhi_epi8(erstes, zweites);
        const uint32_t leads = mehr | dritte;
        ziel = acht(_mm256_castsi256_si128(unten), leads & 0xFF, ziel);
        ziel = acht(_mm256_castsi256_si128(oben), leads >> 8 & 0xFF, ziel);
        ziel = acht(_mm256_extracti128_si256(unten, 1), leads >> 16 & 0xFF, ziel);
        ziel = acht(_mm256_extracti128_si256(oben, 1), leads >> 24, ziel);
        uebertrag = euro >> 31;
        euroVorher = euroV;
    }
    if (uebertrag)
        *ziel++ = char(0xAC);
    return {k, ziel};
}
#endif

} // namespace

void utf8Zurueck(std::string_view bytes, std::string_view fremd, std::string& ausgabe,
                 bool umbruchAlsCrLf, Befehlssatz stufe)
{
    const std::size_t alt = ausgabe.size();
    ausgabe.resize(alt + utf8ZurueckPlatz(bytes, fremd));
    ausgabe.resize(alt
                   + utf8ZurueckNach(bytes, fremd, ausgabe.data() + alt, umbruchAlsCrLf, stufe));
}

std::size_t utf8ZurueckPlatz(std::string_view bytes, std::string_view fremd)
{
    // Three bytes at most for a byte of the code page, 64 more for the last store.
    return 3 * bytes.size() + fremd.size() + 64;
}

std::size_t utf8ZurueckNach(std::string_view bytes, std::string_view fremd, char* const anfang,
                            bool umbruchAlsCrLf, Befehlssatz stufe)
{
    const std::array<uint32_t, 256>& r = kern::tabelle(umbruchAlsCrLf);
    char* ziel = anfang;
    const char* f = fremd.data();
    const auto fremdOderZeichen = [&](unsigned char b) {
        if (b != 0)
            return schreiben(r, b, ziel);
        const auto c = static_cast<unsigned char>(*f);
        const std::size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::memcpy(ziel, f, n);
        f += n;
        ziel += n;
    };
    const auto* k = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const ende = k + bytes.size();
#if defined(__x86_64__)
    const bool ssse3 = stufe >= Befehlssatz::Ssse3;
#endif
    while (ende - k >= 8) {
#if defined(__x86_64__)
        if (ssse3) {
            if (stufe == Befehlssatz::Avx512) {
                const Stand stand = kern::zurueckAvx512(umbruchAlsCrLf, k, ende, ziel, r);
                k = stand.quelle;
                ziel = stand.ziel;
            } else if (stufe == Befehlssatz::Avx2) {
                const Stand stand = umbruchAlsCrLf ? zurueckAvx2<true>(k, ende, ziel, r)
                                                   : zurueckAvx2<false>(k, ende, ziel, r);
                k = stand.quelle;
                ziel = stand.ziel;
            }
            const Stand stand = zurueckSsse3(k, ende, ziel, r, umbruchAlsCrLf);
            k = stand.quelle;
            ziel = stand.ziel;
            if (ende - k < 8)
                break;
        }
#endif
        uint64_t w = achtBytesLaden(k);
        if (hatNul(w)) {
            for (int i = 0; i < 8; ++i)
                fremdOderZeichen(k[i]);
        } else {
            // One load for eight bytes and a table entry for each: with a tenth of the
            // characters outside ASCII, looking for plain runs first costs more.
#pragma GCC unroll 8
            for (int i = 0; i < 8; ++i) {
                schreiben(r, static_cast<unsigned char>(w), ziel);
                w >>= 8;
            }
        }
        k += 8;
    }
    for (; k != ende; ++k)
        fremdOderZeichen(*k);
    return static_cast<std::size_t>(ziel - anfang);
}

} // namespace borkan::utf8
