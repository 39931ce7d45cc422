// The analysis: its assignment, its model of capitals in context, and whole texts encrypted
// with a key word and broken again, or refused where no German can be found.
#include "../core/RandomText.h"

#include "analyse/Abstimmung.h"
#include "analyse/Analyse.h"
#include "analyse/Ersatzschluessel.h"
#include "analyse/Schluesselpruefung.h"
#include "analyse/Sprachmodell.h"
#include "analyse/Zuordnung.h"
#include "core/Alphabete.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "tests/hilfen/Prosa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <set>

using namespace analyse;
using borkan::ErweitertAlphabet;
using borkan::StandardAlphabet;

namespace {

const std::string S(StandardAlphabet);
const std::string E(ErweitertAlphabet);

std::string zufallswort(std::string_view pool, std::size_t laenge, unsigned saat)
{
    std::mt19937 zufall(saat);
    return randomText(zufall, pool, laenge);
}

const std::string& prosa()
{
    static const std::string p = prosaLesen(BORKAN_PROSA);
    return p;
}

const std::string& englisch()
{
    static const std::string e = prosaLesen(BORKAN_ENGLISCH);
    return e;
}

double anteilRichtig(std::string_view alphabet, const std::string& klar, const std::string& versuch)
{
    int64_t alle = 0, richtig = 0;
    for (std::size_t i = 0; i < klar.size(); ++i)
        if (borkan::ZeichenPosition(alphabet, klar[i]) > 0) {
            ++alle;
            richtig += versuch[i] == klar[i];
        }
    return alle ? static_cast<double>(richtig) / static_cast<double>(alle) : 0;
}

// --- the assignment ---

// Every prefix of rows against every way to give them distinct columns.
TEST(SchrittweiseZuordnen, JedeAnzahlZeilenSoGuenstigWieAlleZuordnungen)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(-5, 20);
    for (const auto& [zeilen, spalten] :
         {std::pair<std::size_t, std::size_t>{1, 1}, {2, 3}, {3, 3}, {4, 6}, {5, 5}, {6, 7}}) {
        for (int runde = 0; runde < 10; ++runde) {
            std::vector<double> kosten(zeilen * spalten);
            for (double& k : kosten)
                k = std::round(wert(zufall)); // ties, so several optima may exist
            std::vector<double> besteJe(zeilen + 1, 1e300);
            std::vector<std::size_t> perm(spalten);
            std::iota(perm.begin(), perm.end(), 0);
            do { // the first k entries of every permutation: every injection of k rows
                double summe = 0;
                for (std::size_t k = 1; k <= zeilen; ++k) {
                    summe += kosten[(k - 1) * spalten + perm[k - 1]];
                    besteJe[k] = std::min(besteJe[k], summe);
                }
            } while (std::next_permutation(perm.begin(), perm.end()));
            std::size_t gesehen = 0;
            SchrittweiseZuordnen(
                kosten, zeilen, spalten,
                [&](std::size_t k, double summe, const std::vector<std::size_t>& sp) {
                    ++gesehen;
                    ASSERT_EQ(sp.size(), k);
                    EXPECT_EQ(std::set<std::size_t>(sp.begin(), sp.end()).size(), k);
                    double nachgerechnet = 0;
                    for (std::size_t r = 0; r < k; ++r)
                        nachgerechnet += kosten[r * spalten + sp[r]];
                    EXPECT_DOUBLE_EQ(nachgerechnet, summe);
                    EXPECT_DOUBLE_EQ(summe, besteJe[k]) << zeilen << "x" << spalten;
                });
            EXPECT_EQ(gesehen, zeilen);
        }
    }
}

