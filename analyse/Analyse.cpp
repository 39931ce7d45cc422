#include "analyse/Analyse.h"

#include "core/Alphabete.h"
#include "analyse/Bergsteigen.h"
#include "analyse/Sprachmodell.h"
#include "analyse/Zuordnung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace borkan {
namespace {

struct Kandidat {
    int32_t laenge = 0;
    std::vector<int32_t> raenge;
    double wert = 0; // score less the cost of naming a row of this length
};

// ln of the number of rows of length n: which m places hold ranks, and their order.
double zeilenKosten(int32_t n)
{
    return std::lgamma(n + 1.0) + std::log(n + 1.0);
}

// The best row of length n by single characters: for each m the Hungarian method assigns
// the ranks 1..m and n - m zeros to the places; the best m wins.
Kandidat einzelnZuordnen(const std::vector<uint8_t>& text, const std::vector<uint8_t>& index,
                         const Sprachmodell& modell, int32_t n, bool alleM)
{
    const auto l = static_cast<int32_t>(index.size());
    const auto un = static_cast<std::size_t>(n);
    std::vector<std::vector<int32_t>> haeufigkeit(
        un, std::vector<int32_t>(static_cast<std::size_t>(l), 0));
    for (std::size_t i = 0; i < text.size(); ++i)
        ++haeufigkeit[i % un][text[i]];
    // kosten[place][s]: -ln P of the place's characters shifted back by s.
    std::vector<double> kosten(un * static_cast<std::size_t>(l), 0);
    for (std::size_t p = 0; p < un; ++p)
        for (int32_t s = 0; s < l; ++s) {
            double k = 0;
            for (int32_t y = 0; y < l; ++y)
                if (const int32_t h = haeufigkeit[p][static_cast<std::size_t>(y)])
                    k -= h * modell.einzel[index[static_cast<std::size_t>((y - s + l) % l)]];
            kosten[p * static_cast<std::size_t>(l) + static_cast<std::size_t>(s)] = k;
        }
    Kandidat bester;
    bester.laenge = n;
    bester.wert = -1e300;
    std::vector<double> matrix(un * un);
    for (int32_t m = alleM ? 0 : n; m <= n; ++m) {
        for (std::size_t p = 0; p < un; ++p)
            for (std::size_t r = 0; r < un; ++r) {
                const int32_t rang = static_cast<int32_t>(r) < m ? static_cast<int32_t>(r) + 1 : 0;
                matrix[p * un + r] =
                    kosten[p * static_cast<std::size_t>(l) + static_cast<std::size_t>(rang % l)];
            }
        const std::vector<std::size_t> spalte = GuenstigsteZuordnung(matrix, un);
        double wert = 0;
        std::vector<int32_t> raenge(un);
        for (std::size_t p = 0; p < un; ++p) {
            wert -= matrix[p * un + spalte[p]];
            raenge[p] =
                static_cast<int32_t>(spalte[p]) < m ? static_cast<int32_t>(spalte[p]) + 1 : 0;
        }
        if (wert > bester.wert) {
            bester.wert = wert;
            bester.raenge = raenge;
        }
    }
    return bester;
}

// Each byte's position from 0 in the alphabet, the first occurrence; -1 outside it.
std::array<int16_t, 256> positionen(std::string_view alphabet)
{
    std::array<int16_t, 256> position;
    position.fill(-1);
    for (std::size_t i = alphabet.size(); i-- > 0;)
        position[static_cast<unsigned char>(alphabet[i])] = static_cast<int16_t>(i);
    return position;
}

// Under the 26 capitals the small letters and umlauts stay as they are, and German spells
// them as the statistics count them (upper case, umlauts as AE, OE, UE, ß as SS): the model
// reads them beside the capitals. Signs, digits and spaces it skips, as the counts did.
Lesefolge lesefolgeBilden(std::string_view text, std::string_view alphabet,
                          const Sprachmodell& modell, std::size_t zeichen)
{
    if (modell.basis != StandardAlphabet)
        return NurAlphabet(zeichen);
    const std::array<int16_t, 256> position = positionen(alphabet);
    Lesefolge f;
    auto fest = [&](const char* buchstaben) {
        for (const char* b = buchstaben; *b; ++b)
            f.fest.push_back(static_cast<uint8_t>(*b - 'A'));
    };
    for (std::size_t i = 0; i < text.size() && f.stelle.size() < zeichen; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (position[c] >= 0) {
            f.stelle.push_back(static_cast<uint32_t>(f.fest.size()));
            f.fest.push_back(0);
        } else if (c >= 'a' && c <= 'z') {
            f.fest.push_back(static_cast<uint8_t>(c - 'a'));
        } else {
            switch (c) {
            case 0xC4:
            case 0xE4: fest("AE"); break;
            case 0xD6:
            case 0xF6: fest("OE"); break;
            case 0xDC:
            case 0xFC: fest("UE"); break;
            case 0xDF: fest("SS"); break;
            default: break;
            }
        }
    }
    return f;
}

} // namespace

