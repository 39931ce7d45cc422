#include "core/Dateiformat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace borkan;
using namespace std::string_view_literals;

TEST(Dateiformat, ReadingTurnsEveryKindOfBreakIntoOne)
{
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"", ""},
        {"A", "A"},
        {"A\r\nB", "A\nB"},
        {"A\rB", "A\nB"},
        {"A\nB", "A\nB"},
        {"A\n\rB", "A\n\nB"}, // LF CR is two breaks
        {"A\r\n", "A\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"A\r\n\r\nB", "A\n\nB"},
        {"A\0B\r\n"sv, "A"}, // NUL ends the text
        {"\0A"sv, ""},
        {"\t\x01\x1A\x7F\x80\xFF", "\t\x01\x1A\x7F\x80\xFF"},
    };
    for (const auto& [datei, text] : faelle)
        EXPECT_EQ(TextAusDateiinhalt(datei), text);
}

TEST(Dateiformat, WritingPutsCrLfAtEveryBreakAndNowhereElse)
{
    // clang-format off
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"", ""},
        {"A", "A"},
        {"A\nB", "A\r\nB"},
        {"A\n", "A\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\xE4\t\x80\n", "\xE4\t\x80\r\n"},
    };
    // clang-format on
    for (const auto& [text, datei] : faelle) {
        EXPECT_EQ(DateiinhaltAusText(text), datei);
        EXPECT_EQ(TextAusDateiinhalt(DateiinhaltAusText(text)), text);
    }
}

TEST(Dateiformat, EveryOtherByteRoundTrips)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    const std::string datei = bytes + "\r\n" + bytes + "\r\n";
    EXPECT_EQ(TextAusDateiinhalt(datei), bytes + '\n' + bytes + '\n');
    EXPECT_EQ(DateiinhaltAusText(TextAusDateiinhalt(datei)), datei);
}

namespace {

struct Stueckfall {
    std::string_view datei;
    std::string_view text;
};

std::ostream& operator<<(std::ostream& os, const Stueckfall& f)
{
    return os << ::testing::PrintToString(std::string(f.datei));
}

class DateiinhaltInStuecken : public ::testing::TestWithParam<Stueckfall> {
protected:
    // Feeds the pieces between the cut positions, with an empty piece after each.
    static std::string lesen(std::string_view datei, const std::vector<std::size_t>& schnitte)
    {
        DateiinhaltLeser leser;
        std::string text;
        std::size_t anfang = 0;
        for (const std::size_t ende : schnitte) {
            leser.Lesen(datei.substr(anfang, ende - anfang), text);
            leser.Lesen({}, text);
            anfang = ende;
        }
        leser.Lesen(datei.substr(anfang), text);
        return text;
    }
};

} // namespace

TEST_P(DateiinhaltInStuecken, EverySplitReadsAsTheWholeFile)
{
    const auto& [datei, text] = GetParam();
    ASSERT_EQ(TextAusDateiinhalt(datei), text);
    const std::size_t n = datei.size();
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t j = i; j <= n; ++j)
            EXPECT_EQ(lesen(datei, {i, j}), text) << "cut at " << i << " and " << j;
    std::vector<std::size_t> jedesByte;
    for (std::size_t i = 1; i < n; ++i)
        jedesByte.push_back(i);
    EXPECT_EQ(lesen(datei, jedesByte), text) << "one byte at a time";
}

TEST_P(DateiinhaltInStuecken, NothingIsReadAfterTheNul)
{
    const auto& [datei, text] = GetParam();
    DateiinhaltLeser leser;
    std::string gelesen;
    leser.Lesen(datei, gelesen);
    EXPECT_EQ(leser.Beendet(), datei.find('\0') != std::string_view::npos);
    leser.Lesen("NACH\r\n", gelesen);
    EXPECT_EQ(gelesen, leser.Beendet() ? std::string(text) : std::string(text) + "NACH\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dateiformat, DateiinhaltInStuecken, ::testing::Values(
    Stueckfall{"", ""},
    Stueckfall{"AB", "AB"},
    Stueckfall{"A\r\nB", "A\nB"},
    Stueckfall{"A\rB", "A\nB"},
    Stueckfall{"A\nB", "A\nB"},
    Stueckfall{"A\n\rB", "A\n\nB"},
    Stueckfall{"\r\r\n\n\r", "\n\n\n\n"},
    Stueckfall{"A\r\n\r\nB\r", "A\n\nB\n"},
    Stueckfall{"\r\n\r\n", "\n\n"},
    Stueckfall{"AB\r\0\nC"sv, "AB\n"},  // the LF after the NUL is not the CR's
    Stueckfall{"A\0B\r\n"sv, "A"},
    Stueckfall{"\0A\r"sv, ""},
    Stueckfall{"\xE4\t\x80\r\n\xFF", "\xE4\t\x80\n\xFF"}));
// clang-format on
