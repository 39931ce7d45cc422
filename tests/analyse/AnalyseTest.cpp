// The analysis and its parts: the assignment, the equivalent key word, and whole texts
// encrypted with a key word and broken again.
#include "Prosa.h"
#include "../core/RandomText.h"

#include "core/Alphabete.h"
#include "analyse/Analyse.h"
#include "analyse/Ersatzschluessel.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "analyse/Zuordnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

using namespace borkan;

namespace {

const std::string_view S = StandardAlphabet;
const std::string_view E = ErweitertAlphabet;

std::string verschieben(std::string text, std::string_view alphabet, const Zahlenfolge& folge,
                        int32_t richtung)
{
    Verschiebelauf(alphabet, static_cast<int32_t>(alphabet.size()), folge, richtung)
        .Verschieben(text.data(), text.data() + text.size());
    return text;
}

Zahlenfolge folgeVon(std::string_view wort, std::string_view alphabet)
{
    return ZahlenfolgeBilden(wort, alphabet, static_cast<int32_t>(alphabet.size()));
}

std::vector<int32_t> resteVon(const Zahlenfolge& folge, std::size_t l)
{
    std::vector<int32_t> reste;
    for (std::size_t k = 1; k < folge.size(); ++k)
        reste.push_back(folge[k] % static_cast<int32_t>(l));
    return reste;
}

// --- the assignment against every permutation ---

TEST(GuenstigsteZuordnung, FindsTheCheapestOfAllPermutations)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(-5, 20);
    for (std::size_t n : {1u, 2u, 3u, 5u, 7u}) {
        for (int runde = 0; runde < 20; ++runde) {
            std::vector<double> kosten(n * n);
            for (double& k : kosten)
                k = std::round(wert(zufall)); // ties, so several optima may exist
            std::vector<std::size_t> perm(n);
            std::iota(perm.begin(), perm.end(), 0);
            double best = 1e300;
            do {
                double summe = 0;
                for (std::size_t i = 0; i < n; ++i)
                    summe += kosten[i * n + perm[i]];
                best = std::min(best, summe);
            } while (std::next_permutation(perm.begin(), perm.end()));
            const auto spalte = GuenstigsteZuordnung(kosten, n);
            ASSERT_EQ(std::set<std::size_t>(spalte.begin(), spalte.end()).size(), n);
            double summe = 0;
            for (std::size_t i = 0; i < n; ++i)
                summe += kosten[i * n + spalte[i]];
            EXPECT_DOUBLE_EQ(summe, best) << "n=" << n << " round " << runde;
        }
    }
}

// --- the equivalent key word ---

struct Wortfall {
    const char* name;
    std::string alphabet;
    std::string wort; // the lost key word
};

void PrintTo(const Wortfall& f, std::ostream* os)
{
    *os << f.name;
}

std::string zufallswort(std::string_view pool, std::size_t laenge, unsigned saat)
{
    std::mt19937 zufall(saat);
    return randomText(zufall, pool, laenge);
}

class Ersatz : public testing::TestWithParam<Wortfall> {};

TEST_P(Ersatz, RowMatchesModuloLAndDecryptsAlike)
{
    const Wortfall& f = GetParam();
    const std::size_t l = f.alphabet.size();
    const Zahlenfolge echt = folgeVon(f.wort, f.alphabet);
    const std::vector<int32_t> reste = resteVon(echt, l);
    const std::optional<std::string> ersatz = Ersatzschluesselwort(reste, f.alphabet);
    ASSERT_TRUE(ersatz);
    ASSERT_EQ(ersatz->size(), f.wort.size());
    EXPECT_EQ(resteVon(folgeVon(*ersatz, f.alphabet), l), reste);

    std::set<char> verschieden;
    for (const char c : *ersatz)
        if (ZeichenPosition(f.alphabet, c) > 0)
            verschieden.insert(c);
        else
            EXPECT_EQ(c, ZeichenAusserhalb(f.alphabet));
    EXPECT_LE(verschieden.size(), l);

    std::mt19937 zufall(3);
    const std::string text = randomText(zufall, f.alphabet + "\n .,abc", 3000);
    const std::string geheim = verschieben(text, f.alphabet, echt, Verschluesseln);
    EXPECT_EQ(verschieben(geheim, f.alphabet, folgeVon(*ersatz, f.alphabet), Entschluesseln), text);
}

