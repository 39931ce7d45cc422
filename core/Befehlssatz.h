#pragma once
#include <optional>
#include <string_view>
#include <vector>

// Which vector instructions the shift run uses. The processor is asked once; the
// environment variable BORKAN_SIMD (scalar, ssse3, avx2, avx512) can hold the run below
// what it offers, to compare or to measure what an older processor gets.
namespace borkan {

// In increasing order: each level needs everything the one before it needs.
enum class Befehlssatz {
    Skalar, // plain C++, on every processor
    Ssse3,
    Avx2,
    Avx512, // AVX-512 BW with VBMI and VBMI2
};

// The highest level this processor runs.
Befehlssatz VorhandenerBefehlssatz();

// Every level this processor runs, the lowest first: to compare them in one process.
std::vector<Befehlssatz> VorhandeneBefehlssaetze();

// The level the shift run uses: the processor's, or BORKAN_SIMD's when that is lower.
// Chosen at the first call; a name BORKAN_SIMD does not know leaves the processor's.
Befehlssatz GewaehlterBefehlssatz();

// The choice GewaehlterBefehlssatz() makes from BORKAN_SIMD's value (nullptr: unset).
Befehlssatz BefehlssatzWaehlen(const char* wunsch, Befehlssatz vorhanden);

// "scalar", "ssse3", "avx2", "avx512" and back.
std::optional<Befehlssatz> BefehlssatzAusName(std::string_view name);
std::string_view BefehlssatzName(Befehlssatz stufe);

} // namespace borkan
