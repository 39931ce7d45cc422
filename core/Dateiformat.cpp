#include "core/Dateiformat.h"

#include <algorithm>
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

// Byte by byte from `p` up to `bis` by the rule the vectors follow: before each LF that no CR
// precedes a CR, and before each byte that follows a lone CR an LF (the piece's first byte
// looks at `vorCr`, whether the byte before it was such a CR). Stops at a NUL (quelle then
// points at it); a CR just before `bis` or the NUL is the caller's to end.
Stand einzeln(const char* p, const char* bis, char* z, bool vorCr)
{
    for (; p != bis; ++p) {
        const char c = *p;
        if (c == '\0')
            break;
        if (vorCr != (c == '\n'))
            *z++ = c == '\n' ? '\r' : '\n';
        *z++ = c;
        vorCr = c == '\r';
    }
    return {p, z};
}

// paarweiseCrLf() byte by byte.
bool skalarPaarweiseCrLf(const char* p, const char* ende)
{
    for (; ende - p > 1; ++p)
        if (*p == '\0' || (*p == '\r') != (p[1] == '\n'))
            return false;
    return true;
}

#if defined(__x86_64__)
// The vectors of a level: SSE2 (which every x86-64 processor has) for SSSE3, AVX2 for AVX2 and
// AVX-512. The same steps in both widths, written once in bloecke(); only the instructions
// differ. SSE2 has no blendv (SSE4.1), so it chooses by masks.
struct Sse2 {
    using V = __m128i;
    static constexpr std::size_t Breite = 16;
    // Choosing by a mask costs three instructions: the new byte of a block goes by a store.
    static constexpr bool EinzelnesByte = true;
    static V laden(const char* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void speichern(char* z, V v) { _mm_storeu_si128(reinterpret_cast<V*>(z), v); }
    static V alle(char c) { return _mm_set1_epi8(c); }
    __attribute__((target("ssse3"))) static V alle(std::size_t i)
    {
        return _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(i)), _mm_setzero_si128());
    }
    static V stellen(std::size_t ab) // ab, ab + 1, ... ab + 15
    {
        return _mm_add_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                            _mm_set1_epi8(static_cast<char>(ab)));
    }
    static V groesser(V a, V b) { return _mm_cmpgt_epi8(a, b); }
    static V gleich(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    static V oder(V a, V b) { return _mm_or_si128(a, b); }
    static V kleiner(V a, V b) { return _mm_min_epu8(a, b); }
    static V entweder(V a, V b) { return _mm_xor_si128(a, b); }
    static V waehlen(V a, V b, V maske) // b where the mask is set, else a
    {
        return _mm_xor_si128(a, _mm_and_si128(_mm_xor_si128(a, b), maske));
    }
    static uint64_t maske(V v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); }
    // The first place of a mask, or 64 for none: without a branch, and without tzcnt, which
    // a processor with SSSE3 may lack.
    static std::size_t erste(uint64_t m)
    {
        return static_cast<std::size_t>(__builtin_ctzll(m | uint64_t{1} << 63)) + (m == 0);
    }
    static bool keins(V v) { return _mm_movemask_epi8(v) == 0; }
};

