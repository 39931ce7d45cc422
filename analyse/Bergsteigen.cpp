#include "analyse/Bergsteigen.h"

#include "analyse/Abstimmung.h"

#include <algorithm>
#include <cmath>

namespace analyse {

Bergsteiger::Bergsteiger(const Textsicht& text, int32_t laenge)
    : text_(text.folge), lese_(text.lesefolge), modellIndex_(text.modellIndex),
      modell_(*text.modell), n_(laenge), l_(text.l), ll_(static_cast<std::size_t>(text.l)),
      g_(static_cast<std::size_t>(text.modell->gruppe)), tabelle_(text.modell->bedingt.data()),
      klar_(text.lesefolge.fest), wert_(text.lesefolge.fest.size(), 0),
      marke_(text.lesefolge.fest.size(), 0)
{
}

void Bergsteiger::setzen(const std::vector<int32_t>& raenge)
{
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const int32_t s = raenge[i % static_cast<std::size_t>(n_)] % l_;
        klar_[lese_.stelle[i]] = modellIndex_[static_cast<std::size_t>((text_[i] - s + l_) % l_)];
    }
    summe_ = 0;
    for (std::size_t i = 0; i < klar_.size(); ++i) {
        wert_[i] = gruppeBei(i);
        summe_ += wert_[i];
    }
}

double Bergsteiger::Bewerten(const std::vector<int32_t>& raenge)
{
    setzen(raenge);
    return summe_;
}

std::pair<double, double> Bergsteiger::Erwartung() const
{
    double erwartet = 0, varianz = 0;
    for (std::size_t ende = g_ - 1; ende < klar_.size(); ++ende) {
        std::size_t index = 0;
        for (std::size_t i = ende + 1 - g_; i < ende; ++i)
            index = index * ll_ + klar_[i];
        const float* zeile = tabelle_ + index * ll_;
        double e = 0, q = 0;
        for (std::size_t x = 0; x < ll_; ++x) {
            const double lp = zeile[x], p = std::exp(lp);
            e += p * lp;
            q += p * lp * lp;
        }
        erwartet += e;
        varianz += q - e * e;
    }
    return {erwartet, varianz};
}

bool Bergsteiger::versuchen(std::vector<int32_t>& raenge, int32_t a, int32_t rangA, int32_t b,
                            int32_t rangB)
{
    const std::size_t laenge = text_.size(), n = static_cast<std::size_t>(n_);
    const std::size_t gelesen = klar_.size();
    const auto g = static_cast<std::size_t>(modell_.gruppe);
    ++stempel_;
    enden_.clear();
    auto sammeln = [&](int32_t spalte) {
        for (std::size_t k = static_cast<std::size_t>(spalte); k < laenge; k += n)
            for (std::size_t p = lese_.stelle[k], e = p; e < std::min(p + g, gelesen); ++e)
                if (marke_[e] != stempel_) {
                    marke_[e] = stempel_;
                    enden_.push_back(e);
                }
    };
    auto entschluesseln = [&](int32_t spalte, int32_t rang) {
        const int32_t s = rang % l_;
        for (std::size_t k = static_cast<std::size_t>(spalte); k < laenge; k += n)
            klar_[lese_.stelle[k]] =
                modellIndex_[static_cast<std::size_t>((text_[k] - s + l_) % l_)];
    };
    sammeln(a);
    if (b >= 0)
        sammeln(b);
    double vorher = 0, nachher = 0;
    for (const std::size_t e : enden_)
        vorher += wert_[e];
    entschluesseln(a, rangA);
    if (b >= 0)
        entschluesseln(b, rangB);
    for (const std::size_t e : enden_)
        nachher += gruppeBei(e);
    if (nachher > vorher + 1e-9) {
        for (const std::size_t e : enden_)
            wert_[e] = gruppeBei(e);
        summe_ += nachher - vorher;
        raenge[static_cast<std::size_t>(a)] = rangA;
        if (b >= 0)
            raenge[static_cast<std::size_t>(b)] = rangB;
        return true;
    }
    entschluesseln(a, raenge[static_cast<std::size_t>(a)]);
    if (b >= 0)
        entschluesseln(b, raenge[static_cast<std::size_t>(b)]);
    return false;
}

