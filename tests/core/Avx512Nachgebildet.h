#pragma once
// AVX-512 on a processor without it, for the tests: the kernels of core/ compiled once more
// over SIMDe's portable versions of the instructions, with the few it lacks (VBMI2's
// compress and expand, testn, BMI2's pdep) written out bit by bit here, into the namespace
// `nachgebildet`. Given to the compiler before each kernel's source (-include).
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512.h>

#include <cstdint>
#include <cstring>

#define BORKAN_AVX512
#define BORKAN_AVX512_IM_REGISTER(wert) ((void)(wert))
#define BORKAN_AVX512_NAMENSRAUM_ANFANG namespace nachgebildet {
#define BORKAN_AVX512_NAMENSRAUM_ENDE }

using __mmask64 = simde__mmask64;

namespace avx512nachgebildet {

struct Bytes {
    uint8_t b[64];
};

inline Bytes bytes(simde__m512i v)
{
    Bytes x;
    std::memcpy(x.b, &v, 64);
    return x;
}

inline simde__m512i vektor(const Bytes& x)
{
    simde__m512i v;
    std::memcpy(&v, x.b, 64);
    return v;
}

} // namespace avx512nachgebildet

// The bytes at the mask's places, in order, at the start; zero after them.
inline simde__m512i _mm512_maskz_compress_epi8(uint64_t maske, simde__m512i a)
{
    const auto x = avx512nachgebildet::bytes(a);
    avx512nachgebildet::Bytes r{};
    int n = 0;
    for (int i = 0; i < 64; ++i)
        if (maske >> i & 1)
            r.b[n++] = x.b[i];
    return avx512nachgebildet::vektor(r);
}

// The first bytes, in order, at the mask's places; zero at the others.
inline simde__m512i _mm512_maskz_expand_epi8(uint64_t maske, simde__m512i a)
{
    const auto x = avx512nachgebildet::bytes(a);
    avx512nachgebildet::Bytes r{};
    int n = 0;
    for (int i = 0; i < 64; ++i)
        if (maske >> i & 1)
            r.b[i] = x.b[n++];
    return avx512nachgebildet::vektor(r);
}

// Bit i set where byte i of a AND b is zero.
inline uint64_t _mm512_testn_epi8_mask(simde__m512i a, simde__m512i b)
{
    const auto x = avx512nachgebildet::bytes(a), y = avx512nachgebildet::bytes(b);
    uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        if ((x.b[i] & y.b[i]) == 0)
            m |= uint64_t{1} << i;
    return m;
}

// The low bits of a, in order, at the places of the mask's bits.
inline uint64_t _pdep_u64(uint64_t a, uint64_t maske)
{
    uint64_t r = 0;
    for (int i = 0; i < 64; ++i) {
        if (maske >> i & 1) {
            r |= (a & 1) << i;
            a >>= 1;
        }
    }
    return r;
}
