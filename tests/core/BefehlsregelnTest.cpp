/*
 * Checks the rules that turn the text of input fields into a key word, a length, a shuffled
 * alphabet or a message. Most tests run a table of inputs with their expected results, with the
 * edge cases as rows of their own: empty fields, limits and refused numbers. The shuffling tests
 * also compare the generator's state, since a shuffle must leave it where seeding and mixing by
 * hand would, and a refused code number must leave it untouched.
 */
#include "core/Alphabete.h"
#include "core/Befehlsregeln.h"
#include "core/Fehler.h"
#include "core/Mischen.h"
#include "core/Zahlenlesen.h"

#include <gtest/gtest.h>

#include <Vorgabe.h>

using namespace borkan;

TEST(Befehlsregeln, SchluesselwortLesenVerbindetZeilenOhneUmbruch)
{
    struct Fall {
        std::string_view bereich;
        std::string_view wort;
    };
    // Only the line feeds go: "ein \nWort" keeps the space before its break, and a range of
    // nothing but a break gives the empty word.
    const Fall faelle[] = {
        {"", ""},
        {"\n", ""},
        {"GEHEIM", "GEHEIM"},
        {"GEHEIM\n", "GEHEIM"},
        {"GE\n\nHE\nIM", "GEHEIM"},
        {"ein \nWort", "ein Wort"},
        // A character Windows-1252 lacks is one NUL and stays a character of the word.
        {std::string_view("A\0\nB", 4), std::string_view("A\0B", 3)},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SchluesselwortLesen(f.bereich), f.wort) << f.bereich;
}

TEST(Befehlsregeln, StartPrueftDieEingabeVorDemSchluesselwort)
{
    struct Fall {
        bool eingabeLeer;
        std::string_view wort;
        Startpruefung ergebnis;
        std::string_view meldung;
    };
    // The first row has both faults at once and expects the message about the input, which fixes
    // the order of the two checks.
    const Fall faelle[] = {
        {true, "", Startpruefung::NichtsZuVerarbeiten, "Es gibt nichts zu verarbeiten!"},
        {true, "GEHEIM", Startpruefung::NichtsZuVerarbeiten, "Es gibt nichts zu verarbeiten!"},
        {false, "", Startpruefung::KeinSchluesselwort, "Du hast kein Schlüsselwort eingegeben!"},
        {false, "GEHEIM", Startpruefung::Bereit, ""},
        // A word of characters no alphabet holds is still a key word.
        {false, std::string_view("\0", 1), Startpruefung::Bereit, ""},
    };
    for (const auto& f : faelle) {
        const Startpruefung p = StartPruefen(f.eingabeLeer, f.wort);
        EXPECT_EQ(p, f.ergebnis) << f.eingabeLeer << " " << f.wort;
        // The message is looked up from the result just returned, so each row ties the outcome to
        // its text; Bereit has an empty one.
        EXPECT_EQ(StartMeldung(p), f.meldung);
    }
}

TEST(Befehlsregeln, GeneratorlaengeAusIhremFeld)
{
    // An empty field stands for 4711, while "0" is a length of its own; "$10" is read as
    // hexadecimal, giving 16. Negative numbers are read without complaint here.
    const std::pair<std::string_view, int32_t> faelle[] = {
        {"", 4711}, {"0", 0}, {"12", 12}, {"$10", 16}, {"-5", -5}, {"10000000", 10'000'000}};
    for (const auto& [feld, laenge] : faelle)
        EXPECT_EQ(SchluesselwortLaengeLesen(feld), laenge) << feld;
    // A single space is not an empty field and gets no default. The last entry consists of digits
    // alone but does not fit into 32 bits.
    for (const std::string_view feld : {" ", "zwölf", "1e3", "99999999999"})
        EXPECT_THROW(SchluesselwortLaengeLesen(feld), Konvertierungsfehler) << feld;
}

