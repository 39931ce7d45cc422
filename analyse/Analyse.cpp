#include "analyse/Analyse.h"

#include "analyse/Abstimmung.h"
#include "analyse/Bergsteigen.h"
#include "analyse/Meldungen.h"
#include "analyse/Zuordnung.h"
#include "analyse/Zuversicht.h"
#include "core/Verschiebung.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <tuple>

namespace analyse {
namespace {

double lnFakultaet(int64_t n)
{
    return std::lgamma(static_cast<double>(n) + 1.0);
}

// ln of the number of rows of shifts that length n with m ranks gives, and of the n + 1
// choices of m: the ranks' places in order, less the orders that shift alike (ranks a
// multiple of L apart shift alike, and a rank that is a multiple of L like a 0). So a row
// of 30 places with one rank costs ln 30 + ln 31, not ln 30! + ln 31.
double zeilenKosten(int32_t n, int32_t m, int32_t l)
{
    const int64_t q = m / l, r = m % l;
    return lnFakultaet(n) + std::log(n + 1.0) - lnFakultaet(n - m + q)
           - static_cast<double>(r) * lnFakultaet(q + 1)
           - static_cast<double>(l - 1 - r) * lnFakultaet(q);
}

struct Kandidat {
    int32_t laenge = 0;
    std::vector<int32_t> raenge; // per place its rank, 0 for none
    double schranke = 0;         // no row of this length scores more by place scores
    double trennbar = 0;         // the assignment's best row by place scores, less its cost
    bool zugeordnet = false;
    double wert = 0; // the model's score of the row over chance, less its cost
    bool geklettert = false;
};

int32_t imAlphabet(const std::vector<int32_t>& raenge)
{
    return *std::max_element(raenge.begin(), raenge.end());
}

// Place p's score with shift s, in k[p * l + s]: the sum of its characters' scores.
void platzWerte(const Textsicht& t, int32_t n, std::vector<double>& k)
{
    const auto l = static_cast<std::size_t>(t.l);
    const auto un = static_cast<std::size_t>(n);
    k.assign(un * l, 0);
    std::vector<float> summe(un * l, 0); // float while adding, for speed; few terms each
    for (std::size_t i = 0, p = 0; i < t.folge.size(); ++i, p = p + 1 == un ? 0 : p + 1) {
        const float* w = t.Verschiebungswerte(i);
        float* z = summe.data() + p * l;
        for (std::size_t s = 0; s < l; ++s)
            z[s] += w[s];
    }
    std::copy(summe.begin(), summe.end(), k.begin());
}

double grundwert(const std::vector<double>& k, int32_t n, int32_t l)
{
    double basis = 0;
    for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p)
        basis += k[p * static_cast<std::size_t>(l)];
    return basis;
}

// An upper bound of every row's place score less its cost: each place with a rank takes
// its best nonzero shift, as if no two had to differ.
double schrankeVon(const std::vector<double>& k, int32_t n, int32_t l)
{
    const auto ul = static_cast<std::size_t>(l);
    std::vector<double> gewinn(static_cast<std::size_t>(n));
    for (std::size_t p = 0; p < gewinn.size(); ++p) {
        double best = 0;
        for (std::size_t s = 1; s < ul; ++s)
            best = std::max(best, k[p * ul + s] - k[p * ul]);
        gewinn[p] = best;
    }
    std::sort(gewinn.begin(), gewinn.end(), std::greater<>());
    double summe = grundwert(k, n, l), best = summe - zeilenKosten(n, 0, l);
    for (int32_t m = 1; m <= n; ++m) {
        summe += gewinn[static_cast<std::size_t>(m - 1)];
        best = std::max(best, summe - zeilenKosten(n, m, l));
    }
    return best;
}

// The best row of length n by place scores, for every m at once: rank r at place p gains
// k[p][r mod L] - k[p][0] over a 0 there. Short rows by the Hungarian method with the ranks
// as rows; long ones, where many ranks share a shift, by moving places between shifts.
void zuordnen(Kandidat& c, const std::vector<double>& k, int32_t l)
{
    const int32_t n = c.laenge;
    const auto un = static_cast<std::size_t>(n), ul = static_cast<std::size_t>(l);
    c.raenge.assign(un, 0);
    c.trennbar = -1e300;
    if (n <= UngarischBis * l) {
        const double basis = grundwert(k, n, l);
        std::vector<double> kosten(un * un);
        for (std::size_t r = 1; r <= un; ++r)
            for (std::size_t p = 0; p < un; ++p)
                kosten[(r - 1) * un + p] = -(k[p * ul + r % ul] - k[p * ul]);
        c.trennbar = basis - zeilenKosten(n, 0, l);
        SchrittweiseZuordnen(
            kosten, un, un,
            [&](std::size_t m, double summe, const std::vector<std::size_t>& spalte) {
                const double w = basis - summe - zeilenKosten(n, static_cast<int32_t>(m), l);
                if (w <= c.trennbar)
                    return;
                c.trennbar = w;
                c.raenge.assign(un, 0);
                for (std::size_t r = 0; r < m; ++r)
                    c.raenge[spalte[r]] = static_cast<int32_t>(r + 1);
            });
    } else {
        SchrittweiseVerteilen(
            k, un, ul, [&](std::size_t m, double summe, const std::vector<uint32_t>& schiebung) {
                const double w = summe - zeilenKosten(n, static_cast<int32_t>(m), l);
                if (w <= c.trennbar)
                    return;
                c.trennbar = w;
                // The ranks of each remainder over the places of its shift, left to right;
                // the multiples of L on the first places of shift 0.
                std::vector<int32_t> naechster(ul);
                for (std::size_t s = 0; s < ul; ++s)
                    naechster[s] = s == 0 ? l : static_cast<int32_t>(s);
                for (std::size_t p = 0; p < un; ++p) {
                    int32_t& r = naechster[schiebung[p]];
                    c.raenge[p] = r <= static_cast<int32_t>(m) ? r : 0;
                    if (r <= static_cast<int32_t>(m))
                        r += l;
                }
            });
    }
    c.zugeordnet = true;
}

// What assigning length n costs, in the steps the budget counts.
double zuordnungsAufwand(int32_t n, int32_t l)
{
    const auto dn = static_cast<double>(n), dl = static_cast<double>(l);
    return n <= UngarischBis * l ? dn * dn * dn : dn * dn * dl + dn * dl * dl;
}

// How often two characters of one place are the same, over all places, as a share of the
// pairs: a length that is the key's makes each place a shifted German text, which repeats
// its letters as German does; a wrong one mixes shifts, which looks more like chance.
double koinzidenz(const std::vector<uint8_t>& folge, int32_t n, int32_t l)
{
    std::vector<int32_t> anzahl(static_cast<std::size_t>(n) * static_cast<std::size_t>(l), 0);
    for (std::size_t i = 0, p = 0; i < folge.size();
         ++i, p = p + 1 == static_cast<std::size_t>(n) ? 0 : p + 1)
        ++anzahl[p * static_cast<std::size_t>(l) + folge[i]];
    double gleich = 0;
    for (const int32_t a : anzahl)
        gleich += static_cast<double>(a) * (a - 1);
    double paare = 0;
    for (int32_t p = 0; p < n; ++p) {
        const auto z = static_cast<double>((static_cast<int64_t>(folge.size()) - p + n - 1) / n);
        paare += z * (z - 1);
    }
    return paare > 0 ? gleich / paare : 0;
}

// The lengths scored: every one, or where that would take too long the shorter ones and the
// longer ones whose places repeat letters most.
std::vector<int32_t> zuBewertendeLaengen(const Textsicht& t, int32_t laengster)
{
    const auto je = static_cast<double>(t.folge.size()) * t.l;
    const auto alle = static_cast<int32_t>(std::min<double>(laengster, BewertungsBudget / je));
    std::vector<int32_t> laengen(static_cast<std::size_t>(std::max(alle, 1)));
    std::iota(laengen.begin(), laengen.end(), 1);
    if (alle >= laengster)
        return laengen;
    std::vector<std::pair<double, int32_t>> weitere;
    for (int32_t n = alle + 1; n <= laengster; ++n)
        weitere.emplace_back(koinzidenz(t.folge, n, t.l), n);
    const std::size_t behalten = std::min<std::size_t>(weitere.size(), Vorauswahl);
    std::partial_sort(weitere.begin(), weitere.begin() + static_cast<std::ptrdiff_t>(behalten),
                      weitere.end(), std::greater<>());
    for (std::size_t i = 0; i < behalten; ++i)
        laengen.push_back(weitere[i].second);
    std::sort(laengen.begin(), laengen.end());
    return laengen;
}

// The n-gram model's score of a row, over chance, less its cost.
double ngrammWert(const Textsicht& t, Bergsteiger& steiger, const Kandidat& c)
{
    return steiger.Bewerten(c.raenge) - t.zufallErwartet
           - zeilenKosten(c.laenge, imAlphabet(c.raenge), t.l);
}

Analyseergebnis abgebrochen(Analyseergebnis e)
{
    e.befund = Befund::Abgebrochen;
    e.meldung = AbgebrochenMeldung();
    return e;
}

} // namespace