double Bergsteiger::gipfel(std::vector<int32_t>& raenge, std::vector<char> offen)
{
    // A move at place a only changes the groups that hold a's characters, and so only the
    // moves at the places whose characters share groups with them, g - 1 places either
    // side: after the first round only those are tried again.
    const auto n = static_cast<std::size_t>(n_);
    std::vector<char> naechste(n, 0);
    auto geaendert = [&](int32_t a) {
        const auto weit = std::min<std::size_t>(g_ - 1, n / 2);
        for (std::size_t d = 0; d <= weit; ++d) {
            naechste[(static_cast<std::size_t>(a) + d) % n] = 1;
            naechste[(static_cast<std::size_t>(a) + n - d % n) % n] = 1;
        }
    };
    bool besser = true;
    while (besser) {
        besser = false;
        std::fill(naechste.begin(), naechste.end(), 0);
        for (int32_t a = 0; a < n_; ++a)
            for (int32_t b = a + 1; b < n_; ++b) {
                if (!offen[static_cast<std::size_t>(a)] && !offen[static_cast<std::size_t>(b)])
                    continue;
                const int32_t ra = raenge[static_cast<std::size_t>(a)];
                const int32_t rb = raenge[static_cast<std::size_t>(b)];
                if ((ra - rb) % l_ != 0 && versuchen(raenge, a, rb, b, ra)) {
                    besser = true;
                    geaendert(a);
                    geaendert(b);
                }
            }
        // Changing m: the place of rank m gives it up, or a 0 takes rank m + 1.
        const int32_t m = *std::max_element(raenge.begin(), raenge.end());
        for (int32_t a = 0; a < n_; ++a) {
            const int32_t r = raenge[static_cast<std::size_t>(a)];
            if (r == m && m > 0 && m % l_ != 0 && versuchen(raenge, a, 0, -1, 0)) {
                besser = true;
                geaendert(a);
                break;
            }
        }
        const int32_t m2 = *std::max_element(raenge.begin(), raenge.end());
        for (int32_t a = 0; a < n_; ++a)
            if (raenge[static_cast<std::size_t>(a)] == 0 && (m2 + 1) % l_ != 0
                && versuchen(raenge, a, m2 + 1, -1, 0)) {
                besser = true;
                geaendert(a);
                break;
            }
        // A change of m moves which place holds rank m: every place may pair anew with it.
        if (*std::max_element(raenge.begin(), raenge.end()) != m)
            std::fill(naechste.begin(), naechste.end(), 1);
        offen.swap(naechste);
    }
    return summe_;
}

double Bergsteiger::Klettern(std::vector<int32_t>& raenge, std::mt19937& zufall, int32_t runden)
{
    setzen(raenge);
    double bester = gipfel(raenge, std::vector<char>(static_cast<std::size_t>(n_), 1));
    // The walk goes on from a peak nearly as high as the one it stands on, so that it can
    // cross a ridge; the best peak seen is kept apart.
    std::vector<int32_t> stand = raenge, versuch;
    double standWert = bester;
    std::uniform_int_distribution<int32_t> platz(0, n_ - 1);
    // Tries that keep failing mean the peak is the top, or out of reach: stop early.
    const int32_t geduld = std::max(20, runden / 3);
    for (int32_t runde = 0, zuletzt = 0; runde < runden && runde - zuletzt <= geduld && n_ > 1;
         ++runde) {
        versuch = stand;
        // From a peak only the moves near the places exchanged can climb again.
        std::vector<char> offen(static_cast<std::size_t>(n_), 0);
        const int32_t tausche = 2 + runde % 5;
        for (int32_t t = 0; t < tausche; ++t) {
            const auto a = static_cast<std::size_t>(platz(zufall));
            const auto b = static_cast<std::size_t>(platz(zufall));
            std::swap(versuch[a], versuch[b]);
            for (const std::size_t p : {a, b})
                for (std::size_t d = 0; d < g_ && d < static_cast<std::size_t>(n_); ++d) {
                    offen[(p + d) % offen.size()] = 1;
                    offen[(p + offen.size() - d % offen.size()) % offen.size()] = 1;
                }
        }
        setzen(versuch);
        const double wert = gipfel(versuch, std::move(offen));
        if (wert > standWert - KletterSpielraum) {
            stand = versuch;
            standWert = wert;
        }
        if (wert > bester + 1e-9) {
            bester = wert;
            raenge = versuch;
            zuletzt = runde;
        }
    }
    setzen(raenge);
    return bester;
}

} // namespace analyse
