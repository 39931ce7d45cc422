#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Windows-1252 as a bijection between the 256 byte values and 256 code points: the five
// bytes the code page leaves undefined map to the C1 controls of the same value, so every
// file decodes and encodes back byte for byte.
namespace cp1252 {

char16_t toUnicode(unsigned char byte);

// The byte for a UTF-16 code unit, or nothing when Windows-1252 has no such character.
std::optional<unsigned char> fromUnicode(char16_t c);

std::u16string decode(std::string_view bytes);

// The same into `text`, one unit for each byte, as far as both reach.
void decode(std::string_view bytes, std::span<char16_t> text);

// Puts the bytes that `encode` gave for `text`, changed or not, back in place: each unit
// that has a byte becomes the unit of the byte at its index; the others stay, and so does
// every unit past the end of `bytes`.
void restore(std::string_view bytes, std::span<char16_t> text);

// Index of the first code unit that has no byte, if any.
std::optional<std::size_t> firstUnencodable(std::u16string_view text);

// Encodes text that firstUnencodable found clean; any other unit becomes `replacement`.
std::string encode(std::u16string_view text, char replacement);

} // namespace cp1252