int32_t LaengsterSchluessel(int64_t zeichen)
{
    const int64_t laengster = std::max({zeichen / ZeichenJeSchluesselstelle,
                                        std::min(zeichen / 3, LaengsterSchluesselKurzerTexte),
                                        int64_t{LaengsterSchluesselMindestens}});
    return static_cast<int32_t>(
        std::clamp<int64_t>(laengster, 1, std::max<int64_t>(zeichen / 2, 1)));
}

Analyseergebnis SchluesselAnalysieren(std::string_view text, std::string_view alphabet,
                                      const Rueckmeldung& rueckmeldung)
{
    const Textsicht t = TextLesen(text, alphabet, HoechstzeichenAnalyse);
    Analyseergebnis e;
    e.lesart = t.lesart;
    e.zeichen = t.zeichen;
    e.analysiert = static_cast<int64_t>(t.folge.size());
    if (e.zeichen == 0) {
        e.befund = Befund::KeinZeichen;
        e.meldung = KeinZeichenMeldung();
        return e;
    }
    if (e.zeichen < MindestzeichenAnalyse) {
        e.befund = Befund::ZuWenigZeichen;
        e.meldung = ZuKurzMeldung(e.zeichen);
        return e;
    }
    const int64_t n = e.analysiert;
    const int32_t l = t.l;
    e.laengster = LaengsterSchluessel(n);
    const bool ngramm = t.lesart != Lesart::Gemischt;

    // Every length's place scores and the bound they set.
    std::vector<Kandidat> kandidaten;
    std::vector<double> platz;
    const std::vector<int32_t> laengen = zuBewertendeLaengen(t, e.laengster);
    for (const int32_t laenge : laengen) {
        if (rueckmeldung.Abgebrochen())
            return abgebrochen(std::move(e));
        Kandidat c;
        c.laenge = laenge;
        platzWerte(t, laenge, platz);
        c.schranke = schrankeVon(platz, laenge, l);
        kandidaten.push_back(std::move(c));
        rueckmeldung.Melden(0.1 * static_cast<double>(kandidaten.size())
                            / static_cast<double>(laengen.size()));
    }

    // The exact assignment, in the order of the bounds, until no bound left can beat the
    // second best found: that one too is known exactly then, for the confidence. Over the
    // n-gram models, whose climb may reorder them, the bounds must fall TrennbarSpielraum
    // below it.
    std::vector<std::size_t> reihe(kandidaten.size());
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) {
        return kandidaten[a].schranke > kandidaten[b].schranke;
    });
    const double spielraum = ngramm ? TrennbarSpielraum : 0;
    double beste = -1e300, zweite = -1e300, aufwand = 0;
    std::size_t zugeordnet = 0;
    for (const std::size_t i : reihe) {
        Kandidat& c = kandidaten[i];
        // Past the budget the lengths left keep their bounds, which only lowers the
        // confidence (the lead it sees over them is smaller than the true one).
        if ((c.schranke < zweite - spielraum || (zugeordnet >= 2 && aufwand > ZuordnungsBudget))
            && !(ngramm && n < AlleKletternUnter))
            continue;
        aufwand += zuordnungsAufwand(c.laenge, l);
        if (rueckmeldung.Abgebrochen())
            return abgebrochen(std::move(e));
        platzWerte(t, c.laenge, platz); // again: all of them at once would take too much memory
        zuordnen(c, platz, l);
        if (c.trennbar > beste) {
            zweite = beste;
            beste = c.trennbar;
        } else {
            zweite = std::max(zweite, c.trennbar);
        }
        rueckmeldung.Melden(
            0.1 + 0.3 * static_cast<double>(++zugeordnet) / static_cast<double>(kandidaten.size()));
    }

    std::vector<Kandidat*> bewertet;
    for (Kandidat& c : kandidaten)
        if (c.zugeordnet)
            bewertet.push_back(&c);
    auto nachWert = [](const Kandidat* a, const Kandidat* b) { return a->wert > b->wert; };
    if (ngramm) {
        // Single characters leave the climb to decide: first every assigned row's n-gram score,
        // then one climb for the best of them, then further tries for the best few.
        std::mt19937 zufall(4711);
        for (Kandidat* c : bewertet) {
            Bergsteiger steiger(t, c->laenge);
            c->wert = ngrammWert(t, steiger, *c);
        }
        std::stable_sort(bewertet.begin(), bewertet.end(), nachWert);
        // A climb adds much to a row that was assigned badly, but a length whose assigned row
        // scores less than part of the best one's is not worth it (climbing such a length
        // of a thousand places takes seconds).
        // After the first climb only those near the best get further tries.
        auto inReichweite = [&](std::size_t anzahl, double anteil, std::size_t mindestens) {
            const double schwelle =
                bewertet.front()->wert
                - std::max(KletterAbstand, anteil * std::abs(bewertet.front()->wert));
            while (anzahl > mindestens && bewertet[anzahl - 1]->wert < schwelle)
                --anzahl;
            return anzahl;
        };
        std::size_t erste = bewertet.size();
        if (n >= AlleKletternUnter)
            erste = inReichweite(std::min<std::size_t>(erste, ErsteKletterer), KletterAnteil, 2);
        // Then further tries in stages, each for the better half of the stage before
        // (successive halving) with twice the tries each: every length gets a fair chance to
        // escape its first peak, and the best ones many tries.
        std::vector<std::size_t> stufen{erste};
        while (stufen.back() > 1)
            stufen.push_back((stufen.back() + 1) / 2);
        if (stufen.size() == 1)
            stufen.push_back(1);
        std::size_t geklettert = 0, gesamt = 0;
        for (const std::size_t anzahl : stufen)
            gesamt += anzahl;
        for (std::size_t stufe = 0; stufe < stufen.size(); ++stufe) {
            const std::size_t anzahl = stufe == 0 ? erste : inReichweite(stufen[stufe], 0, 1);
            for (std::size_t i = 0; i < anzahl; ++i) {
                if (rueckmeldung.Abgebrochen())
                    return abgebrochen(std::move(e));
                Kandidat& c = *bewertet[i];
                Bergsteiger steiger(t, c.laenge);
                const int32_t runden = stufe == 0 ? 0 : Kletterrunden(n, c.laenge, anzahl);
                const double vorher = steiger.Klettern(c.raenge, zufall, runden);
                // The last stages also climb from a row drawn at random: a first peak far
                // from the key is seldom left by exchanges near it.
                if (stufe > 0 && anzahl <= NeustartBis) {
                    std::vector<int32_t> neu(c.raenge.size());
                    std::iota(neu.begin(), neu.end(), 1);
                    std::shuffle(neu.begin(), neu.end(), zufall);
                    if (steiger.Klettern(neu, zufall, runden) > vorher)
                        c.raenge = std::move(neu);
                }
                c.wert = ngrammWert(t, steiger, c);
                c.geklettert = true;
                rueckmeldung.Melden(
                    0.4 + 0.6 * static_cast<double>(++geklettert) / static_cast<double>(gesamt));
            }
            std::stable_sort(bewertet.begin(),
                             bewertet.begin() + static_cast<std::ptrdiff_t>(erste), nachWert);
        }
    } else {
        for (Kandidat* c : bewertet)
            c->wert = c->trennbar - t.zufallErwartet;
        std::stable_sort(bewertet.begin(), bewertet.end(), nachWert);
    }

    const Kandidat& bester = *bewertet.front();
    for (const Kandidat& c : kandidaten) {
        Laengenwert w;
        w.laenge = c.laenge;
        w.geklettert = c.geklettert;
        if (c.zugeordnet) {
            w.verschiebungen.resize(c.raenge.size());
            for (std::size_t p = 0; p < c.raenge.size(); ++p)
                w.verschiebungen[p] = c.raenge[p] % l;
            w.imAlphabet = imAlphabet(c.raenge);
            w.wert = c.wert;
        } else {
            w.wert = c.schranke - t.zufallErwartet; // never above the best
        }
        e.laengen.push_back(std::move(w));
    }
    e.laenge = bester.laenge;
    e.imAlphabet = imAlphabet(bester.raenge);
    e.verschiebungen =
        e.laengen[static_cast<std::size_t>(&bester - kandidaten.data())].verschiebungen;

    Zuversichtsmerkmale m;
    const double kosten = zeilenKosten(bester.laenge, imAlphabet(bester.raenge), l);
    m.guete = (bester.wert + kosten) / std::max(t.deutschErwartet - t.zufallErwartet, 1.0);
    double score = bester.wert + kosten + t.zufallErwartet, erwartet = t.kontextErwartet,
           varianz = t.kontextVarianz;
    if (ngramm) {
        Bergsteiger steiger(t, bester.laenge);
        score = steiger.Bewerten(bester.raenge);
        std::tie(erwartet, varianz) = steiger.Erwartung();
    }
    m.abweichung = (score - erwartet) / static_cast<double>(n);
    m.abweichungZ = (score - erwartet) / std::sqrt(std::max(varianz, 1.0));
    double andere = -1e300; // the best other length, by its value or its bound
    for (const Laengenwert& w : e.laengen)
        if (w.laenge != bester.laenge)
            andere = std::max(andere, w.wert);
    m.vorsprung = e.laengen.size() > 1 ? bester.wert - andere : 0;
    m.vorsprungJeZeichen = m.vorsprung / static_cast<double>(n);
    m.zeichenJeStelle = std::log(static_cast<double>(n) / bester.laenge);
    e.merkmale = m;
    e.zuversicht = ZuversichtAus(t.lesart, m);
    if (e.zuversicht >= Zuversichtsschwelle) {
        e.befund = Befund::Gefunden;
    } else {
        e.befund = Befund::Unsicher;
        e.meldung = UnsicherMeldung(e.zuversicht, e.laengster);
    }
    rueckmeldung.Melden(1.0);
    return e;
}

