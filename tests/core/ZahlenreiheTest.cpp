/*
 * Checks how the number sequence of a word is laid out as fields of equal width and broken into
 * display rows. One test fixes how many fields fit a row of a given width. The parameterised one
 * builds a sequence, fetches its rows one by one and compares them, joined, with the unbroken
 * line. The others cover the empty sequence and field ranges at and past the end, where a
 * Bereichsfehler is expected.
 */
#include "core/Alphabete.h"
#include "core/Fehler.h"
#include "core/Zahlenreihe.h"

#include <gtest/gtest.h>

using namespace borkan;

TEST(Zahlenreihe, FieldsPerRowAreTheWholeFieldsThatFit)
{
    struct Fall {
        int64_t zeichen;
        int32_t breite;
        int32_t felder;
    };
    const Fall faelle[] = {
        {73, 3, 24}, // the preset key word's fields in a row of 73 characters
        {72, 3, 24}, {71, 3, 23},
        {9, 9, 1},   {8, 9, 1}, // narrower than one field: the field still gets its row
        {0, 2, 1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FelderProZeile(f.zeichen, f.breite), f.felder) << f.zeichen << "/" << f.breite;
}

// The pair is n, the fields in the whole line, and k, the fields per row.
class AnzeigeZeilen : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// Joined, the rows are the display line; each row but the last holds exactly k fields.
TEST_P(AnzeigeZeilen, BreakTheLineAfterEveryKFields)
{
    const auto [n, k] = GetParam();
    std::string wort;
    // 7 shares no factor with 26, so all 26 letters come up before one repeats; only the words of
    // 100 and 1000 letters hold equal letters.
    for (int32_t i = 0; i < n; ++i)
        wort += static_cast<char>('A' + (i * 7) % 26);
    const Zahlenfolge folge = ZahlenfolgeBilden(wort, StandardAlphabet, 26);
    const auto breite = static_cast<std::size_t>(FeldBreite(n));

    const int64_t zeilen = AnzeigeZeilenAnzahl(n, k);
    ASSERT_EQ(zeilen, (n + k - 1) / k);
    std::string zusammen;
    for (int64_t z = 0; z < zeilen; ++z) {
        const std::string zeile = AnzeigeZeile(folge, n, k, z);
        // The last row takes what is left: for n = 100 and k = 17 there are 6 rows, and the last
        // holds 100 - 5 * 17 = 15 fields.
        const std::size_t felder = z + 1 < zeilen ? k : n - (zeilen - 1) * k;
        EXPECT_EQ(zeile.size(), felder * breite) << "row " << z;
        zusammen += zeile;
    }
    EXPECT_EQ(zusammen, ZahlenfolgeZeile(folge, n));
    EXPECT_THROW(AnzeigeZeile(folge, n, k, zeilen), Bereichsfehler);
    EXPECT_THROW(AnzeigeZeile(folge, n, k, -1), Bereichsfehler);
}

INSTANTIATE_TEST_SUITE_P(Zahlenreihe, AnzeigeZeilen,
                         ::testing::Values(std::pair{25, 24}, // the preset key word: 24 + 1
                                           std::pair{25, 5},  // the last row full
                                           std::pair{25, 1}, std::pair{25, 40}, std::pair{1, 3},
                                           std::pair{100, 17}, std::pair{1000, 7}));

TEST(Zahlenreihe, EmptyRowHasNoDisplayRows)
{
    EXPECT_EQ(AnzeigeZeilenAnzahl(0, 5), 0);
    EXPECT_THROW(AnzeigeZeile(Zahlenfolge(1, 0), 0, 5, 0), Bereichsfehler);
}

TEST(Zahlenreihe, FieldsOutsideTheRowFail)
{
    // Letters are numbered in alphabetical order, equal ones from left to right, so BANANE gives 3
    // 1 5 2 6 4; three fields from the second on are 1 5 2.
    const Zahlenfolge folge = ZahlenfolgeBilden("BANANE", StandardAlphabet, 26);
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 2, 3), " 1 5 2");
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 6, 1), " 4");
    // A start just past the end is allowed as long as no field is asked for.
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 7, 0), "");
    EXPECT_THROW(ZahlenfolgeFelder(folge, 6, 0, 1), Bereichsfehler);
    EXPECT_THROW(ZahlenfolgeFelder(folge, 6, 6, 2), Bereichsfehler);
    // A length of 7 does not match the sequence of a six-letter word.
    EXPECT_THROW(ZahlenfolgeFelder(folge, 7, 1, 1), Bereichsfehler);
}
