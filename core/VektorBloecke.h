#pragma once
// What every vector level of the shift run shares: the walk over the text in blocks of the
// level's width. Only for the shift's own sources.
#include "core/VerschiebungSimd.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <xmmintrin.h>

namespace borkan::simd {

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
    if constexpr (requires { requires Block::zweistufig; }) {
        // A block's steps form one long chain: the next block's first steps, which need no
        // entry, go beside this one's last, so that the processor need not look as far ahead.
        if (static_cast<std::size_t>(ende - p) >= Breite) {
            auto v = b.vorbereiten(p);
            for (; static_cast<std::size_t>(ende - p) >= 2 * Breite; p += Breite) {
                _mm_prefetch(
                    reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) + voraus),
                    _MM_HINT_T0);
                const auto naechste = b.vorbereiten(p + Breite);
                k = b.vollenden(p, v, k);
                v = naechste;
            }
            k = b.vollenden(p, v, k);
            p += Breite;
        }
    } else {
        for (; static_cast<std::size_t>(ende - p) >= Breite; p += Breite) {
            // By the address's value: the place ahead may lie beyond the text.
            _mm_prefetch(
                reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) + voraus),
                _MM_HINT_T0);
            k = b.schieben(p, k);
        }
    }
    if (p != ende) {
        Rest<Breite> rest(t, p, ende);
        k = b.schieben(rest.bytes, k);
        rest.zurueck();
    }
    return k;
}

} // namespace borkan::simd
#endif
