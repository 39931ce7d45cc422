#include "core/Dateiformat.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace borkan {

void DateiinhaltLeser::Lesen(std::string_view stueck, std::string& text)
{
    if (beendet_)
        return;
    if (const auto nul = stueck.find('\0'); nul != std::string_view::npos) {
        stueck = stueck.substr(0, nul);
        beendet_ = true;
    }
    if (stueck.empty())
        return;
    if (nachCr_ && stueck.front() == '\n')
        stueck.remove_prefix(1);
    nachCr_ = false;
    // Whole runs between CRs at a time: the command line reads gigabytes this way.
    while (!stueck.empty()) {
        const auto* cr = static_cast<const char*>(std::memchr(stueck.data(), '\r', stueck.size()));
        if (!cr) {
            text.append(stueck);
            return;
        }
        const auto vorCr = static_cast<std::size_t>(cr - stueck.data());
        text.append(stueck.data(), vorCr);
        text += '\n';
        stueck.remove_prefix(vorCr + 1);
        if (stueck.empty())
            nachCr_ = true;
        else if (stueck.front() == '\n')
            stueck.remove_prefix(1);
    }
}

namespace {

// Where a pass stopped; returned, not written through references, so that the compiler
// need not fear that a char store changes them.
struct Stand {
    const char* quelle;
    char* ziel;
};

// Byte by byte from `p` up to `bis` by the rule the vectors follow: a CR writes CR and, unless
// an LF follows in the piece, an LF; an LF writes CR LF, or only LF after a CR, or nothing
// at all after the last piece's CR. Stops at a NUL (quelle then points at it).
Stand einzeln(const char* p, const char* bis, char* z, std::string_view stueck, bool nachCr)
{
    const char* const anfang = stueck.data();
    const char* const ende = anfang + stueck.size();
    for (; p != bis; ++p) {
        const char c = *p;
        if (c == '\0')
            break;
        if (c == '\r') {
            *z++ = '\r';
            if (p + 1 == ende || p[1] != '\n')
                *z++ = '\n';
        } else if (c == '\n') {
            if (p == anfang ? !nachCr : p[-1] != '\r') {
                *z++ = '\r';
                *z++ = '\n';
            } else if (p != anfang) {
                *z++ = '\n';
            }
        } else {
            *z++ = c;
        }
    }
    return {p, z};
}

#if defined(__x86_64__)
// The vectors of a level: SSE2 (which every x86-64 processor has) for SSSE3, AVX2 for AVX2 and
// AVX-512. The same steps in both widths, written once in bloecke(); only the instructions
// differ.
struct Sse2 {
    using V = __m128i;
    static constexpr std::size_t Breite = 16;
    static V laden(const char* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void speichern(char* z, V v) { _mm_storeu_si128(reinterpret_cast<V*>(z), v); }
    static V gleich(V v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
    static V undNicht(V a, V b) { return _mm_andnot_si128(a, b); } // b and not a
    static V oder(V a, V b) { return _mm_or_si128(a, b); }
    static V entweder(V a, V b) { return _mm_xor_si128(a, b); }
    static uint64_t maske(V v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); }
    static bool keins(V v) { return _mm_movemask_epi8(v) == 0; }
};

struct Avx2 {
    using V = __m256i;
    static constexpr std::size_t Breite = 32;
    __attribute__((target("avx2"))) static V laden(const char* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    __attribute__((target("avx2"))) static void speichern(char* z, V v)
    {
        _mm256_storeu_si256(reinterpret_cast<V*>(z), v);
    }
    __attribute__((target("avx2"))) static V gleich(V v, char c)
    {
        return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c));
    }
    __attribute__((target("avx2"))) static V undNicht(V a, V b)
    {
        return _mm256_andnot_si256(a, b);
    }
    __attribute__((target("avx2"))) static V oder(V a, V b) { return _mm256_or_si256(a, b); }
    __attribute__((target("avx2"))) static V entweder(V a, V b) { return _mm256_xor_si256(a, b); }
    __attribute__((target("avx2"))) static uint64_t maske(V v)
    {
        return static_cast<uint32_t>(_mm256_movemask_epi8(v));
    }
    __attribute__((target("avx2"))) static bool keins(V v) { return _mm256_testz_si256(v, v); }
};

// Blocks of 64 bytes while 128 are left, `p` past the piece's first byte. A block is written
// as it is, and for a lone CR or LF in it (text in LF or CR lines) the rest of the block once
// more one byte further on and CR LF in the gap; text in CR LF lines costs only the compares
// of each byte with its neighbours. A store beyond the block's bytes is written again by the
// next block. Stops before a block with a NUL.
template <class V>
__attribute__((always_inline)) inline Stand bloecke(const char* p, const char* ende, char* z)
{
    constexpr std::size_t Block = 64, N = Block / V::Breite;
    while (static_cast<std::size_t>(ende - p) >= 2 * Block) {
        // In CR LF lines a byte is a CR exactly where the next is an LF, and none is a NUL:
        // the first byte's LF after a CR, if any, is the last block's to see.
        typename V::V x[N];
        typename V::V irgendeins = V::gleich(V::laden(p), '\0');
        for (std::size_t k = 0; k < N; ++k) {
            const char* q = p + k * V::Breite;
            x[k] = V::laden(q);
            const auto paar = V::entweder(V::gleich(x[k], '\r'), V::gleich(V::laden(q + 1), '\n'));
            irgendeins = V::oder(irgendeins, V::oder(paar, V::gleich(x[k], '\0')));
        }
        if (V::keins(irgendeins) && (p[0] != '\n' || p[-1] == '\r')) {
            for (std::size_t k = 0; k < N; ++k)
                V::speichern(z + k * V::Breite, x[k]);
            p += Block;
            z += Block;
            continue;
        }
        typename V::V nul = V::gleich(x[0], '\0');
        for (std::size_t k = 1; k < N; ++k)
            nul = V::oder(nul, V::gleich(x[k], '\0'));
        if (!V::keins(nul))
            break;
        uint64_t m = 0;
        for (std::size_t k = 0; k < N; ++k) {
            const char* q = p + k * V::Breite;
            const auto crOhneLf =
                V::undNicht(V::gleich(V::laden(q + 1), '\n'), V::gleich(x[k], '\r'));
            const auto lfOhneCr =
                V::undNicht(V::gleich(V::laden(q - 1), '\r'), V::gleich(x[k], '\n'));
            m |= V::maske(V::oder(crOhneLf, lfOhneCr)) << (k * V::Breite);
        }
        for (std::size_t k = 0; k < N; ++k)
            V::speichern(z + k * V::Breite, x[k]);
        std::size_t mehr = 0;
        for (; m != 0; m &= m - 1, ++mehr) {
            const auto i = static_cast<std::size_t>(__builtin_ctzll(m));
            for (std::size_t k = 0; k < N; ++k)
                V::speichern(z + i + mehr + 1 + k * V::Breite, V::laden(p + i + k * V::Breite));
            std::memcpy(z + i + mehr, "\r\n", 2);
        }
        p += Block;
        z += Block + mehr;
    }
    return {p, z};
}

Stand bloeckeSse2(const char* p, const char* ende, char* z)
{
    return bloecke<Sse2>(p, ende, z);
}

__attribute__((target("avx2"))) Stand bloeckeAvx2(const char* p, const char* ende, char* z)
{
    return bloecke<Avx2>(p, ende, z);
}
#endif

} // namespace

