#include "core/Alphabete.h"
#include "core/Fehler.h"
#include "core/ZahlenfolgeReihen.h"

#include <gtest/gtest.h>

#include <random>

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

class AnzeigeZeilen : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// Joined, the rows are the display line; each row but the last holds exactly k fields.
TEST_P(AnzeigeZeilen, BreakTheLineAfterEveryKFields)
{
    const auto [n, k] = GetParam();
    std::string wort;
    for (int32_t i = 0; i < n; ++i)
        wort += static_cast<char>('A' + (i * 7) % 26);
    const Zahlenfolge folge = ZahlenfolgeBilden(wort, StandardAlphabet, 26);
    const auto breite = static_cast<std::size_t>(FeldBreite(n));

    const int64_t zeilen = AnzeigeZeilenAnzahl(n, k);
    ASSERT_EQ(zeilen, (n + k - 1) / k);
    std::string zusammen;
    for (int64_t z = 0; z < zeilen; ++z) {
        const std::string zeile = AnzeigeZeile(folge, n, k, z);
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

// Every field width a key word can give, against the digits std::to_string writes: each
// place's digit, the spaces before the first, 0, and the largest number of the width.
TEST(Zahlenreihe, FieldsOfEveryWidthHoldTheNumbersDigits)
{
    std::mt19937 zufall(9);
    for (const int32_t n : {1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, 100000, 999999,
                            1000000, 9999999, 10000000}) {
        Zahlenfolge folge(static_cast<std::size_t>(n) + 1, 0);
        std::uniform_int_distribution<int32_t> eintrag(0, n);
        for (std::size_t j = 1; j < folge.size(); ++j)
            folge[j] = eintrag(zufall);
        std::vector<int32_t> besondere{0, 1, n};
        for (int32_t z = 10; z <= n; z *= 10)
            besondere.insert(besondere.end(), {z - 1, z, z + 1 <= n ? z + 1 : z});
        for (std::size_t i = 0; i < besondere.size(); ++i)
            folge[1 + i % static_cast<std::size_t>(n)] = besondere[i];
        const int32_t anzahl = std::min(n, 3000);
        const auto breite = static_cast<std::size_t>(FeldBreite(n));
        std::string erwartet;
        for (int32_t j = 1; j <= anzahl; ++j) {
            const std::string ziffern = std::to_string(folge[static_cast<std::size_t>(j)]);
            erwartet += std::string(breite - ziffern.size(), ' ') + ziffern;
        }
        EXPECT_EQ(ZahlenfolgeFelder(folge, n, 1, anzahl), erwartet) << "n " << n;
    }
}

TEST(Zahlenreihe, FieldsOutsideTheRowFail)
{
    const Zahlenfolge folge = ZahlenfolgeBilden("BANANE", StandardAlphabet, 26);
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 2, 3), " 1 5 2");
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 6, 1), " 4");
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 7, 0), "");
    EXPECT_THROW(ZahlenfolgeFelder(folge, 6, 0, 1), Bereichsfehler);
    EXPECT_THROW(ZahlenfolgeFelder(folge, 6, 6, 2), Bereichsfehler);
    EXPECT_THROW(ZahlenfolgeFelder(folge, 7, 1, 1), Bereichsfehler);
}
