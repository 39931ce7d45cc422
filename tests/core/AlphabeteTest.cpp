/*
 * Pins down the two alphabets and the lookups between a character and its place. The extended
 * alphabet is rebuilt group by group and compared whole; the lookups are then run against each
 * other for every place of both alphabets, and against fixed places that would expose a shift
 * common to both. Places count from 1, which leaves 0 to mean that the alphabet lacks the
 * character.
 */
#include "core/Alphabete.h"
#include "core/Fehler.h"
#include "core/Windows1252.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

using namespace borkan;

namespace {

// The extended alphabet as it is described in words, built up group by group.
std::string extendedFromItsDescription()
{
    std::string s;
    for (char c = 'A'; c <= 'Z'; ++c)
        s += c;
    s += "\xC4\xD6\xDC"; // Ä Ö Ü
    for (char c = 'a'; c <= 'z'; ++c)
        s += c;
    s += "\xE4\xF6\xFC"; // ä ö ü
    for (char c = '0'; c <= '9'; ++c)
        s += c;
    s += " \xDF"; // space, ß
    // The 94 codes from '!' to '~' less 62 letters and digits leave 32 signs, places 71 to 102, so
    // the euro sign ends up at 104.
    for (int c = '!'; c <= '~'; ++c)
        if (!std::isalnum(c))
            s += static_cast<char>(c);
    s += "\xA7\x80"; // § €
    return s;
}

} // namespace

TEST(Alphabete, ErweitertLiegtFest)
{
    ASSERT_EQ(ErweitertAlphabet, extendedFromItsDescription());
    ASSERT_EQ(ErweitertAlphabet.size(), 104u);
    const std::set<char> distinct(ErweitertAlphabet.begin(), ErweitertAlphabet.end());
    EXPECT_EQ(distinct.size(), 104u);
    for (const char c : ErweitertAlphabet) {
        // Without the cast, a signed char such as '\xC4' would reach the conversion as a negative
        // number.
        const char16_t u = cp1252::toUnicode(static_cast<unsigned char>(c));
        // The check is on the Unicode value, not the byte: 0x80 lies in the barred range, but as
        // the euro sign it is U+20AC and passes.
        EXPECT_TRUE(u >= 0x20 && !(u >= 0x7F && u <= 0x9F)) << "not printable: " << int(u);
    }
}

TEST(Alphabete, JedesZeichenFindetSeineStelle)
{
    for (const std::string_view alphabet : {StandardAlphabet, ErweitertAlphabet})
        for (std::size_t i = 0; i < alphabet.size(); ++i) {
            const auto position = static_cast<int32_t>(i + 1);
            EXPECT_EQ(ZeichenPosition(alphabet, alphabet[i]), position);
            EXPECT_EQ(ZeichenAn(alphabet, position), alphabet[i]);
        }
}

TEST(Alphabete, BekannteStellen)
{
    struct Fall {
        std::string_view alphabet;
        char zeichen;
        int32_t position;
    };
    // clang-format off
    const Fall faelle[] = {
        {StandardAlphabet, 'A', 1},     {StandardAlphabet, 'M', 13},
        {StandardAlphabet, 'Z', 26},    {StandardAlphabet, 'a', 0},
        {StandardAlphabet, 'z', 0},     {StandardAlphabet, '\xC4', 0}, // Ä
        {StandardAlphabet, '\xE4', 0},  {StandardAlphabet, '\xDF', 0}, // ä ß
        {StandardAlphabet, ' ', 0},     {StandardAlphabet, '0', 0},
        {StandardAlphabet, '9', 0},     {StandardAlphabet, '\0', 0},
        {ErweitertAlphabet, '\xC4', 27}, {ErweitertAlphabet, 'a', 30},
        {ErweitertAlphabet, '0', 59},   {ErweitertAlphabet, ' ', 69},
        {ErweitertAlphabet, '\x80', 104}, // €
        {ErweitertAlphabet, '\0', 0},   {ErweitertAlphabet, '\t', 0},
        {ErweitertAlphabet, '\n', 0},   {ErweitertAlphabet, '\r', 0},
        {ErweitertAlphabet, '\xE9', 0}, // é
    };
    // clang-format on
    for (const auto& f : faelle)
        EXPECT_EQ(ZeichenPosition(f.alphabet, f.zeichen), f.position)
            << "character code " << int(static_cast<unsigned char>(f.zeichen));
}

TEST(Alphabete, ZeichenAnAusserhalbScheitert)
{
    // 0 is what ZeichenPosition gives for a missing character, so passing that result on unchecked
    // throws; 27 is the first place past the 26 letters.
    for (const int32_t position : {0, -1, 27, INT32_MIN, INT32_MAX}) {
        try {
            ZeichenAn(StandardAlphabet, position);
            ADD_FAILURE() << "no error for position " << position;
        } catch (const Bereichsfehler& e) {
            EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung");
        }
    }
}
