// The code number search from a known beginning: its fast shuffle against AlphabetMischen,
// a small range of code numbers with a known answer, its bounds, and the refusals and the
// choice among code numbers around it.
#include "../core/RandomText.h"

#include "analyse/Abstimmung.h"
#include "analyse/Codezahlanalyse.h"
#include "analyse/Codezahlsuche.h"
#include "core/Alphabete.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "tests/hilfen/Prosa.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

using namespace analyse;
using borkan::Alphabet;
using borkan::ErweitertAlphabet;
using borkan::StandardAlphabet;

namespace {

std::string verschluesseln(std::string text, std::string_view alphabet, std::string_view wort)
{
    const auto l = static_cast<int32_t>(alphabet.size());
    borkan::Verschiebelauf(alphabet, l, borkan::ZahlenfolgeBilden(wort, alphabet, l),
                           borkan::Verschluesseln)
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
TEST_P(Suche, FindetGenauDieCodezahlImBereich)
{
    const Suchfall& f = GetParam();
    std::string prosa = prosaLesen(BORKAN_PROSA).substr(4000, 600);
    if (f.basis.size() == StandardAlphabet.size())
        prosa = grossGeschrieben(prosa);
    const std::string geheim = verschluesseln(prosa, shuffled(f.basis, f.codezahl), f.wort);
    const auto krippe = KrippeAnlegen(geheim, prosa.substr(0, 40) + "\n", f.basis);
    ASSERT_TRUE(krippe);
    ASSERT_GE(krippe->klar.size(), MindestzeichenKrippe);
    double zuletzt = -1;
    Rueckmeldung r;
    r.fortschritt = [&](double anteil) { zuletzt = anteil; };
    const Suchergebnis e =
        CodezahlenSuchen(f.basis, *krippe, f.codezahl - 300000, f.codezahl + 300000, 3, r);
    EXPECT_EQ(e.treffer, std::vector<int32_t>{f.codezahl});
    EXPECT_FALSE(e.zuViele);
    EXPECT_EQ(zuletzt, 1.0); // the last report is the whole range
}

INSTANTIATE_TEST_SUITE_P(
    Bereiche, Suche,
    testing::Values(Suchfall{"Standard", StandardAlphabet, 123456789, "GEHEIMNIS"},
                    Suchfall{"StandardGetippt", StandardAlphabet, 400000, "Kalter Wind"},
                    Suchfall{"Erweitert", ErweitertAlphabet, 987654, "Zoll 7, Tor 3"}),
    [](const testing::TestParamInfo<Suchfall>& i) { return i.param.name; });

// A crib that fits about one alphabet in L: "a b a b" under "a c a c" passes with key
// length 2 exactly when c stands right after b. The search keeps exactly the seeds whose
// shuffle, made by AlphabetMischen itself, passes the same test.
TEST(CodezahlenSuchen, StimmtBeiJederCodezahlMitDemMischenUeberein)
{
    std::mt19937 zufall(17);
    for (const std::string_view basis : {StandardAlphabet, ErweitertAlphabet}) {
        const auto a = static_cast<uint8_t>(zufall() % basis.size());
        const auto b = static_cast<uint8_t>((a + 1 + zufall() % 10) % basis.size());
        const auto c = static_cast<uint8_t>((b + 1 + zufall() % 10) % basis.size());
        const Krippe krippe{{a, b, a, b}, {a, c, a, c}};
        const int32_t hoechstens =
            KrippenSchluessellaenge(krippe, static_cast<int32_t>(basis.size()));
        const int32_t von = 2'000'000'000 - 20000, bis = 2'000'000'000; // where the state wraps
        std::vector<int32_t> erwartet;
        for (int32_t s = von; s < bis; ++s) {
            const auto p = positionen(basis, shuffled(basis, s));
            if (KrippePasst(p.data(), static_cast<int32_t>(basis.size()), krippe, hoechstens))
                erwartet.push_back(s);
        }
        EXPECT_GT(erwartet.size(), 0u);
        EXPECT_LT(erwartet.size(), 20000u);
        // Such a crib keeps passing: the search stops once it has more than it keeps.
        const Suchergebnis e = CodezahlenSuchen(basis, krippe, von, bis, 2);
        if (erwartet.size() > KrippenTrefferHoechstens) {
            EXPECT_TRUE(e.zuViele);
            EXPECT_LE(e.treffer.size(), KrippenTrefferHoechstens + 2);
        } else {
            EXPECT_EQ(e.treffer, erwartet);
        }
        for (const int32_t t : e.treffer)
            EXPECT_TRUE(std::binary_search(erwartet.begin(), erwartet.end(), t)) << t;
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
TEST_P(Passen, NurPeriodischeZeilenAusRaengen)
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
    testing::Values(Passfall{"PeriodeDrei", {2, 1, 3, 2, 1, 3, 2, 1}, 6, true},
                    Passfall{"PeriodeDreiMitNull", {2, 0, 1, 2, 0, 1, 2}, 6, true},
                    Passfall{"AllesNull", {0, 0, 0, 0, 0}, 3, true},
                    Passfall{"PeriodischOhneRangZwei", {3, 1, 3, 1, 3, 1}, 4, false},
                    Passfall{"PeriodischMitZweimalEinemRang", {1, 1, 2, 1, 1, 2}, 4, false},
                    Passfall{"PeriodeLaengerAlsErlaubt", {2, 1, 3, 2, 1, 3}, 2, false},
                    Passfall{"NichtPeriodisch", {1, 2, 3, 4, 5, 6, 7}, 5, false}),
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

TEST_P(Anlegen, LegtAlphabetzeichenNebeneinanderUndPrueftDenRest)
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
    testing::Values(Anlegefall{"Passt", "XQZ, AB\nCD", "DER, SO", 5},
                    Anlegefall{"LetzterZeilenwechselGehoertNichtDazu", "XQZ AB", "DER SO\n", 5},
                    Anlegefall{"ZeilenwechselInnenMussPassen", "XQZ\nAB", "DER\nSO", 5},
                    Anlegefall{"ZeichenAnders", "XQZ, AB", "DER. SO", std::nullopt},
                    Anlegefall{"BuchstabeWoDerTextEinZeichenHat", "XQZ AB", "DERXSO", std::nullopt},
                    Anlegefall{"LaengerAlsDerText", "XQZ", "DER SO", std::nullopt}),
    [](const testing::TestParamInfo<Anlegefall>& i) { return i.param.name; });

TEST(CodezahlenSuchen, EinAbbruchBeendetDieSuche)
{
    const Krippe krippe{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                        {5, 9, 2, 7, 1, 1, 3, 8, 0, 4, 6, 2}};
    std::atomic<bool> abbrechen{true};
    Rueckmeldung r;
    r.abbrechen = &abbrechen;
    const Suchergebnis e = CodezahlenSuchen(StandardAlphabet, krippe, 0, 999'999'999, 2, r);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.zuViele);
}

struct Fundfall {
    const char* name;
    std::string geheim, bekannt;
    int64_t von, bis;
    std::string meldung; // empty: found
};

void PrintTo(const Fundfall& f, std::ostream* os)
{
    *os << f.name;
}

class Finden : public testing::TestWithParam<Fundfall> {};

const std::string& brief()
{
    static const std::string b = grossGeschrieben(prosaLesen(BORKAN_PROSA).substr(2000, 1500));
    return b;
}

// The beginning of the letter that holds `buchstaben` capitals.
std::string anfangMit(int64_t buchstaben)
{
    std::size_t i = 0;
    for (int64_t n = 0; n < buchstaben; ++i)
        n += brief()[i] >= 'A' && brief()[i] <= 'Z';
    return brief().substr(0, i);
}

std::string briefUnter(int32_t codezahl, std::string_view wort)
{
    return verschluesseln(brief(), shuffled(StandardAlphabet, codezahl), wort);
}

// The refusals come before the search where they can, and every message says why.
TEST_P(Finden, FindetDieCodezahlOderSagtWarumNicht)
{
    const Fundfall& f = GetParam();
    const Codezahlfund fund =
        CodezahlFinden(f.geheim, f.bekannt, StandardAlphabet, f.von, f.bis, 2);
    EXPECT_EQ(fund.meldung, f.meldung);
    EXPECT_EQ(fund.gefunden, f.meldung.empty());
    if (fund.gefunden) {
        EXPECT_EQ(fund.codezahl, 77777);
        EXPECT_EQ(fund.alphabet, shuffled(StandardAlphabet, 77777));
        EXPECT_EQ(fund.analyse.befund, Befund::Gefunden);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Krippen, Finden,
    testing::Values(
        Fundfall{"Gefunden", briefUnter(77777, "NORDWIND"), anfangMit(30), 70000, 80000, ""},
        Fundfall{"NichtVerschluesselt", brief(), anfangMit(30), 0, 999'999'999,
                 "Der bekannte Anfang ist nicht verschlüsselt: der Text beginnt schon so, und das "
                 "passt zu jeder Codezahl"},
        Fundfall{"ZuKurz", briefUnter(77777, "NORDWIND"), anfangMit(6), 0, 999'999'999,
                 "Der bekannte Anfang ist zu kurz: er hat 6 Zeichen des Alphabets, nötig sind "
                 "mindestens 12"},
        // A key of 30 places, where the crib of 16 letters tests keys up to 14: the message
        // names what it can test.
        Fundfall{"SchluesselLaengerAlsDieKrippePruefenKann",
                 briefUnter(77777, "QWERTZUIOPASDFGHJKLYXCVBNMQWER"), anfangMit(16), 70000, 80000,
                 "Keine Codezahl von 70.000 bis 80.000 passt zum bekannten Anfang mit einem "
                 "Schlüssel bis 14 Zeichen; ein längerer Schlüssel braucht einen längeren "
                 "bekannten Anfang"},
        Fundfall{"TextOhneAlphabetzeichen", "nur klein", "nur klein", 0, 10,
                 "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts zu "
                 "analysieren"}),
    [](const testing::TestParamInfo<Fundfall>& i) { return i.param.name; });

} // namespace