struct Avx2 {
    using V = __m256i;
    static constexpr std::size_t Breite = 32;
    static constexpr bool EinzelnesByte = false;
    __attribute__((target("avx2"))) static V laden(const char* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    __attribute__((target("avx2"))) static void speichern(char* z, V v)
    {
        _mm256_storeu_si256(reinterpret_cast<V*>(z), v);
    }
    __attribute__((target("avx2"))) static V alle(char c) { return _mm256_set1_epi8(c); }
    __attribute__((target("avx2"))) static V alle(std::size_t i)
    {
        return _mm256_broadcastb_epi8(_mm_cvtsi32_si128(static_cast<int>(i)));
    }
    __attribute__((target("avx2"))) static V stellen(std::size_t ab)
    {
        return _mm256_add_epi8(_mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                28, 29, 30, 31),
                               _mm256_set1_epi8(static_cast<char>(ab)));
    }
    __attribute__((target("avx2"))) static V groesser(V a, V b) { return _mm256_cmpgt_epi8(a, b); }
    __attribute__((target("avx2"))) static V gleich(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    __attribute__((target("avx2"))) static V oder(V a, V b) { return _mm256_or_si256(a, b); }
    __attribute__((target("avx2"))) static V kleiner(V a, V b) { return _mm256_min_epu8(a, b); }
    __attribute__((target("avx2"))) static V entweder(V a, V b) { return _mm256_xor_si256(a, b); }
    __attribute__((target("avx2"))) static V waehlen(V a, V b, V maske)
    {
        return _mm256_blendv_epi8(a, b, maske);
    }
    __attribute__((target("avx2"))) static uint64_t maske(V v)
    {
        return static_cast<uint32_t>(_mm256_movemask_epi8(v));
    }
    __attribute__((target("avx2"))) static bool keins(V v) { return _mm256_testz_si256(v, v); }
    __attribute__((target("bmi"))) static std::size_t erste(uint64_t m)
    {
        return static_cast<std::size_t>(_tzcnt_u64(m));
    }
};

// 64 bytes of a piece.
template <class V>
struct Block {
    static constexpr std::size_t Bytes = 64, N = Bytes / V::Breite;
    using W = typename V::V;
    W x[N], vor[N]; // the bytes, and those one before
    W neu[N];       // the bytes that get a byte before them
    W irgendeins;   // any of them

    // Loads the block at q; false if it has a NUL.
    __attribute__((always_inline)) bool laden(const char* q)
    {
        const W cr = V::alle('\r'), lf = V::alle('\n'), nul = V::alle('\0');
        W kleinstes = nul;
        irgendeins = nul;
        for (std::size_t k = 0; k < N; ++k) {
            x[k] = V::laden(q + k * V::Breite);
            vor[k] = V::laden(q - 1 + k * V::Breite);
            neu[k] = V::entweder(V::gleich(vor[k], cr), V::gleich(x[k], lf));
            kleinstes = k == 0 ? x[0] : V::kleiner(kleinstes, x[k]);
            irgendeins = V::oder(irgendeins, neu[k]);
        }
        return V::keins(V::gleich(kleinstes, nul));
    }

