#include "core/Fehler.h"
#include "core/Reihen.h"

#include <gtest/gtest.h>

#include <vector>

using borkan::Bereichsfehler;

namespace {

struct Fall {
    int64_t laenge;
    int64_t proReihe;
    std::vector<int64_t> reihenLaengen;
};

class Reihen : public ::testing::TestWithParam<Fall> {};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Zeilen, Reihen, ::testing::Values(
    Fall{0, 5, {0}},            // an empty line: one empty row
    Fall{1, 5, {1}},
    Fall{5, 5, {5}},            // exactly full: no empty row after it
    Fall{6, 5, {5, 1}},
    Fall{10, 5, {5, 5}},
    Fall{11, 5, {5, 5, 1}},
    Fall{3, 1, {1, 1, 1}},
    Fall{10'000'000, 73, {}}),  // checked by sum and count only
    [](const auto& info) {
        return std::to_string(info.param.laenge) + "_Zeichen_" + std::to_string(info.param.proReihe)
               + "_je_Reihe";
    });
// clang-format on

} // namespace

// The rows cover the line once, in order, each but the last full.
TEST_P(Reihen, DeckenDieZeileGenauEinmal)
{
    const Fall& f = GetParam();
    const borkan::Reihen z(f.laenge, f.proReihe);
    if (!f.reihenLaengen.empty()) {
        ASSERT_EQ(z.anzahl(), int64_t(f.reihenLaengen.size()));
        for (int64_t r = 0; r < z.anzahl(); ++r)
            EXPECT_EQ(z.reihenLaenge(r), f.reihenLaengen[std::size_t(r)]) << r;
    }
    int64_t summe = 0;
    for (int64_t r = 0; r < z.anzahl(); ++r) {
        EXPECT_EQ(z.anfang(r), summe);
        if (r + 1 < z.anzahl()) {
            EXPECT_EQ(z.reihenLaenge(r), f.proReihe);
        }
        summe += z.reihenLaenge(r);
    }
    EXPECT_EQ(summe, f.laenge);
    EXPECT_THROW((void)z.anfang(z.anzahl()), Bereichsfehler);
    EXPECT_THROW((void)z.anfang(-1), Bereichsfehler);
}

// Every place is in the row that holds the character after it, the line's end in the last.
TEST_P(Reihen, StelleLiegtInIhrerReihe)
{
    const Fall& f = GetParam();
    const borkan::Reihen z(f.laenge, f.proReihe);
    std::vector<int64_t> stellen;
    for (int64_t s = 0; s <= f.laenge; s += f.laenge > 1000 ? f.proReihe - 1 : 1)
        stellen.push_back(s);
    stellen.push_back(f.laenge);
    for (const int64_t s : stellen) {
        const int64_t r = z.reiheBei(s);
        EXPECT_LE(z.anfang(r), s) << s;
        EXPECT_LE(s, z.anfang(r) + z.reihenLaenge(r)) << s;
        if (s < f.laenge) {
            EXPECT_LT(s, z.anfang(r) + z.reihenLaenge(r)) << s;
        }
    }
    EXPECT_EQ(z.reiheBei(f.laenge), z.anzahl() - 1);
    EXPECT_THROW((void)z.reiheBei(f.laenge + 1), Bereichsfehler);
}

TEST(Reihen, UngueltigeMasse)
{
    EXPECT_THROW(borkan::Reihen(-1, 5), Bereichsfehler);
    EXPECT_THROW(borkan::Reihen(5, 0), Bereichsfehler);
}