TEST(Befehlsregeln, GeneratorLehntNurLaengenUeberDerGrenzeAb)
{
    const std::string zuLang = "Das Schlüsselwort darf höchstens 10.000.000 Zeichen lang sein.";
    // The limit itself is still accepted and one more is refused. Zero and negative lengths pass
    // this check too, so a caller can't take a missing message as proof of a positive length.
    const std::pair<int32_t, bool> faelle[] = {{INT32_MIN, false},
                                               {-1, false},
                                               {0, false},
                                               {4711, false},
                                               {MaxSchluesselwortLaenge, false},
                                               {MaxSchluesselwortLaenge + 1, true},
                                               {INT32_MAX, true}};
    for (const auto& [laenge, abgelehnt] : faelle) {
        const auto meldung = SchluesselwortLaengePruefen(laenge);
        EXPECT_EQ(meldung.has_value(), abgelehnt) << laenge;
        // For an accepted length value_or supplies the expected text itself, so this line only
        // tests the wording of a refusal; the line above tests whether there is one.
        EXPECT_EQ(meldung.value_or(zuLang), zuLang) << laenge;
    }
}

TEST(Befehlsregeln, MischenLiestDieCodezahlSetztStartwertUndMischt)
{
    struct Fall {
        std::string_view codezahl;
        std::string_view basis;
    };
    const Fall faelle[] = {{"", StandardAlphabet},
                           {"4711", StandardAlphabet},
                           {"$FF", ErweitertAlphabet},
                           {"-2147483648", ErweitertAlphabet}};
    for (const auto& f : faelle) {
        // The expected alphabet comes from the separate steps, read, seed, mix, on a generator of
        // its own.
        Zufallsgenerator erwartet;
        erwartet.StartwertSetzen(CodezahlLesen(f.codezahl, VorgabeCodezahl));
        const Alphabet soll = AlphabetMischen(erwartet, f.basis);

        Zufallsgenerator g;
        g.Zufallszustand = 12345; // whatever came before does not matter
        EXPECT_EQ(AlphabetAusCodezahl(g, f.codezahl, f.basis), soll) << f.codezahl;
        // Equal states after the shuffle mean that whatever is drawn next from either generator is
        // the same too, not just this alphabet.
        EXPECT_EQ(g.Zufallszustand, erwartet.Zufallszustand) << f.codezahl;
    }
    // The empty field is the default code number.
    Zufallsgenerator a, b;
    EXPECT_EQ(AlphabetAusCodezahl(a, "", StandardAlphabet),
              AlphabetAusCodezahl(b, VorgabeCodezahl, StandardAlphabet));
}

TEST(Befehlsregeln, AbgelehnteCodezahlZiehtNichts)
{
    // "12a" starts with valid digits and "0x" with a valid zero, so reading must refuse the whole
    // field rather than stop at the first bad character.
    for (const std::string_view codezahl : {"abc", "12a", "0x"}) {
        Zufallsgenerator g;
        g.Zufallszustand = 777;
        EXPECT_ANY_THROW(AlphabetAusCodezahl(g, codezahl, StandardAlphabet)) << codezahl;
        // Still 777 means the number was read before the generator was seeded; seeding first would
        // lose the old state on a refused field.
        EXPECT_EQ(g.Zufallszustand, 777u) << codezahl;
    }
}

TEST(Befehlsregeln, PunktNachLetztemZeichenUeberDemPunkt)
{
    // The last character's code decides, not whether it is punctuation: '!' (0x21) and '-' (0x2D)
    // come before '.' (0x2E) and get no full stop, '/' (0x2F) comes after and does. The full stop
    // is not above itself, so "Ende." isn't doubled, and an empty message stays empty.
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"Stream-Schreibfehler", "Stream-Schreibfehler."},
        {"Ende.", "Ende."},
        {"Halt!", "Halt!"},          // '!' lies below '.'
        {"Wirklich?", "Wirklich?."}, // '?' lies above it
        {"Fehler 7", "Fehler 7."},
        {"Minus -", "Minus -"},
        {"Pfad /", "Pfad /."},
        {"Größe", "Größe."}, // every byte of a character beyond ASCII lies above it
        {"", ""},
    };
    for (const auto& [meldung, angezeigt] : faelle)
        EXPECT_EQ(MitPunkt(std::string(meldung)), angezeigt) << meldung;
}
