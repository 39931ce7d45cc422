#pragma once
#include "core/Alphabete.h"
#include "core/Zufallsgenerator.h"

#include <cstdint>
#include <string>
#include <string_view>

// Drawing from the generator: the alphabet shuffle and the random key word.
namespace borkan {

// A permutation of `basis`. Every draw is over the full length; a draw that hits a
// position already placed is discarded. The discarded draws are part of the result.
Alphabet AlphabetMischen(Zufallsgenerator& generator, std::string_view basis);

// The length of a key word drawn when none is given, and the longest one drawn. Measured
// (fenster_bench): ten million characters are drawn and shown, and their row of 90 million
// characters is shown, each in well under a second; the number row alone takes 40 MB.
inline constexpr int32_t VorgabeSchluesselwortLaenge = 4711;
inline constexpr int32_t MaxSchluesselwortLaenge = 10'000'000;

// `laenge` characters drawn each by itself from the first `alphabetLaenge` characters;
// the empty string and no draw when laenge <= 0.
std::string SchluesselwortErzeugen(Zufallsgenerator& generator, std::string_view alphabet,
                                   int32_t alphabetLaenge, int32_t laenge);

} // namespace borkan