    __attribute__((always_inline)) uint64_t maske() const
    {
        uint64_t m = 0;
        for (std::size_t k = 0; k < N; ++k)
            m |= V::maske(neu[k]) << (k * V::Breite);
        return m;
    }
};

// Blocks of 64 bytes, `p` past the piece's first byte, while 64 are left (and 128 once a
// block has a line break to write). A byte gets a byte put before it where the byte before
// it is a CR or it is an LF, not both: an LF that no CR precedes gets a CR, and the byte
// after a lone CR an LF. Text in CR LF lines has none, and its blocks are stored as they
// are. Once a block has one (text in LF or CR lines), every later block goes the other way,
// without a branch for the common case of at most one: from that place on, the block's
// bytes come from those one before (loaded at p - 1), the place takes the new byte, and the
// last byte goes one beyond, where the next block's store overwrites it when there was
// none. (A loop over the places, which stored the rest of the block once more for each,
// took twice as long: the stores, not the branches, cost.) A block with more stores the rest of its
// bytes once more for each. Stops before a block with a NUL.
template <class V>
__attribute__((always_inline)) inline Stand bloecke(const char* p, const char* ende, char* z)
{
    using B = Block<V>;
    constexpr std::size_t Bytes = B::Bytes, N = B::N;
    B b;
    for (; static_cast<std::size_t>(ende - p) >= Bytes; p += Bytes, z += Bytes) {
        if (!b.laden(p))
            return {p, z};
        if (!V::keins(b.irgendeins))
            break;
        for (std::size_t k = 0; k < N; ++k)
            V::speichern(z + k * V::Breite, b.x[k]);
    }
    for (; static_cast<std::size_t>(ende - p) >= 2 * Bytes; p += Bytes) {
        if (!b.laden(p))
            break;
        uint64_t m = b.maske();
        if (m & (m - 1)) {
            for (std::size_t k = 0; k < N; ++k)
                V::speichern(z + k * V::Breite, b.x[k]);
            std::size_t mehr = 0;
            for (; m != 0; m &= m - 1, ++mehr) {
                const auto i = static_cast<std::size_t>(__builtin_ctzll(m));
                for (std::size_t k = 0; k < N; ++k)
                    V::speichern(z + i + mehr + 1 + k * V::Breite, V::laden(p + i + k * V::Breite));
                z[i + mehr] = p[i] == '\n' ? '\r' : '\n';
            }
            z += Bytes + mehr;
            continue;
        }
        const std::size_t i = V::erste(m);
        const auto wo = V::alle(i);
        for (std::size_t k = 0; k < N; ++k) {
            auto w = V::waehlen(b.x[k], b.vor[k], V::groesser(V::stellen(k * V::Breite), wo));
            if constexpr (!V::EinzelnesByte) {
                const auto davor =
                    V::waehlen(V::alle('\n'), V::alle('\r'), V::gleich(b.x[k], V::alle('\n')));
                w = V::waehlen(w, davor, b.neu[k]);
            }
            V::speichern(z + k * V::Breite, w);
        }
        z[Bytes] = p[Bytes - 1];
        if constexpr (V::EinzelnesByte) // one beyond, and overwritten, when there is none
            z[i] = p[i] == '\n' ? '\r' : '\n';
        z += Bytes + (m != 0);
    }
    return {p, z};
}

// Whether [p, ende) has neither a CR nor a NUL. Stops at the first block that has one, as
// a piece of CR LF lines has in its first line.
template <class V>
__attribute__((always_inline)) inline bool ohneCrUndNul(const char* p, const char* ende)
{
    using W = typename V::V;
    const W cr = V::alle('\r'), nul = V::alle('\0');
    for (; static_cast<std::size_t>(ende - p) >= 2 * V::Breite; p += 2 * V::Breite) {
        const W a = V::laden(p), b = V::laden(p + V::Breite);
        const W falsch =
            V::oder(V::oder(V::gleich(a, cr), V::gleich(b, cr)), V::gleich(V::kleiner(a, b), nul));
        if (!V::keins(falsch))
            return false;
    }
    return std::find_if(p, ende, [](char c) { return c == '\r' || c == '\0'; }) == ende;
}

// Whether [p, ende) has no NUL before its last byte, and each CR before it is followed by
// an LF and each LF after its first byte follows a CR: a piece of CR LF lines, which the
// conversion would write as it is.
template <class V>
__attribute__((always_inline)) inline bool paarweiseCrLf(const char* p, const char* ende)
{
    using W = typename V::V;
    const W cr = V::alle('\r'), lf = V::alle('\n'), nul = V::alle('\0');
    for (; static_cast<std::size_t>(ende - p) > 2 * V::Breite; p += 2 * V::Breite) {
        const W a = V::laden(p), b = V::laden(p + V::Breite);
        const W ungepaart =
            V::oder(V::entweder(V::gleich(a, cr), V::gleich(V::laden(p + 1), lf)),
                    V::entweder(V::gleich(b, cr), V::gleich(V::laden(p + 1 + V::Breite), lf)));
        if (!V::keins(V::oder(ungepaart, V::gleich(V::kleiner(a, b), nul))))
            return false;
    }
    return skalarPaarweiseCrLf(p, ende);
}

__attribute__((target("ssse3"))) bool ohneCrUndNulSsse3(const char* p, const char* ende)
{
    return ohneCrUndNul<Sse2>(p, ende);
}

__attribute__((target("avx2"))) bool ohneCrUndNulAvx2(const char* p, const char* ende)
{
    return ohneCrUndNul<Avx2>(p, ende);
}

__attribute__((target("ssse3"))) bool paarweiseCrLfSsse3(const char* p, const char* ende)
{
    return paarweiseCrLf<Sse2>(p, ende);
}

__attribute__((target("avx2"))) bool paarweiseCrLfAvx2(const char* p, const char* ende)
{
    return paarweiseCrLf<Avx2>(p, ende);
}

__attribute__((target("ssse3"))) Stand bloeckeSsse3(const char* p, const char* ende, char* z)
{
    return bloecke<Sse2>(p, ende, z);
}

__attribute__((target("avx2,bmi,popcnt"))) Stand bloeckeAvx2(const char* p, const char* ende,
                                                             char* z)
{
    return bloecke<Avx2>(p, ende, z);
}
#endif

} // namespace

