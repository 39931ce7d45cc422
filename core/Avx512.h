#pragma once
// The AVX-512 kernels' instructions (BW, VBMI, VBMI2), compiled for the processors that have
// them. The tests compile the same kernels a second time, with BORKAN_AVX512_NACHGEBILDET,
// over portable versions of every instruction (SIMDe), into a namespace of their own: so
// their bytes are checked on a processor without AVX-512 too.
#if defined(__x86_64__) && !defined(BORKAN_AVX512_NACHGEBILDET)
#include <immintrin.h>

#define BORKAN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")))
// Keeps a value in a register where the compiler would take it from memory.
#define BORKAN_AVX512_IM_REGISTER(wert) asm("" : "+v"(wert))
#define BORKAN_AVX512_NAMENSRAUM_ANFANG
#define BORKAN_AVX512_NAMENSRAUM_ENDE
#endif
