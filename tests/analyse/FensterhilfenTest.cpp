// What the layer offers the window: a key word tried on a text, the letter distribution
// beside German's, and what the benchmark measured, said in German.
#include "../core/RandomText.h"

#include "analyse/Meldungen.h"
#include "analyse/Messung.h"
#include "analyse/Schluesselpruefung.h"
#include "analyse/Verteilung.h"
#include "core/Alphabete.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "tests/hilfen/Prosa.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace analyse;
using borkan::ErweitertAlphabet;
using borkan::StandardAlphabet;

namespace {

const std::string S(StandardAlphabet);
const std::string E(ErweitertAlphabet);

const std::string& prosa()
{
    static const std::string p = prosaLesen(BORKAN_PROSA);
    return p;
}

std::string zufallswort(std::string_view pool, std::size_t laenge, unsigned saat)
{
    std::mt19937 zufall(saat);
    return randomText(zufall, pool, laenge);
}

struct Prueffall {
    const char* name;
    std::string alphabet;
    std::string wort;
    int64_t zeichen;
    bool gefunden;
};

void PrintTo(const Prueffall& f, std::ostream* os)
{
    *os << f.name;
}

class Pruefen : public testing::TestWithParam<Prueffall> {};

// A short key over a long text falls, a long one over a short text holds; the message says
// which, with the seconds the analysis took.
TEST_P(Pruefen, SagtObDasSchluesselwortGefundenWird)
{
    const Prueffall& f = GetParam();
    std::mt19937 zufall(static_cast<unsigned>(f.zeichen));
    const std::string quelle = f.alphabet == S ? grossGeschrieben(prosa()) : prosa();
    const std::string text = textStueck(zufall, quelle, f.alphabet, f.zeichen);
    const Schluesselpruefung p = SchluesselwortPruefen(text, f.wort, f.alphabet);
    EXPECT_EQ(p.gefunden, f.gefunden) << PruefungMeldung(p);
    EXPECT_EQ(p.laenge, static_cast<int32_t>(f.wort.size()));
    EXPECT_GT(p.sekunden, 0);
    EXPECT_EQ(p.analyse.zeichen, f.zeichen);
    const std::string meldung = PruefungMeldung(p);
    EXPECT_EQ(meldung.rfind(f.gefunden ? "Gefunden: " : "Nicht gefunden: ", 0), 0u) << meldung;
    EXPECT_NE(meldung.find("Sekunde"), std::string::npos) << meldung;
    if (f.gefunden) {
        EXPECT_GE(p.richtig, RichtigAbAnteil);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Pruefen,
    testing::Values(Prueffall{"KurzerSchluesselLangerText", S, "OBST", 2000, true},
                    Prueffall{"LangerSchluesselKurzerText", S, zufallswort(S, 60, 3), 150, false},
                    Prueffall{"ErweitertKurzerSchluessel", E, "Kalter Wind", 1000, true},
                    Prueffall{"ErweitertLangerSchluessel", E, zufallswort(E, 80, 4), 200, false}),
    [](const testing::TestParamInfo<Prueffall>& i) { return i.param.name; });

TEST(SchluesselwortPruefen, TextOhneAlphabetzeichenSagtDieMeldungDerAnalyse)
{
    const Schluesselpruefung p = SchluesselwortPruefen("klein und 123", "OBST", S);
    EXPECT_FALSE(p.gefunden);
    EXPECT_EQ(PruefungMeldung(p), KeinZeichenMeldung());
}

TEST(AnteilRichtig, ZaehltNurAlphabetzeichen)
{
    EXPECT_DOUBLE_EQ(AnteilRichtig(S, "AB-CD", "AX-CD"), 0.75);
    EXPECT_DOUBLE_EQ(AnteilRichtig(S, "--", "--"), 0.0);
}

// The shares of the decrypted text over all places, and one place's column, in the base
// alphabet's order also under a shuffled alphabet; German's as the reading says.
TEST(Verteilung, AnteileInDerOrdnungDesGrundalphabets)
{
    borkan::Zufallsgenerator g;
    g.StartwertSetzen(4711);
    const borkan::Alphabet gemischt = borkan::AlphabetMischen(g, StandardAlphabet);
    // Two places, the first shifting by 1, the second by 0: A at the first place, B at the
    // second, decrypted.
    const std::vector<int32_t> zeile{1, 0};
    const std::string geheim{gemischt[1], gemischt[1], gemischt[1], gemischt[1]};
    const auto spalten = SpaltenHaeufigkeiten(geheim, gemischt, zeile);
    const Zeichenverteilung alle = Verteilung(spalten, gemischt, Lesart::Grossbuchstaben, -1);
    EXPECT_EQ(alle.zeichen, S);
    EXPECT_EQ(alle.anzahl, 4);
    EXPECT_DOUBLE_EQ(alle.text[static_cast<std::size_t>(S.find(gemischt[0]))], 0.5);
    EXPECT_DOUBLE_EQ(alle.text[static_cast<std::size_t>(S.find(gemischt[1]))], 0.5);
    EXPECT_NEAR(std::accumulate(alle.deutsch.begin(), alle.deutsch.end(), 0.0), 1.0, 1e-9);
    EXPECT_EQ(alle.deutsch, DeutscheAnteile(StandardAlphabet, false));

    const Zeichenverteilung erste = Verteilung(spalten, gemischt, Lesart::Gemischt, 0);
    EXPECT_EQ(erste.anzahl, 2);
    EXPECT_DOUBLE_EQ(erste.text[static_cast<std::size_t>(S.find(gemischt[0]))], 1.0);
    EXPECT_EQ(erste.deutsch, DeutscheAnteile(StandardAlphabet, true));

    const Zeichenverteilung leer = Verteilung({}, E, Lesart::Erweitert, -1);
    EXPECT_EQ(leer.zeichen, E);
    EXPECT_EQ(leer.anzahl, 0);
    EXPECT_EQ(leer.text, std::vector<double>(E.size(), 0.0));
}

// A longer key never needs less text; beyond the lengths measured there is no figure, and
// the message says that instead of a number.
TEST(ZeichenNoetig, SteigtMitDerLaengeUndEndetBeimGemessenen)
{
    for (const Lesart lesart : {Lesart::Grossbuchstaben, Lesart::Gemischt, Lesart::Erweitert}) {
        int64_t vorher = 0;
        for (int32_t laenge = 1; laenge <= LaengsteGemessen; ++laenge) {
            const std::optional<int64_t> n = ZeichenNoetig(lesart, laenge);
            ASSERT_TRUE(n);
            EXPECT_GE(*n, vorher) << laenge;
            vorher = *n;
        }
        EXPECT_FALSE(ZeichenNoetig(lesart, LaengsteGemessen + 1));
    }
    EXPECT_EQ(ZeichenNoetig(Lesart::Grossbuchstaben, 10), 100);
    EXPECT_EQ(ZeichenNoetig(Lesart::Erweitert, 40), 150); // the 30's figure, not its own 100
    EXPECT_EQ(
        TextbedarfMeldung(Lesart::Grossbuchstaben, 10)
            .rfind("Ein Schlüsselwort dieser Länge ist aus etwa 100 Zeichen Text zu finden", 0),
        0u);
    EXPECT_EQ(
        TextbedarfMeldung(Lesart::Gemischt, 10)
            .rfind("Ein Schlüsselwort dieser Länge ist aus etwa 50 Großbuchstaben Text zu finden",
                   0),
        0u);
    EXPECT_EQ(TextbedarfMeldung(Lesart::Erweitert, 101)
                  .rfind("Schlüsselwörter mit mehr als 100 Zeichen hat die Messung", 0),
              0u);
}

// The share searched, and the time left once the search has shown its pace.
TEST(SuchfortschrittMeldung, AnteilUndRestzeit)
{
    EXPECT_EQ(SuchfortschrittMeldung(0, 0, 999, 0), "Codezahlen geprüft: 0 % (0 von 1.000)");
    EXPECT_EQ(SuchfortschrittMeldung(0.45, 0, 999'999'999, 10),
              "Codezahlen geprüft: 50 % (500.000.000 von 1.000.000.000), noch etwa 10 s");
    EXPECT_EQ(SuchfortschrittMeldung(0.09, 0, 999, 60),
              "Codezahlen geprüft: 10 % (100 von 1.000), noch etwa 9 min");
    EXPECT_EQ(SuchfortschrittMeldung(0.95, 1, 100, 5),
              "Codezahlen geprüft: 100 % (100 von 100); die passenden werden analysiert");
}

} // namespace