// Places taking shifts, one more place at shift k mod l for each rank k: the same totals as
// the Hungarian method with the ranks as rows.
TEST(SchrittweiseVerteilen, GibtFuerJedenRangDieSummeDerUngarischenMethode)
{
    std::mt19937 zufall(8);
    std::uniform_real_distribution<double> wert(-5, 20);
    for (const auto& [n, l] :
         {std::pair<std::size_t, std::size_t>{1, 1}, {5, 2}, {7, 3}, {9, 3}, {12, 4}, {30, 7}}) {
        for (int runde = 0; runde < 5; ++runde) {
            std::vector<double> w(n * l);
            for (double& x : w)
                x = std::round(wert(zufall));
            double basis = 0;
            for (std::size_t p = 0; p < n; ++p)
                basis += w[p * l];
            std::vector<double> kosten(n * n), ungarisch;
            for (std::size_t r = 1; r <= n; ++r)
                for (std::size_t p = 0; p < n; ++p)
                    kosten[(r - 1) * n + p] = -(w[p * l + r % l] - w[p * l]);
            SchrittweiseZuordnen(kosten, n, n,
                                 [&](std::size_t, double summe, const std::vector<std::size_t>&) {
                                     ungarisch.push_back(basis - summe);
                                 });
            std::size_t k0 = 0;
            SchrittweiseVerteilen(
                w, n, l, [&](std::size_t k, double summe, const std::vector<uint32_t>& s) {
                    EXPECT_EQ(k, k0++);
                    double nachgerechnet = 0;
                    std::vector<std::size_t> anzahl(l, 0);
                    for (std::size_t p = 0; p < n; ++p) {
                        nachgerechnet += w[p * l + s[p]];
                        ++anzahl[s[p]];
                    }
                    EXPECT_DOUBLE_EQ(nachgerechnet, summe);
                    for (std::size_t x = 1; x < l; ++x)
                        EXPECT_EQ(anzahl[x], k >= x ? (k - x) / l + 1 : 0) << "k=" << k;
                    EXPECT_NEAR(summe, k == 0 ? basis : ungarisch[k - 1], 1e-9)
                        << n << "x" << l << " k=" << k;
                });
            EXPECT_EQ(k0, n + 1);
        }
    }
}

// --- the capitals in context ---

// The prose of the tests, which the corpus never held, scores its capitals as the script
// measured held-out prose: about 0.45 nats each, against ln 26 = 3.26 for chance. A context
// read otherwise than the script counted it would score near chance.
TEST(Kontextmodell, SagtDieGrossbuchstabenDesUngesehenenTextsVoraus)
{
    const Kontextmodell& m = DeutschGemischt();
    double summe = 0;
    int64_t anzahl = 0, erster = 0;
    float p[26];
    for (std::size_t i = 0; i < prosa().size(); ++i) {
        const char c = prosa()[i];
        if (c < 'A' || c > 'Z')
            continue;
        m.Bewerten(prosa(), i, p);
        summe += p[c - 'A'];
        ++anzahl;
        erster += std::max_element(p, p + 26) - p == c - 'A';
    }
    ASSERT_GT(anzahl, 300);
    EXPECT_GT(summe / static_cast<double>(anzahl), -0.8);
    EXPECT_GT(erster * 100, anzahl * 75); // the likeliest capital is the one written
    double eins = 0;
    for (const float x : p)
        eins += std::exp(static_cast<double>(x));
    EXPECT_NEAR(eins, 1.0, 1e-4);
}

TEST(DeutscheAnteile, SindAnteileUndGrossbuchstabenImTextMeistWortanfaenge)
{
    const std::vector<double> alle = DeutscheAnteile(StandardAlphabet, false);
    const std::vector<double> gross = DeutscheAnteile(StandardAlphabet, true);
    EXPECT_NEAR(std::accumulate(alle.begin(), alle.end(), 0.0), 1.0, 1e-9);
    EXPECT_NEAR(std::accumulate(gross.begin(), gross.end(), 0.0), 1.0, 1e-9);
    EXPECT_EQ(std::max_element(alle.begin(), alle.end()) - alle.begin(), 'E' - 'A');
    EXPECT_GT(gross['S' - 'A'], gross['E' - 'A']);
    EXPECT_EQ(DeutscheAnteile(ErweitertAlphabet, false).size(), 104u);
}

// --- whole texts ---

enum class Schreibung { Gross, WieGeschrieben };

struct Textfall {
    const char* name;
    std::string alphabet;
    std::string wort;
    int64_t zeichen; // alphabet characters of the ciphertext
    Schreibung schreibung = Schreibung::Gross;
    Lesart lesart = Lesart::Grossbuchstaben;
};

void PrintTo(const Textfall& f, std::ostream* os)
{
    *os << f.name;
}

class Brechen : public testing::TestWithParam<Textfall> {};

