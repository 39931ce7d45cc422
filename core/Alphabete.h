#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Alphabets are strings of distinct Windows-1252 bytes, positions counted from 1.
namespace borkan {

using Alphabet = std::string;

// The 26 capital letters.
inline constexpr std::string_view StandardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// 104 characters in Windows-1252. This order is part of every text ever encrypted
// under it: never change it.
// clang-format off
inline constexpr std::string_view ErweitertAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC"   // A-Z Ä Ö Ü
    "abcdefghijklmnopqrstuvwxyz\xE4\xF6\xFC"   // a-z ä ö ü
    "0123456789"
    " \xDF"                                    // space, ß
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
    "\xA7\x80";                                // § €
// clang-format on

// Position of c in the alphabet (1 to its length), 0 when c is not in it.
int32_t ZeichenPosition(std::string_view alphabet, char c);

// Character at position 1 to the alphabet's length; throws Bereichsfehler otherwise.
char ZeichenAn(std::string_view alphabet, int32_t position);

} // namespace borkan
