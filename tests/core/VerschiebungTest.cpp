/*
 * Checks the shift that encrypts and decrypts text with a row of numbers, first on small tables
 * worked out by hand and then on random input. Three helpers drive the code under test in
 * different ways: the whole list at once, line by line, and as one joined buffer. A fourth,
 * literalShift, computes the same result independently, so all of them can be compared.
 * Throughout, element 0 of a Zahlenfolge is a placeholder and the key entries start at index 1.
 * The position in that row carries on from one line to the next.
 */
#include "RandomText.h"

#include "core/Alphabete.h"
#include "core/Fehler.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"

#include <gtest/gtest.h>

using namespace borkan;

namespace {

using Zeilen = std::vector<std::string>;

// The shift run step by step: the key index runs on over the lines, and q is brought
// back into 1..L by adding or subtracting L.
Zeilen literalShift(const Zeilen& eingabe, std::string_view alphabet, int32_t laenge,
                    const Zahlenfolge& folge, int32_t richtung)
{
    // Element 0 carries no key entry, so a row of n entries has n + 1 elements and k runs from 1
    // to n.
    const auto n = static_cast<int32_t>(folge.size()) - 1;
    int32_t k = 0;
    Zeilen ausgabe;
    for (const auto& zeile : eingabe) {
        std::string aus;
        for (const char x : zeile) {
            // Only the first laenge characters count as the alphabet; a character found further on
            // passes through unchanged.
            const auto gefunden = alphabet.substr(0, static_cast<std::size_t>(laenge)).find(x);
            if (gefunden == std::string_view::npos) {
                aus += x;
                continue;
            }
            const auto p = static_cast<int32_t>(gefunden) + 1;
            // The index moves only for characters of the alphabet, because the others have already
            // left through the continue above. After entry n it returns to 1, never to the
            // placeholder at 0.
            if (++k > n)
                k = 1;
            // Entries may exceed the alphabet length, so one correction is not always enough. With
            // C, 55 and decryption over 26 letters, q = 3 - 55 = -52, then -26, 0 and finally 26,
            // which is Z.
            int32_t q = p + folge[static_cast<std::size_t>(k)] * richtung;
            while (q < 1)
                q += laenge;
            while (q > laenge)
                q -= laenge;
            aus += alphabet[static_cast<std::size_t>(q - 1)];
        }
        ausgabe.push_back(aus);
    }
    return ausgabe;
}

// One Verschiebelauf serves all lines, since it holds the position in the row between calls. A new
// object for each line would restart at entry 1 and differ from literalShift from the second line
// on.
Zeilen shiftByLines(const Zeilen& eingabe, std::string_view alphabet, const Zahlenfolge& folge,
                    int32_t richtung)
{
    Verschiebelauf lauf(alphabet, static_cast<int32_t>(alphabet.size()), folge, richtung);
    Zeilen ausgabe;
    for (const auto& zeile : eingabe)
        ausgabe.push_back(lauf.Zeile(zeile));
    return ausgabe;
}

// The separator must not be in the alphabet: it then passes through unshifted, uses no key entry,
// and the buffer can be split at the same places afterwards.
Zeilen shiftAsOneBuffer(const Zeilen& eingabe, std::string_view alphabet, const Zahlenfolge& folge,
                        int32_t richtung)
{
    std::string puffer;
    for (const auto& zeile : eingabe)
        puffer += zeile + '\n';
    Verschiebelauf lauf(alphabet, static_cast<int32_t>(alphabet.size()), folge, richtung);
    lauf.Verschieben(puffer.data(), puffer.data() + puffer.size());
    Zeilen ausgabe;
    // Each line was given its own '\n', so find always succeeds here. Empty lines come back as
    // empty strings, and an empty list gives an empty buffer and no lines.
    for (std::size_t anfang = 0; anfang < puffer.size();) {
        const auto ende = puffer.find('\n', anfang);
        ausgabe.push_back(puffer.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return ausgabe;
}

Zeilen shiftWhole(const Zeilen& eingabe, std::string_view alphabet, const Zahlenfolge& folge,
                  int32_t richtung)
{
    return TextVerschieben(eingabe, alphabet, static_cast<int32_t>(alphabet.size()), folge,
                           richtung);
}

} // namespace

TEST(Verschiebung, EinzelneVerschiebungenLaufenUm)
{
    // Each row shifts one character by one entry, including entries of 0, of exactly one or two
    // alphabet lengths, and beyond. X back by 25 gives 24 - 25 = -1, which becomes 25, so Y.
    struct Fall {
        char zeichen;
        int32_t schritt;
        int32_t richtung;
        char ergebnis;
    };
    const Fall faelle[] = {
        {'Z', 1, Verschluesseln, 'A'},  {'A', 1, Entschluesseln, 'Z'},
        {'M', 26, Verschluesseln, 'M'}, {'M', 26, Entschluesseln, 'M'},
        {'M', 27, Verschluesseln, 'N'}, {'M', 27, Entschluesseln, 'L'},
        {'X', 3, Verschluesseln, 'A'},  {'X', 25, Entschluesseln, 'Y'},
        {'A', 0, Verschluesseln, 'A'},  {'B', 52, Entschluesseln, 'B'},
        {'C', 55, Entschluesseln, 'Z'},
    };
    for (const auto& f : faelle) {
        const Zeilen aus = TextVerschieben({std::string(1, f.zeichen)}, StandardAlphabet, 26,
                                           Zahlenfolge{0, f.schritt}, f.richtung);
        EXPECT_EQ(aus, Zeilen{std::string(1, f.ergebnis)})
            << f.zeichen << " by " << f.schritt << " in direction " << f.richtung;
    }
}

TEST(Verschiebung, FolgeLaeuftUeberZeilenUndUeberspringtAnderes)
{
    // In the first row the key 1, 2 turns AA into BC, the line without capitals uses nothing, A
    // takes entry 1 again and gives B, and AAA goes on with 2, 1, 2 to give CBC. The split
    // literals in the last row keep a hexadecimal escape from swallowing the digit or letter after
    // it.
    struct Fall {
        const char* name;
        std::string_view alphabet;
        Zahlenfolge folge;
        Zeilen eingabe;
        Zeilen ausgabe;
    };
    // clang-format off
    const Fall faelle[] = {
        {"row used cyclically across lines", StandardAlphabet, {0, 1, 2},
         {"AA", "", "abc 12!", "A", "AAA"},
         {"BC", "", "abc 12!", "B", "CBC"}},
        {"others keep their place and use no entry", StandardAlphabet, {0, 1, 2, 3},
         {"a-A b-A c-A"}, {"a-B b-C c-D"}},
        {"longer row than text: only its start is used", StandardAlphabet, {0, 5, 1, 1, 1, 1},
         {"A"}, {"F"}},
        {"zero entries use their turn", StandardAlphabet, {0, 0, 1}, {"AAAA"}, {"ABAB"}},
        {"extended: signs, digits, space shift; tab passes", ErweitertAlphabet, {0, 1},
         {"\xFC" "9 \t~\x80"}, {"0 \xDF\t\xA7" "A"}},
    };
    // clang-format on
    for (const auto& f : faelle)
        EXPECT_EQ(TextVerschieben(f.eingabe, f.alphabet, static_cast<int32_t>(f.alphabet.size()),
                                  f.folge, Verschluesseln),
                  f.ausgabe)
            << f.name;
}

// None of the characters of "abc" is in the standard alphabet, so each gets rank 0 and the shift
// moves nothing in either direction.
TEST(Verschiebung, NullfolgeLaesstDenTextWieErWar)
{
    const Zeilen text{"HALLO Welt", "", "XYZ"};
    for (const int32_t richtung : {Verschluesseln, Entschluesseln})
        EXPECT_EQ(TextVerschieben(text, StandardAlphabet, 26,
                                  ZahlenfolgeBilden("abc", StandardAlphabet, 26), richtung),
                  text);
}

// Random texts, rows and alphabets: the literal run, the whole list, line by line and one
// '\n'-joined buffer must agree, and decrypting must give the input back.
TEST(Verschiebung, AlleWegeGleichUndZurueck)
{
    const Alphabet alphabete[] = {Alphabet(StandardAlphabet), Alphabet(ErweitertAlphabet),
                                  shuffled(StandardAlphabet, 815),
                                  shuffled(ErweitertAlphabet, 4711)};
    // The fixed seed makes a failure repeatable.
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> zeilenzahl(0, 12);
    std::uniform_int_distribution<std::size_t> zeilenlaenge(0, 80);
    std::uniform_int_distribution<int32_t> wortlaenge(1, 300);
    for (const auto& alphabet : alphabete) {
        const auto L = static_cast<int32_t>(alphabet.size());
        for (int versuch = 0; versuch < 60; ++versuch) {
            const int32_t n = wortlaenge(engine);
            Zahlenfolge folge(static_cast<std::size_t>(n) + 1, 0);
            // With n up to 300, entries can be several times the alphabet length, so the random
            // runs also cover repeated wrapping.
            std::uniform_int_distribution<int32_t> eintrag(0, n);
            for (int32_t k = 1; k <= n; ++k)
                folge[static_cast<std::size_t>(k)] = eintrag(engine);

            // Text bytes from the alphabet and outside it, never '\n' (it separates lines).
            std::string pool = randomPool(engine, alphabet, 30);
            std::erase(pool, '\n');
            // Added after the erase, these characters make sure that the pool is not empty and
            // that some of the text really is shifted.
            pool += alphabet.substr(0, 10);
            Zeilen text(static_cast<std::size_t>(zeilenzahl(engine)));
            for (auto& zeile : text)
                zeile = randomText(engine, pool, zeilenlaenge(engine));

            for (const int32_t richtung : {Verschluesseln, Entschluesseln}) {
                const Zeilen erwartet = literalShift(text, alphabet, L, folge, richtung);
                ASSERT_EQ(shiftWhole(text, alphabet, folge, richtung), erwartet);
                ASSERT_EQ(shiftByLines(text, alphabet, folge, richtung), erwartet);
                ASSERT_EQ(shiftAsOneBuffer(text, alphabet, folge, richtung), erwartet);
                // The way back works because a shifted character stays inside the alphabet and the
                // others stay outside it. Both runs therefore use the same entry at the same
                // place, and negating the direction undoes each step.
                ASSERT_EQ(shiftWhole(erwartet, alphabet, folge, -richtung), text);
            }
        }
    }
}

// The key word ranks as 3 1 4 2 5 7 8 6 9. With the standard alphabet only capitals move, so D, S
// and M of the first line become G, T and Q, which is enough for the ciphertext to differ.
TEST(Verschiebung, HinUndZurueckMitSchluesselwort)
{
    const Zeilen klartext{"Der Schl\xFCssel liegt unter der Matte.", "", "Treffpunkt 12:30 Uhr!"};
    for (const std::string_view alphabet : {StandardAlphabet, ErweitertAlphabet}) {
        const auto L = static_cast<int32_t>(alphabet.size());
        const Zahlenfolge folge = ZahlenfolgeBilden("GEHEIMNIS", alphabet, L);
        const Zeilen geheim = TextVerschieben(klartext, alphabet, L, folge, Verschluesseln);
        EXPECT_NE(geheim, klartext);
        EXPECT_EQ(TextVerschieben(geheim, alphabet, L, folge, Entschluesseln), klartext);
    }
}

TEST(Verschiebung, UngueltigeAlphabetlaengeScheitert)
{
    // A length must be at least 1 and no more than the characters present; 27 is one too many for
    // the 26 letters. The constructor itself throws, before any text is given.
    for (const int32_t laenge : {0, -1, 27})
        EXPECT_THROW(Verschiebelauf(StandardAlphabet, laenge, Zahlenfolge{0, 1}, Verschluesseln),
                     Bereichsfehler)
            << laenge;
}