std::string alle(std::string_view a)
{
    return std::string(a);
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, Ersatz,
    testing::Values(Wortfall{"OneCharacter", alle(S), "Q"},
                    Wortfall{"DistinctCapitals", alle(S), "BORKAN"},
                    Wortfall{"RepeatedCapitals", alle(S), "ZZAZZA"},
                    Wortfall{"AllTwentySix", alle(S), "QWERTZUIOPASDFGHJKLYXCVBNM"},
                    Wortfall{"AsUsersTypeIt", alle(S), "Kalter Wind"},
                    Wortfall{"NoCharacterInTheAlphabet", alle(S), "nur klein"},
                    Wortfall{"LongerThanTheAlphabet", alle(S), zufallswort(S, 40, 1)},
                    Wortfall{"ManyTimesTheAlphabet", alle(S), zufallswort(S, 300, 2)},
                    Wortfall{"LongWithZeros", alle(S), zufallswort(alle(S) + "abc -", 120, 3)},
                    Wortfall{"ExtendedTyped", alle(E), "Kalter Wind, 7 Grad!"},
                    Wortfall{"ExtendedWithTab", alle(E), "Tab\tund\tmehr"},
                    Wortfall{"ExtendedLonger", alle(E), zufallswort(E, 250, 4)},
                    Wortfall{"ShuffledStandard", shuffled(S, 4711), zufallswort(S, 60, 5)},
                    Wortfall{"ShuffledExtended", shuffled(E, 99), zufallswort(E, 30, 6)}),
    [](const testing::TestParamInfo<Wortfall>& i) { return i.param.name; });

// Every random key word of lengths around and above the alphabet's: the word never needs
// more distinct characters than the alphabet has.
TEST(Ersatzschluesselwort, ExistsForEveryRandomKeyWord)
{
    std::mt19937 zufall(11);
    for (const std::string_view alphabet : {S, E}) {
        const std::string pool = std::string(alphabet) + "\t\x01";
        for (int runde = 0; runde < 300; ++runde) {
            const std::size_t laenge = 1 + zufall() % (3 * alphabet.size());
            const std::string wort =
                randomText(zufall, runde % 2 ? pool : std::string(alphabet), laenge);
            const auto reste = resteVon(folgeVon(wort, alphabet), alphabet.size());
            const auto ersatz = Ersatzschluesselwort(reste, alphabet);
            ASSERT_TRUE(ersatz) << wort;
            EXPECT_EQ(resteVon(folgeVon(*ersatz, alphabet), alphabet.size()), reste) << wort;
        }
    }
}

struct Unmoeglich {
    const char* name;
    std::vector<int32_t> reste;
};

void PrintTo(const Unmoeglich& f, std::ostream* os)
{
    *os << f.name;
}

class KeinWort : public testing::TestWithParam<Unmoeglich> {};

TEST_P(KeinWort, RowNoKeyWordCanHaveGivesNothing)
{
    EXPECT_FALSE(Ersatzschluesselwort(GetParam().reste, S));
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, KeinWort,
    testing::Values(Unmoeglich{"RankTwoWithoutOne", {2}}, Unmoeglich{"OneTwice", {1, 1}},
                    Unmoeglich{"GapInTheRanks", {1, 3, 0}},
                    Unmoeglich{"TwentySixNeedsAZero",
                               {/* ranks 1..27 but no place for 26 */
                                1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 1}},
                    Unmoeglich{"ShiftOutOfRange", {1, 26}}, Unmoeglich{"NegativeShift", {-1}},
                    Unmoeglich{"Empty", {}}),
    [](const testing::TestParamInfo<Unmoeglich>& i) { return i.param.name; });

TEST(ZeichenAusserhalb, IsPrintableAndOutsideTheAlphabet)
{
    EXPECT_EQ(ZeichenAusserhalb(S), '-');
    EXPECT_EQ(ZeichenAusserhalb(shuffled(S, 5)), '-');
    const char e = ZeichenAusserhalb(E);
    EXPECT_EQ(ZeichenPosition(E, e), 0);
    EXPECT_GE(static_cast<unsigned char>(e), 0xA1);
}

// --- whole texts ---

struct Textfall {
    const char* name;
    std::string alphabet;
    std::string wort;
    int64_t zeichen;             // alphabet characters of the ciphertext
    bool wieGeschrieben = false; // the prose in its own case, not upper-cased for Standard
};

void PrintTo(const Textfall& f, std::ostream* os)
{
    *os << f.name;
}

class Brechen : public testing::TestWithParam<Textfall> {};

