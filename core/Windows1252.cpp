#include "core/Windows1252.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F; undefined bytes keep their own value.
constexpr std::array<char16_t, 32> oberesC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t toUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? oberesC1[byte - 0x80] : char16_t(byte);
}

std::optional<unsigned char> fromUnicode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < oberesC1.size(); ++i)
        if (oberesC1[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::u16string decode(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

std::optional<std::size_t> firstUnencodable(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!fromUnicode(text[i]))
            return i;
    return std::nullopt;
}

std::string encode(std::u16string_view text, char replacement)
{
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = fromUnicode(text[i]);
        bytes[i] = b ? static_cast<char>(*b) : replacement;
    }
    return bytes;
}

} // namespace cp1252
