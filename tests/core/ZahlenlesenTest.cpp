/*
 * Checks how text is read as a 64-bit or 32-bit integer, and how a code number is read on top of
 * that. One table gives both expected results for each text and feeds two parameterised tests
 * through expectReading. Failures must be a Konvertierungsfehler with the offending text in its
 * message. The code number tests add the default for empty text and a separate Bereichsfehler for
 * numbers that are readable but do not fit 32 bits.
 */
#include "Vorgabe.h"
#include "core/Fehler.h"
#include "core/Zahlenlesen.h"

#include <gtest/gtest.h>

#include <optional>

using namespace borkan;

namespace {

struct Fall {
    std::string_view text;
    std::optional<int64_t> wert64; // nothing: the reading fails
    std::optional<int32_t> wert32;
};

// GoogleTest finds this function by the argument's type and uses it to show the text when a row
// fails.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << '"' << f.text << '"';
}

// A bare nullopt converts to either optional type, so one name serves both columns.
constexpr auto fehler = std::nullopt;

// The two widths differ in more than range. $80000000 is 2147483648 in 64 bits, but in 32 bits it
// is taken as a bit pattern and gives INT32_MIN. Leading zeros are not counted, so 0x000000001
// with its nine digits still fits, while $100000000 has nine significant ones and fails.
const Fall faelle[] = {
    // plain decimals, signs, leading spaces
    {"0", 0, 0},
    {"815", 815, 815},
    {"000815", 815, 815},
    {"+5", 5, 5},
    {"-5", -5, -5},
    {"   42", 42, 42},
    {"  -7", -7, -7},
    {"-0", 0, 0},
    // white space other than leading code 32, and misplaced signs
    {"\t42", fehler, fehler},
    {"\n42", fehler, fehler},
    {"42 ", fehler, fehler},
    {"4 2", fehler, fehler},
    {"- 7", fehler, fehler},
    {"--7", fehler, fehler},
    {"+-7", fehler, fehler},
    {"7-", fehler, fehler},
    {"1.0", fehler, fehler},
    {"12a", fehler, fehler},
    // nothing to read
    {"", fehler, fehler},
    {"   ", fehler, fehler},
    {"-", fehler, fehler},
    {"+", fehler, fehler},
    {"$", fehler, fehler},
    {"0x", fehler, fehler},
    {"0X", fehler, fehler},
    {"x", fehler, fehler},
    {"-$", fehler, fehler},
    // hexadecimal prefixes: "x" and "X" only for 32 bits
    {"$1F", 31, 31},
    {"$1f", 31, 31},
    {"0x1f", 31, 31},
    {"0X1F", 31, 31},
    {"x1F", fehler, 31},
    {"X1F", fehler, 31},
    {"  $A", 10, 10},
    {"$G", fehler, fehler},
    {"0x0x1", fehler, fehler},
    {"$ 1", fehler, fehler},
    // hexadecimal after a sign: negated for 64 bits, not allowed for 32
    {"-$10", -16, fehler},
    {"-0x10", -16, fehler},
    {"+$10", 16, fehler},
    {"-x10", fehler, fehler},
    // 32 bits: eight significant digits taken as 32 bits, 2^31 and up negative
    {"$7FFFFFFF", 2147483647, 2147483647},
    {"$80000000", 2147483648, INT32_MIN},
    {"$FFFFFFFF", 4294967295, -1},
    {"0x000000001", 1, 1},
    {"$100000000", 4294967296, fehler},
    // hexadecimal range for 64 bits: 0 to 2^63 - 1
    {"$7FFFFFFFFFFFFFFF", INT64_MAX, fehler},
    {"$8000000000000000", fehler, fehler},
    {"-$7FFFFFFFFFFFFFFF", -INT64_MAX, fehler},
    // decimal ranges
    {"2147483647", 2147483647, 2147483647},
    {"2147483648", 2147483648, fehler},
    {"-2147483648", -2147483648LL, INT32_MIN},
    {"-2147483649", -2147483649LL, fehler},
    {"9223372036854775807", INT64_MAX, fehler},
    {"9223372036854775808", fehler, fehler},
    {"-9223372036854775808", INT64_MIN, fehler},
    {"-9223372036854775809", fehler, fehler},
    {"99999999999999999999999", fehler, fehler},
};

