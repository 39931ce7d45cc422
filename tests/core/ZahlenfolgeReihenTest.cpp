/*
 * Checks how the display line of a number row is broken into rows of whole fields. The fixed cases
 * cover how many fields fit; the parameterised test then builds rows for several sizes and joins
 * them again to compare with the unbroken line.
 */
#include "core/Alphabete.h"
#include "core/Fehler.h"
#include "core/ZahlenfolgeReihen.h"

#include <gtest/gtest.h>

using namespace borkan;

TEST(ZahlenfolgeReihen, FelderProReiheSindDieGanzenDiePassen)
{
    // The division rounds down, so 73 / 3 gives 24 with one character left over, but the result
    // never falls below 1.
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
        EXPECT_EQ(FelderProReihe(f.zeichen, f.breite), f.felder) << f.zeichen << "/" << f.breite;
}

// The parameter is the pair n, the number of entries, and k, the fields per row.
class FelderJeReihe : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// Joined, the rows are the display line; each row but the last holds exactly k fields.
TEST_P(FelderJeReihe, BrechenDieZeileNachJeKFeldern)
{
    const auto [n, k] = GetParam();
    std::string wort;
    for (int32_t i = 0; i < n; ++i)
        wort += static_cast<char>('A' + (i * 7) % 26);
    const Zahlenfolge folge = ZahlenfolgeBilden(wort, StandardAlphabet, 26);
    const auto breite = static_cast<std::size_t>(FeldBreite(n));

    const int64_t reihen = ZahlenfolgeReihenAnzahl(n, k);
    // This rounds up: for 25 entries and 24 per row, (25 + 24 - 1) / 24 = 2.
    ASSERT_EQ(reihen, (n + k - 1) / k);
    std::string zusammen;
    for (int64_t r = 0; r < reihen; ++r) {
        const std::string reihe = ZahlenfolgeReihe(folge, n, k, r);
        // The last row takes what is left, 25 - 1 * 24 = 1 field in that example, or all 25 when k
        // is 40.
        const std::size_t felder = r + 1 < reihen ? k : n - (reihen - 1) * k;
        EXPECT_EQ(reihe.size(), felder * breite) << "row " << r;
        zusammen += reihe;
    }
    EXPECT_EQ(zusammen, ZahlenfolgeZeile(folge, n));
    // Rows count from 0, so the number of rows is itself the first invalid index.
    EXPECT_THROW(ZahlenfolgeReihe(folge, n, k, reihen), Bereichsfehler);
    EXPECT_THROW(ZahlenfolgeReihe(folge, n, k, -1), Bereichsfehler);
}

INSTANTIATE_TEST_SUITE_P(ZahlenfolgeReihen, FelderJeReihe,
                         ::testing::Values(std::pair{25, 24}, // the preset key word: 24 + 1
                                           std::pair{25, 5},  // the last row full
                                           std::pair{25, 1}, std::pair{25, 40}, std::pair{1, 3},
                                           std::pair{100, 17}, std::pair{1000, 7}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique; the first reads
                             // 25_Felder_24_je_Reihe.
                             return std::to_string(info.param.first) + "_Felder_"
                                    + std::to_string(info.param.second) + "_je_Reihe";
                         });

// Zero entries still means one element, the placeholder. There are no rows, so even row 0 is out
// of range.
TEST(ZahlenfolgeReihen, LeereFolgeHatKeineReihen)
{
    EXPECT_EQ(ZahlenfolgeReihenAnzahl(0, 5), 0);
    EXPECT_THROW(ZahlenfolgeReihe(Zahlenfolge(1, 0), 0, 5, 0), Bereichsfehler);
}