std::size_t Umbruchwandler::Wandeln(std::string_view stueck, char* ziel)
{
    if (beendet_ || stueck.empty())
        return 0;
    const char* const anfang = stueck.data();
    const char* const ende = anfang + stueck.size();
    // The first byte alone: an LF whose CR ended the last piece has been written with it.
    const bool lfDesLetzten = nachCr_ && *anfang == '\n';
    Stand s = einzeln(anfang + lfDesLetzten, anfang + 1, ziel, false);
#if defined(__x86_64__)
    if (s.quelle == anfang + 1 && stufe_ >= Befehlssatz::Ssse3)
        s = stufe_ >= Befehlssatz::Avx2 ? bloeckeAvx2(s.quelle, ende, s.ziel)
                                        : bloeckeSsse3(s.quelle, ende, s.ziel);
#endif
    if (s.quelle != anfang)
        s = einzeln(s.quelle, ende, s.ziel, s.quelle[-1] == '\r');
    beendet_ = s.quelle != ende;
    if (s.quelle == anfang)
        return static_cast<std::size_t>(s.ziel - ziel);
    // A CR at the end takes its LF now: the text may end here.
    const char letztes = s.quelle[-1];
    if (letztes == '\r')
        *s.ziel++ = '\n';
    endetMitUmbruch_ = letztes == '\r' || letztes == '\n';
    nachCr_ = letztes == '\r';
    return static_cast<std::size_t>(s.ziel - ziel);
}

bool Umbruchwandler::NurLfUebernehmen(std::string_view stueck)
{
    if (beendet_ || stueck.empty() || (nachCr_ && stueck.front() == '\n'))
        return false;
    const char* const anfang = stueck.data();
    const char* const ende = anfang + stueck.size();
    bool ohne = false;
#if defined(__x86_64__)
    if (stufe_ >= Befehlssatz::Ssse3)
        ohne = stufe_ >= Befehlssatz::Avx2 ? ohneCrUndNulAvx2(anfang, ende)
                                           : ohneCrUndNulSsse3(anfang, ende);
    else
#endif
        ohne = std::find_if(anfang, ende, [](char c) { return c == '\r' || c == '\0'; }) == ende;
    if (!ohne)
        return false;
    nachCr_ = false;
    endetMitUmbruch_ = stueck.back() == '\n';
    return true;
}

bool Umbruchwandler::CrLfUebernehmen(std::string_view stueck)
{
    if (beendet_ || stueck.empty() || stueck.front() == '\n' || stueck.back() == '\r'
        || stueck.back() == '\0')
        return false;
    const char* const anfang = stueck.data();
    const char* const ende = anfang + stueck.size();
#if defined(__x86_64__)
    const bool paarweise = stufe_ >= Befehlssatz::Avx2    ? paarweiseCrLfAvx2(anfang, ende)
                           : stufe_ >= Befehlssatz::Ssse3 ? paarweiseCrLfSsse3(anfang, ende)
                                                          : skalarPaarweiseCrLf(anfang, ende);
#else
    const bool paarweise = skalarPaarweiseCrLf(anfang, ende);
#endif
    if (!paarweise)
        return false;
    nachCr_ = false;
    endetMitUmbruch_ = stueck.back() == '\n';
    return true;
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
