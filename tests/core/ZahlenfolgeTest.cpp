/*
 * Checks how a key word becomes a row of ranks and how that row is printed in fields of equal
 * width. Ranking goes by alphabet position first and from left to right among equal characters;
 * characters outside the alphabet get 0. Hand-counted words pin this down, and random words are
 * compared with literalRanking. The display tests then rely on the ranking to produce rows whose
 * printed form is known.
 */
#include "RandomText.h"

#include "core/Alphabete.h"
#include "core/Fehler.h"
#include "core/Mischen.h"
#include "core/Zahlenfolge.h"

#include <gtest/gtest.h>

#include <random>

using namespace borkan;

namespace {

// The ranking done the slow way, by hand: for each alphabet position in turn, number the
// occurrences of its character from left to right and cross each one out with NUL.
Zahlenfolge literalRanking(std::string_view wort, std::string_view alphabet, int32_t laenge)
{
    std::string kopie(wort);
    // Characters that the loop never finds keep this 0, and so does element 0, which belongs to no
    // character.
    Zahlenfolge folge(wort.size() + 1, 0);
    // The count runs on from one alphabet character to the next, so ranks are unique across the
    // whole word.
    int32_t zaehler = 0;
    for (int32_t i = 1; i <= laenge; ++i) {
        const char c = alphabet[static_cast<std::size_t>(i - 1)];
        // For BANANE the two A's get 1 and 2, B gets 3, E gets 4 and the N's 5 and 6, giving 3 1 5
        // 2 6 4. The search starts from the front each time and ends because the found character
        // has been overwritten. The + 1 skips the placeholder.
        for (auto p = kopie.find(c); p != std::string::npos; p = kopie.find(c)) {
            folge[p + 1] = ++zaehler;
            kopie[p] = '\0';
        }
    }
    return folge;
}

} // namespace

TEST(Zahlenfolge, VonHandGezaehlteBeispiele)
{
    struct Fall {
        std::string_view wort;
        std::string_view alphabet;
        std::vector<int32_t> eintraege; // entries 1 to n
    };
    // clang-format off
    const Fall faelle[] = {
        {"A", StandardAlphabet, {1}},
        {"a", StandardAlphabet, {0}},
        {"abc", StandardAlphabet, {0, 0, 0}},
        {"BANANE", StandardAlphabet, {3, 1, 5, 2, 6, 4}},
        {"AAA", StandardAlphabet, {1, 2, 3}},
        {"Z A", StandardAlphabet, {2, 0, 1}},
        {"Z A", ErweitertAlphabet, {2, 3, 1}}, // the space ranks after the letters
        {"aA", ErweitertAlphabet, {2, 1}},      // case matters: capitals come first
    };
    // clang-format on
    for (const auto& f : faelle) {
        // The table lists only entries 1 to n, so the leading 0 is put in front before comparing.
        Zahlenfolge erwartet{0};
        erwartet.insert(erwartet.end(), f.eintraege.begin(), f.eintraege.end());
        EXPECT_EQ(ZahlenfolgeBilden(f.wort, f.alphabet, static_cast<int32_t>(f.alphabet.size())),
                  erwartet)
            << f.wort;
    }
}

TEST(Zahlenfolge, WieDieWoertlicheRangfolgeBeiZufallswoertern)
{
    struct Fall {
        const char* name;
        Alphabet alphabet;
        int32_t laenge;
    };
    // The last row gives a length below the alphabet's size: characters after the tenth must then
    // rank 0 as if they were not in it.
    const Fall faelle[] = {
        {"Standard", Alphabet(StandardAlphabet), 26},
        {"Erweitert", Alphabet(ErweitertAlphabet), 104},
        {"Standard shuffled 0", shuffled(StandardAlphabet, 0), 26},
        {"Standard shuffled 815", shuffled(StandardAlphabet, 815), 26},
        {"Erweitert shuffled -1", shuffled(ErweitertAlphabet, -1), 104},
        {"first ten of Erweitert", Alphabet(ErweitertAlphabet), 10},
    };
    std::mt19937 engine(20261230);
    std::uniform_int_distribution<std::size_t> laenge(1, 400);
    for (const auto& f : faelle) {
        // Small pools make words full of repeats, where the order from left to right decides
        // nearly every rank; large ones bring in many different characters.
        for (const std::size_t poolSize : {1, 2, 3, 8, 40, 300}) {
            for (int versuch = 0; versuch < 40; ++versuch) {
                const std::string pool = randomPool(engine, f.alphabet, poolSize);
                const std::string wort = randomText(engine, pool, laenge(engine));
                ASSERT_EQ(ZahlenfolgeBilden(wort, f.alphabet, f.laenge),
                          literalRanking(wort, f.alphabet, f.laenge))
                    << f.name << ", key word of " << wort.size() << " characters";
            }
        }
    }
}

TEST(Zahlenfolge, LaengeUeberDemAlphabetScheitert)
{
    EXPECT_THROW(ZahlenfolgeBilden("ABC", StandardAlphabet, 27), Bereichsfehler);
}

