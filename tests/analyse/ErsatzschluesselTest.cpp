// The equivalent key word against every key word of small alphabets, and on rows that a
// greedy choice of places gets wrong, long keys and rows no key word can have.
#include "../core/RandomText.h"

#include "analyse/Ersatzschluessel.h"
#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"

#include <gtest/gtest.h>

#include <set>

using namespace analyse;
using borkan::Zahlenfolge;
using borkan::ZahlenfolgeBilden;
using borkan::ZeichenPosition;

namespace {

std::vector<int32_t> resteVon(std::string_view wort, std::string_view alphabet)
{
    const auto l = static_cast<int32_t>(alphabet.size());
    const Zahlenfolge folge = ZahlenfolgeBilden(wort, alphabet, l);
    return {folge.begin() + 1, folge.end()};
}

std::vector<int32_t> modulo(std::vector<int32_t> folge, std::size_t l)
{
    for (int32_t& f : folge)
        f %= static_cast<int32_t>(l);
    return folge;
}

std::vector<int32_t> reihe(std::string_view wort, std::string_view alphabet)
{
    return modulo(resteVon(wort, alphabet), alphabet.size());
}

// The word has the row, uses at most L alphabet characters and one sign outside for the rest.
void pruefen(const std::optional<std::string>& ersatz, const std::vector<int32_t>& zeile,
             std::string_view alphabet)
{
    ASSERT_TRUE(ersatz);
    EXPECT_EQ(reihe(*ersatz, alphabet), zeile);
    std::set<char> verschieden;
    for (const char c : *ersatz)
        if (ZeichenPosition(alphabet, c) > 0)
            verschieden.insert(c);
        else
            EXPECT_EQ(c, ZeichenAusserhalb(alphabet));
    EXPECT_LE(verschieden.size(), alphabet.size());
}

// Every word of length n over the alphabet and one sign outside it: between them they have
// every row a key word of that length can have.
std::set<std::vector<int32_t>> alleReihen(std::string_view alphabet, std::size_t n)
{
    const std::string zeichen = std::string(alphabet) + '-';
    std::vector<std::size_t> ziffer(n, 0);
    std::set<std::vector<int32_t>> reihen;
    std::string wort(n, zeichen[0]);
    while (true) {
        reihen.insert(reihe(wort, alphabet));
        std::size_t k = 0;
        while (k < n && ++ziffer[k] == zeichen.size()) {
            ziffer[k] = 0;
            wort[k] = zeichen[0];
            ++k;
        }
        if (k == n)
            return reihen;
        wort[k] = zeichen[ziffer[k]];
    }
}

struct Klein {
    std::string alphabet;
    std::size_t laengeHoechstens;
};

void PrintTo(const Klein& f, std::ostream* os)
{
    *os << f.alphabet << " up to " << f.laengeHoechstens;
}

class JedeKleineZeile : public testing::TestWithParam<Klein> {};

// Every row of every small length, against all key words: a word exactly where one exists.
TEST_P(JedeKleineZeile, GibtGenauDortEinWortWoEinSchluesselwortDieZeileHat)
{
    const std::string& alphabet = GetParam().alphabet;
    const std::size_t l = alphabet.size();
    for (std::size_t n = 1; n <= GetParam().laengeHoechstens; ++n) {
        const auto moeglich = alleReihen(alphabet, n);
        std::vector<int32_t> zeile(n, 0);
        std::size_t gefunden = 0;
        while (true) {
            const auto ersatz = Ersatzschluesselwort(zeile, alphabet);
            if (moeglich.count(zeile)) {
                pruefen(ersatz, zeile, alphabet);
                ++gefunden;
            } else {
                EXPECT_FALSE(ersatz) << *ersatz;
            }
            if (testing::Test::HasFailure())
                return;
            std::size_t k = 0;
            while (k < n && ++zeile[k] == static_cast<int32_t>(l))
                zeile[k++] = 0;
            if (k == n)
                break;
        }
        EXPECT_EQ(gefunden, moeglich.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Alphabete, JedeKleineZeile,
                         testing::Values(Klein{"A", 8}, Klein{"AB", 9}, Klein{"XYZ", 7},
                                         Klein{"ABCD", 7}, Klein{"QRSTU", 6}),
                         [](const testing::TestParamInfo<Klein>& i) {
                             return std::to_string(i.param.alphabet.size()) + "Zeichen";
                         });

struct Wortfall {
    const char* name;
    std::string alphabet;
    std::string wort; // the lost key word
};

void PrintTo(const Wortfall& f, std::ostream* os)
{
    *os << f.name;
}

class Ersatzwort : public testing::TestWithParam<Wortfall> {};

TEST_P(Ersatzwort, HatDieZeileDesVerlorenenWortsModuloL)
{
    const Wortfall& f = GetParam();
    const auto zeile = reihe(f.wort, f.alphabet);
    pruefen(Ersatzschluesselwort(zeile, f.alphabet), zeile, f.alphabet);
}

std::string zufallswort(std::string_view pool, std::size_t laenge, unsigned saat)
{
    std::mt19937 zufall(saat);
    return randomText(zufall, pool, laenge);
}

std::string mal(std::string_view stueck, std::size_t anzahl)
{
    std::string s;
    for (std::size_t i = 0; i < anzahl; ++i)
        s += stueck;
    return s;
}

const std::string S(borkan::StandardAlphabet);
const std::string E(borkan::ErweitertAlphabet);

// The first rows need another place for rank 1 than the leftmost, or the smaller of the
// two possible m: taking the leftmost free place each time ends with more than L runs.
INSTANTIATE_TEST_SUITE_P(
    Zeilen, Ersatzwort,
    testing::Values(
        Wortfall{"RangEinsNichtGanzLinks", "AB", "BABAB"}, Wortfall{"KleineresM", "AB", "B-AB"},
        Wortfall{"DreiBuchstaben", "ABC", "BACBC"}, Wortfall{"VierBuchstaben", "ABCD", "BADCBD"},
        Wortfall{"NullAusserhalb", "AB", "ABAB-B"}, Wortfall{"SiebenStellen", "ABC", "ABCABAC"},
        Wortfall{"RangEinsNichtGanzLinksImStandard", S,
                 "ZYZYZ" + std::string("ABCDEFGHIJKLMNOPQRSTUVWX")},
        Wortfall{"WiederholtesMuster", "AB", mal("BABAB", 40)},
        Wortfall{"LangAusWenigenBuchstaben", S, zufallswort("KQZ", 2000, 1)},
        Wortfall{"LangAusAllenBuchstaben", S, zufallswort(S, 3000, 2)},
        Wortfall{"ErweitertLang", E, zufallswort(E, 5000, 5)},
        Wortfall{"GemischtesStandardLang", shuffled(S, 4711), zufallswort(S, 3000, 7)},
        Wortfall{"MeistNullen", S, zufallswort("Kalter wind", 2500, 4)},
        Wortfall{"ErweitertWenigeZeichen", E, zufallswort("\xE4\xDF 7", 3000, 6)},
        Wortfall{"DasAlphabetRueckwaerts", S, mal("ZYXWVUTSRQPONMLKJIHGFEDCBA", 60)}),
    [](const testing::TestParamInfo<Wortfall>& i) { return i.param.name; });

// Random words of every length up to a few times the alphabet, over few or many letters.
TEST(Ersatzwort, GibtEsFuerZufallswoerterAusWenigenZeichen)
{
    std::mt19937 zufall(21);
    for (const std::string& alphabet : {std::string("ABC"), S, E}) {
        for (int runde = 0; runde < 400; ++runde) {
            const std::string pool = randomPool(zufall, alphabet, 1 + zufall() % 6);
            const std::string wort = randomText(zufall, pool, 1 + zufall() % (4 * alphabet.size()));
            const auto zeile = reihe(wort, alphabet);
            pruefen(Ersatzschluesselwort(zeile, alphabet), zeile, alphabet);
            if (testing::Test::HasFailure())
                FAIL() << alphabet.size() << ": " << wort;
        }
    }
}

struct Unmoeglich {
    const char* name;
    std::string alphabet;
    std::vector<int32_t> zeile;
};

void PrintTo(const Unmoeglich& f, std::ostream* os)
{
    *os << f.name;
}

class KeinErsatz : public testing::TestWithParam<Unmoeglich> {};

TEST_P(KeinErsatz, ZeileOhneSchluesselwortGibtNichts)
{
    EXPECT_FALSE(Ersatzschluesselwort(GetParam().zeile, GetParam().alphabet));
}

std::vector<int32_t> bloecke(std::initializer_list<std::pair<int32_t, std::size_t>> teile)
{
    std::vector<int32_t> z;
    for (const auto& [wert, anzahl] : teile)
        z.insert(z.end(), anzahl, wert);
    return z;
}

// The counts of the remainders fit, but every order of the ranks needs more than L runs.
INSTANTIATE_TEST_SUITE_P(
    Zeilen, KeinErsatz,
    testing::Values(Unmoeglich{"NullenVorEinsen", "AB", bloecke({{0, 3}, {1, 3}})},
                    Unmoeglich{"NullenVorEinsenLang", "AB", bloecke({{0, 30}, {1, 30}})},
                    Unmoeglich{"ZweienVorEinsen", "ABC", bloecke({{2, 3}, {0, 3}, {1, 3}})},
                    Unmoeglich{"RangZweiOhneEins", S, {2}}, Unmoeglich{"EinsZweimal", S, {1, 1}},
                    Unmoeglich{"LueckeInDenRaengen", S, {1, 3, 0}},
                    Unmoeglich{"SechsundzwanzigBrauchtEineNull",
                               S,
                               {/* ranks 1..27 but no place for 26 */
                                1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 1}},
                    Unmoeglich{"VerschiebungAusserhalb", S, {1, 26}},
                    Unmoeglich{"NegativeVerschiebung", S, {-1}}, Unmoeglich{"Leer", S, {}},
                    // 520 places whose remainders fit m = 520 but come in falling blocks:
                    // nearly every rank opens a run. The search gives up within its bounds.
                    Unmoeglich{"FallendeBloeckeOhneWort", S,
                               [] {
                                   std::vector<int32_t> z;
                                   for (int32_t rest = 25; rest >= 0; --rest)
                                       z.insert(z.end(), 20, rest);
                                   return z;
                               }()}),
    [](const testing::TestParamInfo<Unmoeglich>& i) { return i.param.name; });

TEST(ZeichenAusserhalb, IstDruckbarUndNichtImAlphabet)
{
    EXPECT_EQ(ZeichenAusserhalb(S), '-');
    EXPECT_EQ(ZeichenAusserhalb(shuffled(S, 5)), '-');
    const char e = ZeichenAusserhalb(E);
    EXPECT_EQ(ZeichenPosition(E, e), 0);
    EXPECT_GE(static_cast<unsigned char>(e), 0xA1);
}

} // namespace
