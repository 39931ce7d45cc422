// The code number search from a known beginning: its fast shuffle against AlphabetMischen,
// and a small range of code numbers with a known answer.
#include "Prosa.h"
#include "../core/RandomText.h"

#include "core/Alphabete.h"
#include "analyse/Codezahlsuche.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"

#include <gtest/gtest.h>

#include <set>

using namespace borkan;

namespace {

std::string verschluesseln(std::string text, std::string_view alphabet, std::string_view wort)
{
    const auto l = static_cast<int32_t>(alphabet.size());
    Verschiebelauf(alphabet, l, ZahlenfolgeBilden(wort, alphabet, l), Verschluesseln)
        .Verschieben(text.data(), text.data() + text.size());
    return text;
}

std::vector<uint8_t> positionen(std::string_view basis, const Alphabet& gemischt)
{
    std::vector<uint8_t> p(basis.size());
    for (std::size_t i = 0; i < gemischt.size(); ++i)
        p[basis.find(gemischt[i])] = static_cast<uint8_t>(i);
    return p;
}

struct Suchfall {
    const char* name;
    std::string_view basis;
    int32_t codezahl;
    const char* wort;
};

void PrintTo(const Suchfall& f, std::ostream* os)
{
    *os << f.name;
}

class Suche : public testing::TestWithParam<Suchfall> {};

// The prose encrypted under the shuffled alphabet; its first words are the crib.
TEST_P(Suche, FindsExactlyTheCodeNumberInARange)
{
    const Suchfall& f = GetParam();
    std::string prosa = prosaLesen(BORKAN_PROSA).substr(4000, 600);
    if (f.basis.size() == StandardAlphabet.size())
        prosa = grossGeschrieben(prosa);
    const std::string geheim = verschluesseln(prosa, shuffled(f.basis, f.codezahl), f.wort);
    const auto krippe = KrippeAnlegen(geheim, prosa.substr(0, 40) + "\n", f.basis);
    ASSERT_TRUE(krippe);
    ASSERT_GE(krippe->klar.size(), MindestzeichenKrippe);
    int64_t zuletzt = -1;
    const auto treffer = CodezahlenSuchen(f.basis, *krippe, f.codezahl - 300000,
                                          f.codezahl + 300000, 3, [&](int64_t n) { zuletzt = n; });
    EXPECT_EQ(treffer, std::vector<int32_t>{f.codezahl});
    EXPECT_TRUE(zuletzt == -1 || zuletzt == 600000); // the last report is the whole range
}

INSTANTIATE_TEST_SUITE_P(
    Bereiche, Suche,
    testing::Values(Suchfall{"Standard", StandardAlphabet, 123456789, "GEHEIMNIS"},
                    Suchfall{"StandardTyped", StandardAlphabet, 400000, "Kalter Wind"},
                    Suchfall{"Extended", ErweitertAlphabet, 987654, "Zoll 7, Tor 3"}),
    [](const testing::TestParamInfo<Suchfall>& i) { return i.param.name; });

// A crib that fits about one alphabet in L: "a b a b" under "a c a c" passes with key
// length 2 exactly when c stands right after b. The search keeps exactly the seeds whose
// shuffle, made by AlphabetMischen itself, passes the same test.
TEST(CodezahlenSuchen, AgreesWithTheShuffleOnEverySeed)
{
    std::mt19937 zufall(17);
    for (const std::string_view basis : {StandardAlphabet, ErweitertAlphabet}) {
        const auto a = static_cast<uint8_t>(zufall() % basis.size());
        const auto b = static_cast<uint8_t>((a + 1 + zufall() % 10) % basis.size());
        const auto c = static_cast<uint8_t>((b + 1 + zufall() % 10) % basis.size());
        const Krippe krippe{{a, b, a, b}, {a, c, a, c}};
        const int32_t hoechstens = KrippenSchluessellaenge(krippe);
        const int32_t von = 2'000'000'000 - 20000, bis = 2'000'000'000; // where the state wraps
        std::vector<int32_t> erwartet;
        for (int32_t s = von; s < bis; ++s) {
            const auto p = positionen(basis, shuffled(basis, s));
            if (KrippePasst(p.data(), static_cast<int32_t>(basis.size()), krippe, hoechstens))
                erwartet.push_back(s);
        }
        EXPECT_GT(erwartet.size(), 0u);
        EXPECT_LT(erwartet.size(), 20000u);
        EXPECT_EQ(CodezahlenSuchen(basis, krippe, von, bis, 2), erwartet);
    }
}

struct Passfall {
    const char* name;
    std::vector<int32_t> differenzen; // cipher position minus plain position, per crib place
    int32_t hoechstens;
    bool passt;
};

void PrintTo(const Passfall& f, std::ostream* os)
{
    *os << f.name;
}

class Passen : public testing::TestWithParam<Passfall> {};

// Under the unshuffled order positions are the base positions, so a crib of plain A's
// whose cipher characters stand d places on has exactly the differences d.
TEST_P(Passen, PeriodicRowsOfRanksOnly)
{
    const Passfall& f = GetParam();
    Krippe k;
    for (const int32_t d : f.differenzen) {
        k.klar.push_back(0);
        k.geheim.push_back(static_cast<uint8_t>(d));
    }
    std::vector<uint8_t> p(26);
    for (uint8_t i = 0; i < 26; ++i)
        p[i] = i;
    EXPECT_EQ(KrippePasst(p.data(), 26, k, f.hoechstens), f.passt);
}

INSTANTIATE_TEST_SUITE_P(
    Reihen, Passen,
    testing::Values(Passfall{"PeriodThree", {2, 1, 3, 2, 1, 3, 2, 1}, 6, true},
                    Passfall{"PeriodThreeWithAZero", {2, 0, 1, 2, 0, 1, 2}, 6, true},
                    Passfall{"AllZero", {0, 0, 0, 0, 0}, 3, true},
                    Passfall{"PeriodicButRankTwoMissing", {3, 1, 3, 1, 3, 1}, 4, false},
                    Passfall{"PeriodicButTwiceTheSameRank", {1, 1, 2, 1, 1, 2}, 4, false},
                    Passfall{"PeriodLongerThanAllowed", {2, 1, 3, 2, 1, 3}, 2, false},
                    Passfall{"NotPeriodic", {1, 2, 3, 4, 5, 6, 7}, 5, false}),
    [](const testing::TestParamInfo<Passfall>& i) { return i.param.name; });

struct Anlegefall {
    const char* name;
    std::string geheim, bekannt;
    std::optional<std::size_t> zeichen; // alphabet characters of the crib; none: refused
};

void PrintTo(const Anlegefall& f, std::ostream* os)
{
    *os << f.name;
}

class Anlegen : public testing::TestWithParam<Anlegefall> {};

TEST_P(Anlegen, LinesUpAlphabetCharactersAndChecksTheRest)
{
    const Anlegefall& f = GetParam();
    const auto k = KrippeAnlegen(f.geheim, f.bekannt, StandardAlphabet);
    ASSERT_EQ(k.has_value(), f.zeichen.has_value());
    if (k) {
        EXPECT_EQ(k->klar.size(), *f.zeichen);
        EXPECT_EQ(k->geheim.size(), *f.zeichen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Krippen, Anlegen,
    testing::Values(Anlegefall{"Fits", "XQZ, AB\nCD", "DER, SO", 5},
                    Anlegefall{"FinalLineBreakIsNoPart", "XQZ AB", "DER SO\n", 5},
                    Anlegefall{"InnerLineBreakMustFit", "XQZ\nAB", "DER\nSO", 5},
                    Anlegefall{"SignDiffers", "XQZ, AB", "DER. SO", std::nullopt},
                    Anlegefall{"LetterWhereTheTextHasASign", "XQZ AB", "DERXSO", std::nullopt},
                    Anlegefall{"LongerThanTheText", "XQZ", "DER SO", std::nullopt}),
    [](const testing::TestParamInfo<Anlegefall>& i) { return i.param.name; });

} // namespace
