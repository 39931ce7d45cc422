#pragma once
#include <cstdint>
#include <string_view>

// Reading whole numbers from texts. Every failure throws Konvertierungsfehler with the
// whole text; CodezahlLesen also throws Bereichsfehler. Texts are UTF-8; only ASCII
// can be part of a number.
namespace borkan {

// Decimal or hexadecimal ("$", "0x", "0X", also after a sign) in the signed 64-bit range.
int64_t GanzzahlLesen64(std::string_view text);

// Decimal in the signed 32-bit range, or unsigned hexadecimal ("$", "x", "X", "0x", "0X";
// not after a sign) of up to eight significant digits taken as 32 bits.
int32_t GanzzahlLesen32(std::string_view text);

// The seed of a shuffle: an empty text stands for the default code number.
int32_t CodezahlLesen(std::string_view text, std::string_view vorgabe);

} // namespace borkan