// A field is one wider than the digits of n, so ten entries get fields of three characters even if
// the largest rank is 1. The blank in front separates neighbours.
TEST(Zahlenfolge, AnzeigezeileRechtsbuendigInFeldernEinsBreiterAlsN)
{
    struct Fall {
        std::string_view wort;
        std::string zeile;
    };
    // clang-format off
    const Fall faelle[] = {
        {"A", " 1"},
        {"a", " 0"},
        {"abc", " 0 0 0"},
        {"BANANE", " 3 1 5 2 6 4"},
        {"JIHGFEDCBA", " 10  9  8  7  6  5  4  3  2  1"},
        {"aaaaaaaaaA", "  0  0  0  0  0  0  0  0  0  1"}, // width from n, not from the largest entry
    };
    // clang-format on
    for (const auto& f : faelle) {
        const auto n = static_cast<int32_t>(f.wort.size());
        EXPECT_EQ(ZahlenfolgeZeile(ZahlenfolgeBilden(f.wort, StandardAlphabet, 26), n), f.zeile);
    }
}

TEST(Zahlenfolge, FeldbreiteWaechstMitDenZiffernVonN)
{
    const std::pair<int32_t, std::size_t> faelle[] = {
        {9, 2}, {10, 3}, {99, 3}, {100, 4}, {1000, 5}};
    for (const auto& [n, breite] : faelle) {
        // A word of n equal letters ranks as 1, 2, 3 up to n, so field j must read j and the last
        // field holds the widest number.
        const std::string wort(static_cast<std::size_t>(n), 'Q');
        const std::string zeile =
            ZahlenfolgeZeile(ZahlenfolgeBilden(wort, StandardAlphabet, 26), n);
        ASSERT_EQ(zeile.size(), static_cast<std::size_t>(n) * breite) << n;
        for (int32_t j = 1; j <= n; ++j) {
            const std::string feld = zeile.substr(static_cast<std::size_t>(j - 1) * breite, breite);
            // Even the largest number must leave the first column blank, or two fields would run
            // together.
            EXPECT_EQ(feld[0], ' ');
            EXPECT_EQ(std::stoi(feld), j) << "field " << j << " of " << n;
        }
    }
}

// Every field width a key word can give, against the digits std::to_string writes: each
// place's digit, the spaces before the first, 0, and the largest number of the width.
TEST(Zahlenfolge, FelderJederBreiteFassenDieZiffern)
{
    std::mt19937 zufall(9);
    // The sizes lie on both sides of each power of ten, where the field width changes.
    for (const int32_t n : {1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, 100000, 999999,
                            1000000, 9999999, 10000000}) {
        Zahlenfolge folge(static_cast<std::size_t>(n) + 1, 0);
        std::uniform_int_distribution<int32_t> eintrag(0, n);
        for (std::size_t j = 1; j < folge.size(); ++j)
            folge[j] = eintrag(zufall);
        // These are the values where the number of digits changes: for n = 99 they are 0, 1, 99,
        // 9, 10 and 11. For n = 10 the 11 would exceed n, so 10 is used again.
        std::vector<int32_t> besondere{0, 1, n};
        for (int32_t z = 10; z <= n; z *= 10)
            besondere.insert(besondere.end(), {z - 1, z, z + 1 <= n ? z + 1 : z});
        // The special values overwrite the front of the row, which keeps them within the fields
        // compared below. The modulo wraps for a very short row: with n = 1 all of them land on
        // entry 1 and the last one stays.
        for (std::size_t i = 0; i < besondere.size(); ++i)
            folge[1 + i % static_cast<std::size_t>(n)] = besondere[i];
        // The cap keeps the strings short although the largest row has ten million entries.
        const int32_t anzahl = std::min(n, 3000);
        const auto breite = static_cast<std::size_t>(FeldBreite(n));
        std::string erwartet;
        for (int32_t j = 1; j <= anzahl; ++j) {
            const std::string ziffern = std::to_string(folge[static_cast<std::size_t>(j)]);
            // No entry exceeds n, so its digits always fit and the subtraction cannot go below
            // zero.
            erwartet += std::string(breite - ziffern.size(), ' ') + ziffern;
        }
        EXPECT_EQ(ZahlenfolgeFelder(folge, n, 1, anzahl), erwartet) << "n " << n;
    }
}

TEST(Zahlenfolge, FelderAusserhalbDerFolgeScheitern)
{
    const Zahlenfolge folge = ZahlenfolgeBilden("BANANE", StandardAlphabet, 26);
    // The arguments after n are the first field, counted from 1, and the number of fields: from
    // entry 2, three fields give 1 5 2.
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 2, 3), " 1 5 2");
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 6, 1), " 4");
    // Zero fields just behind the last entry is still a valid, empty request.
    EXPECT_EQ(ZahlenfolgeFelder(folge, 6, 7, 0), "");
    // Index 0 is the placeholder and may not be printed. The next call would run one past entry 6,
    // and the last one claims seven entries for a row that has six.
    EXPECT_THROW(ZahlenfolgeFelder(folge, 6, 0, 1), Bereichsfehler);
    EXPECT_THROW(ZahlenfolgeFelder(folge, 6, 6, 2), Bereichsfehler);
    EXPECT_THROW(ZahlenfolgeFelder(folge, 7, 1, 1), Bereichsfehler);
}