std::string Entschluesseln(std::string_view text, std::string_view alphabet,
                           const std::vector<int32_t>& verschiebungen)
{
    std::string klar(text);
    if (verschiebungen.empty())
        return klar;
    borkan::Zahlenfolge folge(verschiebungen.size() + 1, 0);
    std::copy(verschiebungen.begin(), verschiebungen.end(), folge.begin() + 1);
    borkan::Verschiebelauf(alphabet, static_cast<int32_t>(alphabet.size()), folge,
                           borkan::Entschluesseln)
        .Verschieben(klar.data(), klar.data() + klar.size());
    return klar;
}

std::vector<std::vector<int32_t>> SpaltenHaeufigkeiten(std::string_view text,
                                                       std::string_view alphabet,
                                                       const std::vector<int32_t>& verschiebungen)
{
    const auto l = static_cast<int32_t>(alphabet.size());
    std::vector<std::vector<int32_t>> anzahl(verschiebungen.size(),
                                             std::vector<int32_t>(static_cast<std::size_t>(l), 0));
    if (verschiebungen.empty())
        return anzahl;
    const std::array<int16_t, 256> position = Positionen(alphabet);
    int64_t gezaehlt = 0;
    for (std::size_t i = 0, p = 0; i < text.size() && gezaehlt < HoechstzeichenAnalyse; ++i) {
        const int16_t y = position[static_cast<unsigned char>(text[i])];
        if (y < 0)
            continue;
        const int32_t x = ((y - verschiebungen[p]) % l + l) % l;
        ++anzahl[p][static_cast<std::size_t>(x)];
        p = p + 1 == verschiebungen.size() ? 0 : p + 1;
        ++gezaehlt;
    }
    return anzahl;
}

} // namespace analyse