int64_t AlphabetZeichen(std::string_view text, std::string_view alphabet)
{
    const std::array<int16_t, 256> position = positionen(alphabet);
    int64_t anzahl = 0;
    for (const char c : text)
        anzahl += position[static_cast<unsigned char>(c)] >= 0;
    return anzahl;
}

std::vector<uint8_t> AlphabetPositionen(std::string_view text, std::string_view alphabet)
{
    const std::array<int16_t, 256> position = positionen(alphabet);
    std::vector<uint8_t> folge;
    folge.reserve(text.size());
    for (const char c : text)
        if (const int16_t p = position[static_cast<unsigned char>(c)]; p >= 0)
            folge.push_back(static_cast<uint8_t>(p));
    return folge;
}

int32_t LaengsterSchluessel(int64_t zeichen)
{
    return static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(zeichen / 10, 48), 1,
                                                    std::min<int64_t>(zeichen / 2, 100)));
}

Analyseergebnis SchluesselAnalysieren(std::string_view text, std::string_view alphabet)
{
    const Sprachmodell* modell = SprachmodellFuer(alphabet);
    if (!modell)
        throw std::invalid_argument("Alphabet ohne Sprachmodell");
    std::vector<uint8_t> folge = AlphabetPositionen(text, alphabet);
    Analyseergebnis ergebnis;
    ergebnis.zeichen = static_cast<int64_t>(folge.size());
    if (ergebnis.zeichen < MindestzeichenAnalyse)
        return ergebnis;
    if (ergebnis.zeichen > HoechstzeichenAnalyse)
        folge.resize(static_cast<std::size_t>(HoechstzeichenAnalyse));
    const auto analysiert = static_cast<int64_t>(folge.size());
    const Lesefolge lesefolge = lesefolgeBilden(text, alphabet, *modell, folge.size());

    const auto l = static_cast<int32_t>(alphabet.size());
    std::vector<uint8_t> index(alphabet.size());
    for (std::size_t p = 0; p < alphabet.size(); ++p)
        index[p] = static_cast<uint8_t>(modell->basis.find(alphabet[p]));

    // Single characters rank the key lengths cheaply; climbing decides among the best of
    // them, and the few best climbed get further tries to escape their peaks.
    const int32_t laengster = LaengsterSchluessel(analysiert);
    std::vector<Kandidat> kandidaten;
    for (int32_t n = 1; n <= laengster; ++n) {
        kandidaten.push_back(einzelnZuordnen(folge, index, *modell, n, n <= 48));
        kandidaten.back().wert -= zeilenKosten(n);
    }
    auto nachWert = [](const Kandidat& a, const Kandidat& b) { return a.wert > b.wert; };
    std::stable_sort(kandidaten.begin(), kandidaten.end(), nachWert);
    const std::size_t erste =
        analysiert < 400 ? kandidaten.size() : std::min<std::size_t>(kandidaten.size(), 12);
    kandidaten.resize(erste);
    std::mt19937 zufall(4711);
    for (Kandidat& k : kandidaten) {
        Bergsteiger steiger(folge, lesefolge, index, *modell, k.laenge);
        k.wert = steiger.Klettern(k.raenge, zufall, 0) - zeilenKosten(k.laenge);
    }
    std::stable_sort(kandidaten.begin(), kandidaten.end(), nachWert);
    // A long text's first peak is nearly always the top; a short one needs more tries.
    const auto runden = static_cast<int32_t>(std::clamp<int64_t>(24000 / analysiert, 3, 300));
    kandidaten.resize(std::min<std::size_t>(kandidaten.size(), analysiert < 200   ? 6
                                                               : analysiert < 800 ? 4
                                                                                  : 2));
    for (Kandidat& k : kandidaten) {
        Bergsteiger steiger(folge, lesefolge, index, *modell, k.laenge);
        k.wert = steiger.Klettern(k.raenge, zufall, runden) - zeilenKosten(k.laenge);
    }
    const Kandidat bester =
        *std::max_element(kandidaten.begin(), kandidaten.end(),
                          [](const Kandidat& a, const Kandidat& b) { return a.wert < b.wert; });

    ergebnis.verschiebungen.resize(bester.raenge.size());
    for (std::size_t p = 0; p < bester.raenge.size(); ++p)
        ergebnis.verschiebungen[p] = bester.raenge[p] % l;
    Bergsteiger steiger(folge, lesefolge, index, *modell, bester.laenge);
    const double proZeichen =
        steiger.Bewerten(bester.raenge)
        / static_cast<double>(lesefolge.fest.size() - static_cast<std::size_t>(modell->gruppe - 1));
    ergebnis.zuversicht = std::clamp((proZeichen - modell->zufallProZeichen)
                                         / (modell->deutschProZeichen - modell->zufallProZeichen),
                                     0.0, 1.0);
    return ergebnis;
}

} // namespace borkan