std::size_t Umbruchwandler::Wandeln(std::string_view stueck, char* ziel)
{
    if (beendet_ || stueck.empty())
        return 0;
    const char* const ende = stueck.data() + stueck.size();
    // The first byte alone: the byte before it was the last piece's.
    Stand s = einzeln(stueck.data(), stueck.data() + 1, ziel, stueck, nachCr_);
#if defined(__x86_64__)
    if (s.quelle != stueck.data() && stufe_ >= Befehlssatz::Ssse3)
        s = stufe_ >= Befehlssatz::Avx2 ? bloeckeAvx2(s.quelle, ende, s.ziel)
                                        : bloeckeSse2(s.quelle, ende, s.ziel);
#endif
    if (s.quelle != stueck.data())
        s = einzeln(s.quelle, ende, s.ziel, stueck, nachCr_);
    beendet_ = s.quelle != ende;
    if (s.quelle != stueck.data()) {
        const char letztes = s.quelle[-1];
        endetMitUmbruch_ = letztes == '\r' || letztes == '\n';
        nachCr_ = letztes == '\r';
    }
    return static_cast<std::size_t>(s.ziel - ziel);
}

std::string TextAusDateiinhalt(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    DateiinhaltLeser().Lesen(bytes, text);
    return text;
}

void DateiinhaltAnhaengen(std::string_view text, std::string& bytes)
{
    while (!text.empty()) {
        const auto* lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
        if (!lf) {
            bytes.append(text);
            return;
        }
        const auto vorLf = static_cast<std::size_t>(lf - text.data());
        bytes.append(text.data(), vorLf);
        bytes += "\r\n";
        text.remove_prefix(vorLf + 1);
    }
}

std::string DateiinhaltAusText(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    DateiinhaltAnhaengen(text, bytes);
    return bytes;
}

} // namespace borkan
