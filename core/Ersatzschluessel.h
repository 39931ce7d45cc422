#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key word that does what a lost one did: its number row under the alphabet is congruent
// to the lost row modulo the alphabet's length L at every place, so both shift every
// character alike.
namespace borkan {

// A printable Windows-1252 character outside the alphabet, for the places that shift by 0:
// '-' where the alphabet lacks it (the standard alphabets), else the degree sign.
char ZeichenAusserhalb(std::string_view alphabet);

// verschiebungen: the shift of each key place, 0 to L - 1. The word uses at most L
// distinct alphabet characters. Nothing when no key word has such a row (the nonzero
// shifts must be those of the ranks 1 to m for some m, and enough zeros left for the
// ranks that are multiples of L).
std::optional<std::string> Ersatzschluesselwort(const std::vector<int32_t>& verschiebungen,
                                                std::string_view alphabet);

} // namespace borkan