// Encrypts a piece of prose with the key word and analyses the ciphertext: the key word
// of the row found decrypts at least 98 % of the alphabet characters, and the analysis
// says so with a confidence above the threshold.
TEST_P(Brechen, GefundenesSchluesselwortEntschluesseltDenText)
{
    const Textfall& f = GetParam();
    const std::string quelle = f.alphabet.size() == S.size() && f.schreibung == Schreibung::Gross
                                   ? grossGeschrieben(prosa())
                                   : prosa();
    std::mt19937 zufall(static_cast<unsigned>(f.zeichen + f.wort.size()));
    const std::string text = textStueck(zufall, quelle, f.alphabet, f.zeichen);
    const std::string geheim = MitSchluesselwort(text, f.alphabet, f.wort, borkan::Verschluesseln);

    const Analyseergebnis e = SchluesselAnalysieren(geheim, f.alphabet);
    EXPECT_EQ(e.zeichen, f.zeichen);
    EXPECT_EQ(e.lesart, f.lesart);
    ASSERT_EQ(e.befund, Befund::Gefunden) << e.meldung;
    EXPECT_TRUE(e.meldung.empty());
    EXPECT_GE(e.zuversicht, Zuversichtsschwelle);
    const auto wort = Ersatzschluesselwort(e.verschiebungen, f.alphabet);
    ASSERT_TRUE(wort);
    EXPECT_GE(anteilRichtig(f.alphabet, text,
                            MitSchluesselwort(geheim, f.alphabet, *wort, borkan::Entschluesseln)),
              0.98)
        << "found " << *wort << " for " << f.wort;
    EXPECT_EQ(static_cast<int32_t>(e.verschiebungen.size()), e.laenge);
    EXPECT_GE(e.laengster, e.laenge);
}

// Under the 26 capitals a text as written keeps its small letters and only the capitals
// shift, most of them word starts: 80 to 3,000 capitals span what once fell off a cliff at
// 400, where only lengths ranked by all German letters were climbed.
INSTANTIATE_TEST_SUITE_P(
    Texte, Brechen,
    testing::Values(
        Textfall{"StandardKurzerSchluesselKurzerText", S, "OBST", 60},
        Textfall{"StandardZwoelf", S, zufallswort(S, 12, 7), 150},
        Textfall{"StandardLaengerAlsDasAlphabet", S, zufallswort(S, 30, 8), 600},
        Textfall{"StandardVierzigIn400", S, zufallswort(S, 40, 13), 400},
        // Typed: the small letters and the space rank 0, one capital in 30 places shifts.
        Textfall{"StandardGetipptEinGrossbuchstabe", S, "Tonkrug und heruntergespieltes", 400},
        Textfall{"StandardGetippt", S, "Kalter Wind", 300},
        Textfall{"GemischtAchtzig", S, "Kalter Wind", 80, Schreibung::WieGeschrieben,
                 Lesart::Gemischt},
        Textfall{"Gemischt400", S, "EWY", 400, Schreibung::WieGeschrieben, Lesart::Gemischt},
        Textfall{"Gemischt800", S, zufallswort(S, 24, 14), 800, Schreibung::WieGeschrieben,
                 Lesart::Gemischt},
        Textfall{"Gemischt3000", S, zufallswort(S, 30, 15), 3000, Schreibung::WieGeschrieben,
                 Lesart::Gemischt},
        Textfall{"GemischtGetippt", S, "Töpferinnen heruntergespieltes", 400,
                 Schreibung::WieGeschrieben, Lesart::Gemischt},
        Textfall{"GemischtLangerSchluessel", S, zufallswort(S, 100, 16), 1600,
                 Schreibung::WieGeschrieben, Lesart::Gemischt},
        Textfall{"ErweitertGetippt", E, "Kalter Wind", 120, Schreibung::WieGeschrieben,
                 Lesart::Erweitert},
        Textfall{"ErweitertVierzig", E, zufallswort(E, 40, 9), 300, Schreibung::WieGeschrieben,
                 Lesart::Erweitert},
        Textfall{"GemischtesStandardBekannt", borkan::Alphabet(shuffled(S, 815)),
                 zufallswort(S, 9, 10), 200},
        Textfall{"GemischtesErweitertBekannt", borkan::Alphabet(shuffled(E, 4711)),
                 zufallswort(E, 15, 11), 200, Schreibung::WieGeschrieben, Lesart::Erweitert}),
    [](const testing::TestParamInfo<Textfall>& i) { return i.param.name; });

