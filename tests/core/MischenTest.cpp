/*
 * Checks the alphabet shuffle and the key word drawing against LiteralDraws, a plain second
 * implementation that starts from the same state. Comparisons cover the resulting text and also
 * the final Zufallszustand, which the shuffle and the key word share when drawn one after the
 * other. Further cases check that setting the start value again repeats a shuffle, that it keeps
 * the characters of its basis, and that lengths of zero or less draw nothing.
 */
#include "core/Alphabete.h"
#include "core/Mischen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace borkan;

namespace {

// The generator and the shuffle written out as they are described, independent of the
// core's arithmetic: every draw is over the full length, a draw that hits a crossed-out
// place (NUL) is thrown away and drawn again.
struct LiteralDraws {
    uint32_t zustand;

    int32_t draw(int32_t n)
    {
        // The product needs 64 bits; the remainder brings the state back to 32.
        zustand = static_cast<uint32_t>((uint64_t{zustand} * 134775813u + 1u) % 4294967296u);
        // Scales the state down to 0..n-1: state 134775814 with n 104 gives 14016684656 /
        // 4294967296, cut to 3.
        return static_cast<int32_t>(uint64_t{zustand} * static_cast<uint32_t>(n) / 4294967296u);
    }

    std::string shuffle(std::string_view basis)
    {
        const auto n = static_cast<int32_t>(basis.size());
        std::string kopie(basis);
        std::string ergebnis;
        // Counts down only on a hit, so a basis that itself held a NUL would never finish.
        for (int32_t offen = n; offen > 0;) {
            const int32_t r = draw(n);
            if (kopie[static_cast<std::size_t>(r)] == '\0')
                continue;
            ergebnis += kopie[static_cast<std::size_t>(r)];
            kopie[static_cast<std::size_t>(r)] = '\0';
            --offen;
        }
        return ergebnis;
    }
};

// Negative code numbers become large unsigned states: -1 starts at 4294967295, INT32_MIN at
// 2147483648.
const int32_t codezahlen[] = {0, 1, 2, 815, 4711, 999999999, -1, INT32_MIN, INT32_MAX};

} // namespace

TEST(Mischen, WieVerwerfenUndNeuZiehen)
{
    for (const std::string_view basis : {StandardAlphabet, ErweitertAlphabet})
        for (const int32_t codezahl : codezahlen) {
            Zufallsgenerator g;
            g.StartwertSetzen(codezahl);
            LiteralDraws literal{static_cast<uint32_t>(codezahl)};
            EXPECT_EQ(AlphabetMischen(g, basis), literal.shuffle(basis)) << codezahl;
            // The same number of draws, so a key word drawn next comes out the same too.
            EXPECT_EQ(g.Zufallszustand, literal.zustand) << codezahl;
        }
}

TEST(Mischen, IstEineWiederholbarePermutation)
{
    for (const std::string_view basis : {StandardAlphabet, ErweitertAlphabet})
        for (int32_t codezahl = 0; codezahl < 300; ++codezahl) {
            Zufallsgenerator g;
            g.StartwertSetzen(codezahl);
            const Alphabet erstes = AlphabetMischen(g, basis);
            // Moves the state on, so the second shuffle matches only if StartwertSetzen really
            // resets it.
            SchluesselwortErzeugen(g, basis, static_cast<int32_t>(basis.size()), 17);
            g.StartwertSetzen(codezahl);
            ASSERT_EQ(AlphabetMischen(g, basis), erstes) << codezahl;

            // Equal after sorting means the same characters, each equally often.
            Alphabet sortiert = erstes;
            std::string sortierteBasis(basis);
            std::ranges::sort(sortiert);
            std::ranges::sort(sortierteBasis);
            ASSERT_EQ(sortiert, sortierteBasis) << codezahl;
        }
}

// From the state 0 the first draw comes from the state 1, which is 0 for every range.
TEST(Mischen, CodezahlNullBeginntMitDemErstenZeichen)
{
    for (const std::string_view basis : {StandardAlphabet, ErweitertAlphabet}) {
        Zufallsgenerator g;
        g.StartwertSetzen(0);
        EXPECT_EQ(AlphabetMischen(g, basis).front(), 'A');
    }
}

TEST(Schluesselwort, ZiehtJedesZeichenAusDemAlphabet)
{
    Zufallsgenerator g;
    g.StartwertSetzen(815);
    const Alphabet alphabet = AlphabetMischen(g, ErweitertAlphabet);
    // Takes over the state the shuffle left, so both sides draw the key word from the same point.
    LiteralDraws literal{g.Zufallszustand};
    const std::string wort = SchluesselwortErzeugen(g, alphabet, 104, 1000);
    ASSERT_EQ(wort.size(), 1000u);
    for (std::size_t i = 0; i < wort.size(); ++i)
        ASSERT_EQ(wort[i], alphabet[static_cast<std::size_t>(literal.draw(104))]) << i;
    EXPECT_EQ(g.Zufallszustand, literal.zustand);
}

TEST(Schluesselwort, LaengeEinsZiehtEinmalKeineLaengeNichts)
{
    struct Fall {
        int32_t laenge;
        std::size_t zeichen;
        int schritte;
    };
    // A length of 1 must advance the state by one step; zero and negative lengths must leave it as
    // seeded.
    const Fall faelle[] = {{1, 1, 1}, {0, 0, 0}, {-1, 0, 0}, {INT32_MIN, 0, 0}};
    for (const auto& f : faelle) {
        Zufallsgenerator g;
        g.StartwertSetzen(4711);
        LiteralDraws literal{g.Zufallszustand};
        for (int i = 0; i < f.schritte; ++i)
            literal.draw(26);
        const std::string wort = SchluesselwortErzeugen(g, StandardAlphabet, 26, f.laenge);
        EXPECT_EQ(wort.size(), f.zeichen) << f.laenge;
        EXPECT_EQ(g.Zufallszustand, literal.zustand) << f.laenge;
        if (!wort.empty()) {
            EXPECT_NE(StandardAlphabet.find(wort[0]), std::string_view::npos);
        }
    }
}