// Encrypts a piece of prose with the key word, analyses the ciphertext, decrypts it with
// the key word found: at least 98 % of the alphabet characters must come back.
TEST_P(Brechen, KeyWordFoundDecryptsTheText)
{
    const Textfall& f = GetParam();
    std::string prosa = prosaLesen(BORKAN_PROSA);
    if (f.alphabet.size() == S.size() && !f.wieGeschrieben)
        prosa = grossGeschrieben(prosa);
    std::mt19937 zufall(static_cast<unsigned>(f.zeichen + f.wort.size()));
    const std::string text = textStueck(zufall, prosa, f.alphabet, f.zeichen);
    const std::string geheim =
        verschieben(text, f.alphabet, folgeVon(f.wort, f.alphabet), Verschluesseln);

    const Analyseergebnis e = SchluesselAnalysieren(geheim, f.alphabet);
    EXPECT_EQ(e.zeichen, f.zeichen);
    const auto wort = Ersatzschluesselwort(e.verschiebungen, f.alphabet);
    ASSERT_TRUE(wort);
    const std::string klar =
        verschieben(geheim, f.alphabet, folgeVon(*wort, f.alphabet), Entschluesseln);
    int64_t richtig = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        richtig += ZeichenPosition(f.alphabet, text[i]) > 0 && klar[i] == text[i];
    EXPECT_GE(richtig * 100, f.zeichen * 98) << "found " << *wort << " for " << f.wort;
    EXPECT_GT(e.zuversicht, 0.7);
}

INSTANTIATE_TEST_SUITE_P(
    Texte, Brechen,
    testing::Values(
        Textfall{"StandardShortKeyShortText", alle(S), "OBST", 60},
        Textfall{"StandardTypedWithZeros", alle(S), "Kalter Wind", 400},
        Textfall{"StandardOneCapital", alle(S), "nur Ein", 300},
        Textfall{"StandardTwelve", alle(S), zufallswort(S, 12, 7), 150},
        Textfall{"StandardLongerThanTheAlphabet", alle(S), zufallswort(S, 30, 8), 600},
        // Only the capitals shift, most of them first letters: the small letters after
        // them tell what they were.
        Textfall{"StandardProseAsWritten", alle(S), "Kalter Wind", 80, true},
        Textfall{"StandardProseAsWrittenLongKey", alle(S), zufallswort(S, 9, 12), 150, true},
        Textfall{"ExtendedTyped", alle(E), "Kalter Wind", 120},
        Textfall{"ExtendedForty", alle(E), zufallswort(E, 40, 9), 300},
        Textfall{"ShuffledStandardKnown", shuffled(S, 815), zufallswort(S, 9, 10), 200},
        Textfall{"ShuffledExtendedKnown", shuffled(E, 4711), zufallswort(E, 15, 11), 200}),
    [](const testing::TestParamInfo<Textfall>& i) { return i.param.name; });

// German reads as German; letters drawn at random do not.
TEST(SchluesselAnalysieren, ConfidenceSeparatesProseFromChance)
{
    std::mt19937 zufall(5);
    const std::string prosa = grossGeschrieben(prosaLesen(BORKAN_PROSA));
    EXPECT_GT(SchluesselAnalysieren(textStueck(zufall, prosa, S, 500), S).zuversicht, 0.8);
    EXPECT_LT(SchluesselAnalysieren(randomText(zufall, S, 500), S).zuversicht, 0.4);
}

struct Kurz {
    const char* name;
    std::string text;
    int64_t zeichen;
};

void PrintTo(const Kurz& f, std::ostream* os)
{
    *os << f.name;
}

class ZuKurz : public testing::TestWithParam<Kurz> {};

TEST_P(ZuKurz, GivesNoRowButCountsTheCharacters)
{
    const Analyseergebnis e = SchluesselAnalysieren(GetParam().text, S);
    EXPECT_TRUE(e.verschiebungen.empty());
    EXPECT_EQ(e.zeichen, GetParam().zeichen);
}

INSTANTIATE_TEST_SUITE_P(Texte, ZuKurz,
                         testing::Values(Kurz{"Empty", "", 0},
                                         Kurz{"NoCapitals", "nur kleine buchstaben, 123", 0},
                                         Kurz{"OneBelowTheLeast",
                                              std::string(MindestzeichenAnalyse - 1, 'Q') + "abc",
                                              MindestzeichenAnalyse - 1}),
                         [](const testing::TestParamInfo<Kurz>& i) { return i.param.name; });

TEST(SchluesselAnalysieren, RefusesAnAlphabetWithoutModel)
{
    EXPECT_THROW(SchluesselAnalysieren("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABC"), std::invalid_argument);
}

} // namespace
