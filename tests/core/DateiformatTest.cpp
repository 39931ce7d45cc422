#include "core/Dateiformat.h"

#include <gtest/gtest.h>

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
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"", ""},
        {"A", "A"},
        {"A\nB", "A\r\nB"},
        {"A\n", "A\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\xE4\t\x80\n", "\xE4\t\x80\r\n"},
    };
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