// The reader is passed as a callable, and Wert follows from the optional, so the same checks serve
// both widths.
template <typename Lesen, typename Wert>
void expectReading(Lesen lesen, std::string_view text, const std::optional<Wert>& erwartet)
{
    if (erwartet) {
        EXPECT_EQ(lesen(text), *erwartet);
        return;
    }
    // A returned value is reported as a failure. An exception of another type is not caught here,
    // so GoogleTest reports it and the test fails as well.
    try {
        const auto wert = lesen(text);
        ADD_FAILURE() << "read as " << wert;
    } catch (const Konvertierungsfehler& e) {
        EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger Integerwert");
    }
}

// The row's name spells its text: letters and digits as they are, a space as _, the rest
// by name.
std::string zeilenname(std::string_view text)
{
    if (text.empty())
        return "leer";
    std::string name;
    for (const char c : text) {
        switch (c) {
        case ' ': name += '_'; break;
        case '\t': name += "Tab"; break;
        case '\n': name += "LF"; break;
        case '+': name += "Plus"; break;
        case '-': name += "Minus"; break;
        case '$': name += "Dollar"; break;
        case '.': name += "Punkt"; break;
        default: name += c;
        }
    }
    return name;
}

// Both tests share this fixture, so each row of the table runs once for each width.
class Zahlenlesen : public testing::TestWithParam<Fall> {};

} // namespace

TEST_P(Zahlenlesen, GanzzahlLesen64)
{
    expectReading(GanzzahlLesen64, GetParam().text, GetParam().wert64);
}

TEST_P(Zahlenlesen, GanzzahlLesen32)
{
    expectReading(GanzzahlLesen32, GetParam().text, GetParam().wert32);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Zahlenlesen, testing::ValuesIn(faelle),
                         [](const auto& info) { return zeilenname(info.param.text); });

// The default 1234 is none of the expected values, so using it by mistake for a text that is not
// empty would show.
TEST(Codezahl, Gibt32BitStartwertMitVorzeichen)
{
    const std::pair<std::string_view, int32_t> faelle[] = {
        {"815", 815},
        {"0815", 815},
        {"000000815", 815},
        {"0", 0},
        {"000", 0},
        {"999999999", 999999999},
        {"0x7FFFFFFF", INT32_MAX},
        {"$7FFFFFFF", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, seed] : faelle)
        EXPECT_EQ(CodezahlLesen(text, "1234"), seed) << text;
}

TEST(Codezahl, LeererTextIstDieVorgabe)
{
    EXPECT_EQ(CodezahlLesen("", "0815"), 815);
    // This holds for whatever the preset is, as long as it reads as a number that fits 32 bits.
    EXPECT_EQ(CodezahlLesen("", VorgabeCodezahl), GanzzahlLesen64(VorgabeCodezahl));
}

TEST(Codezahl, AusserhalbVon32BitIstBereichsfehler)
{
    // The first two would pass GanzzahlLesen32 as negative numbers. As code numbers they count
    // with their full value, 2147483648 and 4294967295, and are out of range.
    for (const std::string_view text : {"$80000000", "$FFFFFFFF", "2147483648", "-2147483649"}) {
        try {
            CodezahlLesen(text, "0815");
            ADD_FAILURE() << "accepted " << text;
        } catch (const Bereichsfehler& e) {
            EXPECT_STREQ(e.what(), "Fehler bei Bereichsprüfung");
        }
    }
}

TEST(Codezahl, KeineZahlIstKonvertierungsfehler)
{
    // A single space is not empty, so it does not select the default. "x10" shows that the 64-bit
    // rules for prefixes apply, as GanzzahlLesen32 accepts a bare x.
    for (const std::string_view text : {" ", "abc", "12 ", "x10"}) {
        try {
            CodezahlLesen(text, "0815");
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Konvertierungsfehler& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
    }
}
