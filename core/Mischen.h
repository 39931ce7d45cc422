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

// `laenge` characters drawn each by itself from the first `alphabetLaenge` characters;
// the empty string and no draw when laenge <= 0.
std::string SchluesselwortErzeugen(Zufallsgenerator& generator, std::string_view alphabet,
                                   int32_t alphabetLaenge, int32_t laenge);

} // namespace borkan
