#include "core/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace cp1252 {
namespace {

// 0x80..0x9F; undefined bytes keep their own value.
// clang-format off
constexpr std::array<char16_t, 32> oberesC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

constexpr std::array<char16_t, 256> zeichen = [] {
    std::array<char16_t, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b)
        t[b] = b >= 0x80 && b <= 0x9F ? oberesC1[b - 0x80] : char16_t(b);
    return t;
}();

// The way back in two lookups: the high byte of a unit picks its page, the low byte the
// entry. Only five pages hold a character of the code page (U+00xx, 01xx, 02xx, 20xx,
// 21xx); every other high byte leads to the empty page 0.
struct Rueckweg {
    std::array<uint8_t, 256> seite{};
    std::array<std::array<int16_t, 256>, 6> byte{}; // -1: no byte
};

constexpr Rueckweg rueckweg = [] {
    Rueckweg r;
    for (auto& s : r.byte)
        s.fill(-1);
    uint8_t naechste = 1;
    for (std::size_t b = 0; b < zeichen.size(); ++b) {
        uint8_t& s = r.seite[zeichen[b] >> 8];
        if (s == 0)
            s = naechste++; // a sixth page would not compile: out of range in a constant
        r.byte[s][zeichen[b] & 0xFF] = static_cast<int16_t>(b);
    }
    return r;
}();

int16_t byteFuer(char16_t c)
{
    return rueckweg.byte[rueckweg.seite[c >> 8]][c & 0xFF];
}

} // namespace

char16_t toUnicode(unsigned char byte)
{
    return zeichen[byte];
}

std::optional<unsigned char> fromUnicode(char16_t c)
{
    const int16_t b = byteFuer(c);
    if (b < 0)
        return std::nullopt;
    return static_cast<unsigned char>(b);
}

std::u16string decode(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    decode(bytes, text);
    return text;
}

void decode(std::string_view bytes, std::span<char16_t> text)
{
    const std::size_t n = std::min(bytes.size(), text.size());
    for (std::size_t i = 0; i < n; ++i)
        text[i] = zeichen[static_cast<unsigned char>(bytes[i])];
}

void restore(std::string_view bytes, std::span<char16_t> text)
{
    const std::size_t n = std::min(bytes.size(), text.size());
    for (std::size_t i = 0; i < n; ++i)
        if (byteFuer(text[i]) >= 0)
            text[i] = zeichen[static_cast<unsigned char>(bytes[i])];
}

std::optional<std::size_t> firstUnencodable(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (byteFuer(text[i]) < 0)
            return i;
    return std::nullopt;
}

std::string encode(std::u16string_view text, char replacement)
{
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int16_t b = byteFuer(text[i]);
        bytes[i] = b < 0 ? replacement : static_cast<char>(b);
    }
    return bytes;
}

} // namespace cp1252