// A key of 400 in 20,000 characters: a fiftieth of the text, beyond the hundred once tried.
TEST(SchluesselAnalysieren, FindetEinenSchluesselVon400In20000Zeichen)
{
    std::mt19937 zufall(3);
    const std::string text = textStueck(zufall, grossGeschrieben(prosa()), S, 20000);
    const std::string wort = zufallswort(S, 400, 17);
    const Analyseergebnis e =
        SchluesselAnalysieren(MitSchluesselwort(text, S, wort, borkan::Verschluesseln), S);
    ASSERT_EQ(e.befund, Befund::Gefunden) << e.meldung;
    EXPECT_EQ(e.laenge, 400);
    EXPECT_GE(e.laengster, 2000);
    EXPECT_GE(anteilRichtig(S, text,
                            Entschluesseln(MitSchluesselwort(text, S, wort, borkan::Verschluesseln),
                                           S, e.verschiebungen)),
              0.98);
}

struct Gegenfall {
    const char* name;
    std::string alphabet;
    std::function<std::string()> geheim;
};

void PrintTo(const Gegenfall& f, std::ostream* os)
{
    *os << f.name;
}

class KeinDeutsch : public testing::TestWithParam<Gegenfall> {};

// Texts that are no German under the alphabet: a best row, but a confidence below the
// threshold, and the message says which lengths were tried and that no German was found.
TEST_P(KeinDeutsch, ZuversichtUnterDerSchwelle)
{
    const Analyseergebnis e = SchluesselAnalysieren(GetParam().geheim(), GetParam().alphabet);
    EXPECT_EQ(e.befund, Befund::Unsicher);
    EXPECT_LT(e.zuversicht, Zuversichtsschwelle);
    EXPECT_FALSE(e.verschiebungen.empty()); // the window can still show it
    EXPECT_NE(
        e.meldung.find("Kein verlässlicher Schlüssel gefunden: mit keiner Schlüssellänge von 1 bis "
                       + std::to_string(e.laengster)),
        std::string::npos)
        << e.meldung;
}

std::string deutschVerschluesselt(std::string_view alphabet, int64_t zeichen, unsigned saat,
                                  bool gross)
{
    std::mt19937 zufall(saat);
    const std::string text =
        textStueck(zufall, gross ? grossGeschrieben(prosa()) : prosa(),
                   borkan::StandardAlphabet.size() == alphabet.size() ? S : E, zeichen);
    return MitSchluesselwort(text, alphabet, randomText(zufall, alphabet, 11),
                             borkan::Verschluesseln);
}

INSTANTIATE_TEST_SUITE_P(
    Texte, KeinDeutsch,
    testing::Values(
        Gegenfall{"ZufaelligeGrossbuchstaben", S,
                  [] {
                      std::mt19937 z(1);
                      return randomText(z, S, 800);
                  }},
        Gegenfall{"ZufaelligeZeichen", E,
                  [] {
                      std::mt19937 z(2);
                      return randomText(z, E, 800);
                  }},
        Gegenfall{"EnglischInGrossbuchstaben", S,
                  [] {
                      std::mt19937 z(3);
                      return MitSchluesselwort(textStueck(z, grossGeschrieben(englisch()), S, 800),
                                               S, "RIVER", borkan::Verschluesseln);
                  }},
        Gegenfall{"EnglischErweitert", E,
                  [] {
                      std::mt19937 z(4);
                      return MitSchluesselwort(textStueck(z, englisch(), E, 800), E, "river 7",
                                               borkan::Verschluesseln);
                  }},
        Gegenfall{"ZweimalVerschluesselt", S,
                  [] {
                      return MitSchluesselwort(deutschVerschluesselt(S, 800, 5, true), S,
                                               "NEBELHORN", borkan::Verschluesseln);
                  }},
        Gegenfall{"ZweimalVerschluesseltErweitert", E,
                  [] {
                      return MitSchluesselwort(deutschVerschluesselt(E, 800, 6, false), E,
                                               "Nebel 9", borkan::Verschluesseln);
                  }},
        Gegenfall{"GemischtesAlphabetAlsNormales", S,
                  [] { return deutschVerschluesselt(shuffled(S, 4711), 800, 7, true); }},
        Gegenfall{"ErweitertVerschluesseltAlsStandard", S,
                  [] { return deutschVerschluesselt(E, 800, 8, true); }}),
    [](const testing::TestParamInfo<Gegenfall>& i) { return i.param.name; });

struct Kurz {
    const char* name;
    std::string text;
    int64_t zeichen;
    Befund befund;
    std::string meldung;
};

void PrintTo(const Kurz& f, std::ostream* os)
{
    *os << f.name;
}

class ZuKurz : public testing::TestWithParam<Kurz> {};

