/*
 * Checks the conversion between Windows-1252 bytes and UTF-16 code units in both directions. The
 * ranges are small enough to try exhaustively: all 256 bytes and all 65536 code units. The defined
 * bytes are also compared with the table in the system's iconv, while the undefined ones have a
 * test of their own.
 */
#include "core/Windows1252.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <set>

namespace {

constexpr unsigned char undefiniert[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool isUndefined(unsigned char b)
{
    return std::ranges::find(undefiniert, b) != std::end(undefiniert);
}

// The C library's own Windows-1252 table, as a second opinion on every defined byte.
std::optional<char16_t> systemDecode(iconv_t cd, unsigned char byte)
{
    // iconv advances the pointers and counts down the remaining sizes it is given, so it needs
    // variables it may change. The output has room for exactly one code unit.
    char ein = static_cast<char>(byte);
    char16_t aus = 0;
    char* einZeiger = &ein;
    char* ausZeiger = reinterpret_cast<char*>(&aus);
    std::size_t einRest = 1, ausRest = sizeof aus;
    if (iconv(cd, &einZeiger, &einRest, &ausZeiger, &ausRest) == static_cast<std::size_t>(-1))
        return std::nullopt;
    return aus;
}

} // namespace

TEST(Windows1252, JedesByteHinUndZurueck)
{
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    const std::u16string text = cp1252::decode(alle);
    ASSERT_EQ(text.size(), 256u);
    // A set drops duplicates, so 256 members mean that no two bytes decode to the same character.
    // Without that, encoding could not restore every byte.
    EXPECT_EQ(std::set<char16_t>(text.begin(), text.end()).size(), 256u);
    EXPECT_EQ(cp1252::firstUnencodable(text), std::nullopt);
    EXPECT_EQ(cp1252::encode(text, '?'), alle);
}

// A byte without a character of its own, such as 0x81, becomes U+0081 and back, so arbitrary bytes
// survive the round trip.
TEST(Windows1252, UndefinierteBytesWerdenC1GleichenWerts)
{
    for (const unsigned char b : undefiniert) {
        EXPECT_EQ(cp1252::toUnicode(b), char16_t{b});
        EXPECT_EQ(cp1252::fromUnicode(char16_t{b}), b);
    }
}

TEST(Windows1252, DefinierteBytesWieDieSystemtabelle)
{
    // Naming the byte order keeps iconv from putting a byte order mark in front, which would take
    // up the two bytes of output.
    const iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "the C library has no WINDOWS-1252 converter";
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (isUndefined(byte))
            continue;
        EXPECT_EQ(systemDecode(cd, byte), cp1252::toUnicode(byte)) << "byte " << b;
    }
    iconv_close(cd);
}

// Exactly the 256 code units that the bytes decode to can be encoded, each to its own byte.
TEST(Windows1252, NurDekodierteZeichenKodieren)
{
    std::set<char16_t> dekodiert;
    for (int b = 0; b < 256; ++b)
        dekodiert.insert(cp1252::toUnicode(static_cast<unsigned char>(b)));
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (uint32_t c = 0; c <= 0xFFFF; ++c) {
        const auto u = static_cast<char16_t>(c);
        const auto byte = cp1252::fromUnicode(u);
        ASSERT_EQ(byte.has_value(), dekodiert.contains(u)) << "U+" << std::hex << c;
        if (byte) {
            ASSERT_EQ(cp1252::toUnicode(*byte), u);
        }
    }
}

// The index counts code units from 0 and names the first offender only: in the third row 2, not
// the later 4. For a surrogate pair it is the position of the first half.
TEST(Windows1252, NenntDasErsteNichtKodierbareZeichen)
{
    struct Fall {
        std::u16string_view text;
        std::optional<std::size_t> index;
    };
    // clang-format off
    const Fall faelle[] = {
        {u"", std::nullopt},
        {u"Gr\u00FC\u00DFe \u20AC", std::nullopt},
        {u"ab\u4E2Dc\u4E2D", 2},
        {u"\u0080", 0},       // the byte 0x80 is the euro sign, so U+0080 has none
        {u"x\u0100", 1},      // just past Latin-1
        {u"\U0001F600", 0},   // a surrogate pair
    };
    // clang-format on
    for (const auto& f : faelle)
        EXPECT_EQ(cp1252::firstUnencodable(f.text), f.index);
}

// Every unit against the character-wise definition; the bytes end three units early.
TEST(Windows1252, WiederherstellenErsetztNurEinheitenMitByte)
{
    std::u16string text(0x10000, u'\0');
    // Each unit equals its own index, so a mismatch at i names the code unit concerned.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(i);
    std::string bytes(text.size() - 3, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 1);
    std::u16string ergebnis = text;
    cp1252::restore(bytes, ergebnis);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t erwartet = i < bytes.size() && cp1252::fromUnicode(text[i])
                                      ? cp1252::toUnicode(static_cast<unsigned char>(bytes[i]))
                                      : text[i];
        ASSERT_EQ(ergebnis[i], erwartet) << "U+" << std::hex << i;
    }
}