TEST_P(ZuKurz, KeineZeileAberDieZeichenGezaehltUndGesagt)
{
    const Analyseergebnis e = SchluesselAnalysieren(GetParam().text, S);
    EXPECT_TRUE(e.verschiebungen.empty());
    EXPECT_EQ(e.zeichen, GetParam().zeichen);
    EXPECT_EQ(e.befund, GetParam().befund);
    EXPECT_EQ(e.meldung, GetParam().meldung);
}

INSTANTIATE_TEST_SUITE_P(
    Texte, ZuKurz,
    testing::Values(Kurz{"Leer", "", 0, Befund::KeinZeichen,
                         "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts "
                         "zu analysieren"},
                    Kurz{"OhneGrossbuchstaben", "nur kleine buchstaben, 123", 0,
                         Befund::KeinZeichen,
                         "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts "
                         "zu analysieren"},
                    Kurz{"EinsUnterDemMindestmass",
                         std::string(MindestzeichenAnalyse - 1, 'Q') + "abc",
                         MindestzeichenAnalyse - 1, Befund::ZuWenigZeichen,
                         "Der Text ist zu kurz für eine Analyse: er hat 19 Zeichen des Alphabets, "
                         "nötig sind mindestens 20"}),
    [](const testing::TestParamInfo<Kurz>& i) { return i.param.name; });

TEST(SchluesselAnalysieren, LehntEinAlphabetOhneModellAb)
{
    EXPECT_THROW(SchluesselAnalysieren("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABC"), std::invalid_argument);
}

// For the window: every length tried has a value and the chosen one has the highest; its
// row decrypts like the key word's; each place's counts are those of the plain text there.
TEST(SchluesselAnalysieren, JedeLaengeBewertetUndSpaltenGezaehlt)
{
    std::mt19937 zufall(9);
    const std::string text = textStueck(zufall, grossGeschrieben(prosa()), S, 500);
    const std::string geheim = MitSchluesselwort(text, S, "BORKAN", borkan::Verschluesseln);
    const Analyseergebnis e = SchluesselAnalysieren(geheim, S);
    ASSERT_EQ(e.befund, Befund::Gefunden);
    ASSERT_EQ(e.laenge, 6);
    ASSERT_EQ(static_cast<int32_t>(e.laengen.size()), e.laengster);
    for (std::size_t i = 0; i < e.laengen.size(); ++i) {
        EXPECT_EQ(e.laengen[i].laenge, static_cast<int32_t>(i + 1));
        if (e.laengen[i].laenge != e.laenge) {
            EXPECT_LT(e.laengen[i].wert, e.laengen[5].wert);
        }
    }
    EXPECT_EQ(e.laengen[5].verschiebungen, e.verschiebungen);
    EXPECT_EQ(Entschluesseln(geheim, S, e.verschiebungen), text);

    const auto haeufigkeit = SpaltenHaeufigkeiten(geheim, S, e.verschiebungen);
    ASSERT_EQ(haeufigkeit.size(), 6u);
    std::vector<std::vector<int32_t>> erwartet(6, std::vector<int32_t>(26, 0));
    for (std::size_t i = 0, p = 0; i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            ++erwartet[p++ % 6][static_cast<std::size_t>(text[i] - 'A')];
    EXPECT_EQ(haeufigkeit, erwartet);
}

// Progress rises to 1; a cancel set beforehand ends the analysis with its own Befund.
TEST(SchluesselAnalysieren, MeldetFortschrittUndBrichtAb)
{
    std::mt19937 zufall(10);
    const std::string geheim =
        MitSchluesselwort(textStueck(zufall, grossGeschrieben(prosa()), S, 800), S, "NORDLICHT",
                          borkan::Verschluesseln);
    std::vector<double> anteile;
    Rueckmeldung r;
    r.fortschritt = [&](double a) { anteile.push_back(a); };
    EXPECT_EQ(SchluesselAnalysieren(geheim, S, r).befund, Befund::Gefunden);
    ASSERT_FALSE(anteile.empty());
    EXPECT_TRUE(std::is_sorted(anteile.begin(), anteile.end()));
    EXPECT_EQ(anteile.back(), 1.0);

    std::atomic<bool> abbrechen{true};
    r.abbrechen = &abbrechen;
    const Analyseergebnis e = SchluesselAnalysieren(geheim, S, r);
    EXPECT_EQ(e.befund, Befund::Abgebrochen);
    EXPECT_TRUE(e.verschiebungen.empty());
}

} // namespace
