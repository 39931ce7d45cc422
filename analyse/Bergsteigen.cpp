#include "analyse/Bergsteigen.h"

#include "analyse/Abstimmung.h"

#include <algorithm>
#include <cmath>

namespace analyse {

Bergsteiger::Bergsteiger(const Textsicht& text, int32_t laenge)
    : text_(text.folge), lese_(text.lesefolge), modellIndex_(text.modellIndex), n_(laenge),
      l_(text.l), ll_(static_cast<std::size_t>(text.modell->symbole)),
      g_(static_cast<std::size_t>(text.modell->gruppe)), tabelle_(text.modell->bedingt.data()),
      klar_(text.lesefolge.fest), wert_(text.lesefolge.fest.size(), 0),
      raenge_(static_cast<std::size_t>(laenge), 0), marke_(text.lesefolge.fest.size(), 0),
      gewinn_(static_cast<std::size_t>(laenge) * static_cast<std::size_t>(text.l), 0),
      gewinnStand_(gewinn_.size(), 0), platzStand_(static_cast<std::size_t>(laenge), 1)
{
    // Each place's characters lie in the groups that end at them and the g - 1 after them;
    // a place's own characters are n apart, so they share groups only when n < g.
    const auto n = static_cast<std::size_t>(n_);
    const std::size_t gelesen = klar_.size();
    std::vector<uint32_t> anzahl(n + 1, 0), letzte(n, 0);
    auto durchgehen = [&](auto&& nehmen) {
        std::fill(letzte.begin(), letzte.end(), 0);
        for (std::size_t k = 0, p = 0; k < text_.size(); ++k, p = p + 1 == n ? 0 : p + 1)
            for (std::size_t e = std::max<std::size_t>(lese_.stelle[k], letzte[p]);
                 e < std::min<std::size_t>(lese_.stelle[k] + g_, gelesen); ++e) {
                nehmen(p, static_cast<uint32_t>(e));
                letzte[p] = static_cast<uint32_t>(e + 1);
            }
    };
    durchgehen([&](std::size_t p, uint32_t) { ++anzahl[p + 1]; });
    beginn_.assign(n + 1, 0);
    for (std::size_t p = 0; p < n; ++p)
        beginn_[p + 1] = beginn_[p] + anzahl[p + 1];
    gruppen_.resize(beginn_[n]);
    std::vector<uint32_t> frei(beginn_.begin(), beginn_.end() - 1);
    durchgehen([&](std::size_t p, uint32_t e) { gruppen_[frei[p]++] = e; });
}

void Bergsteiger::setzen(const std::vector<int32_t>& raenge)
{
    raenge_ = raenge;
    for (std::size_t i = 0, p = 0; i < text_.size();
         ++i, p = p + 1 == static_cast<std::size_t>(n_) ? 0 : p + 1) {
        const int32_t s = raenge[p] % l_;
        klar_[lese_.stelle[i]] = modellIndex_[static_cast<std::size_t>((text_[i] - s + l_) % l_)];
    }
    summe_ = 0;
    for (std::size_t i = 0; i < klar_.size(); ++i) {
        wert_[i] = gruppeBei(i);
        summe_ += wert_[i];
    }
    for (uint32_t& s : platzStand_)
        s = ++stand_;
    zuege_.clear();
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

void Bergsteiger::entschluesseln(int32_t p, int32_t s)
{
    for (std::size_t k = static_cast<std::size_t>(p); k < text_.size();
         k += static_cast<std::size_t>(n_))
        klar_[lese_.stelle[k]] = modellIndex_[static_cast<std::size_t>((text_[k] - s + l_) % l_)];
}

double Bergsteiger::gruppenSumme(int32_t p) const
{
    double summe = 0;
    for (uint32_t i = beginn_[static_cast<std::size_t>(p)];
         i < beginn_[static_cast<std::size_t>(p) + 1]; ++i)
        summe += gruppeBei(gruppen_[i]);
    return summe;
}

bool Bergsteiger::benachbart(int32_t a, int32_t b) const
{
    const int32_t d = std::abs(a - b);
    return std::min(d, n_ - d) < static_cast<int32_t>(g_);
}

void Bergsteiger::sammeln(int32_t p)
{
    for (uint32_t i = beginn_[static_cast<std::size_t>(p)];
         i < beginn_[static_cast<std::size_t>(p) + 1]; ++i) {
        const uint32_t e = gruppen_[i];
        if (marke_[e] != stempel_) {
            marke_[e] = stempel_;
            enden_.push_back(e);
        }
    }
}

double Bergsteiger::einzelGewinn(int32_t p, int32_t s)
{
    const std::size_t i =
        static_cast<std::size_t>(p) * static_cast<std::size_t>(l_) + static_cast<std::size_t>(s);
    if (gewinnStand_[i] == platzStand_[static_cast<std::size_t>(p)])
        return gewinn_[i];
    double vorher = 0;
    for (uint32_t j = beginn_[static_cast<std::size_t>(p)];
         j < beginn_[static_cast<std::size_t>(p) + 1]; ++j)
        vorher += wert_[gruppen_[j]];
    entschluesseln(p, s);
    gewinn_[i] = gruppenSumme(p) - vorher;
    entschluesseln(p, raenge_[static_cast<std::size_t>(p)] % l_);
    gewinnStand_[i] = platzStand_[static_cast<std::size_t>(p)];
    return gewinn_[i];
}

double Bergsteiger::gewinn(int32_t a, int32_t rangA, int32_t b, int32_t rangB)
{
    // Places that share no group add what each adds alone, which is kept.
    if (b < 0)
        return einzelGewinn(a, rangA % l_);
    if (!benachbart(a, b))
        return einzelGewinn(a, rangA % l_) + einzelGewinn(b, rangB % l_);
    ++stempel_;
    enden_.clear();
    sammeln(a);
    sammeln(b);
    double vorher = 0, nachher = 0;
    for (const uint32_t e : enden_)
        vorher += wert_[e];
    entschluesseln(a, rangA % l_);
    entschluesseln(b, rangB % l_);
    for (const uint32_t e : enden_)
        nachher += gruppeBei(e);
    entschluesseln(a, raenge_[static_cast<std::size_t>(a)] % l_);
    entschluesseln(b, raenge_[static_cast<std::size_t>(b)] % l_);
    return nachher - vorher;
}

void Bergsteiger::ziehen(int32_t a, int32_t rangA, int32_t b, int32_t rangB)
{
    if (merken_)
        zuege_.push_back({a, raenge_[static_cast<std::size_t>(a)], b,
                          b >= 0 ? raenge_[static_cast<std::size_t>(b)] : 0});
    ++stempel_;
    enden_.clear();
    sammeln(a);
    raenge_[static_cast<std::size_t>(a)] = rangA;
    entschluesseln(a, rangA % l_);
    if (b >= 0) {
        sammeln(b);
        raenge_[static_cast<std::size_t>(b)] = rangB;
        entschluesseln(b, rangB % l_);
    }
    for (const uint32_t e : enden_) {
        const float w = gruppeBei(e);
        summe_ += static_cast<double>(w) - static_cast<double>(wert_[e]);
        wert_[e] = w;
    }
    // What a place adds alone changes with the places it shares groups with.
    for (const int32_t p : {a, b}) {
        if (p < 0)
            continue;
        const auto weit = std::min<int32_t>(static_cast<int32_t>(g_) - 1, n_ / 2);
        for (int32_t d = -weit; d <= weit; ++d)
            platzStand_[static_cast<std::size_t>(((p + d) % n_ + n_) % n_)] = ++stand_;
    }
}

void Bergsteiger::zuruecknehmen()
{
    const bool merken = merken_;
    merken_ = false;
    for (auto z = zuege_.rbegin(); z != zuege_.rend(); ++z)
        ziehen(z->a, z->rangA, z->b, z->rangB);
    zuege_.clear();
    merken_ = merken;
}

double Bergsteiger::gipfel(std::vector<char> offen)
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
    auto hoechster = [&] { return *std::max_element(raenge_.begin(), raenge_.end()); };
    bool besser = true;
    while (besser) {
        besser = false;
        std::fill(naechste.begin(), naechste.end(), 0);
        for (int32_t a = 0; a < n_; ++a)
            for (int32_t b = a + 1; b < n_; ++b) {
                if (!offen[static_cast<std::size_t>(a)] && !offen[static_cast<std::size_t>(b)])
                    continue;
                const int32_t ra = raenge_[static_cast<std::size_t>(a)];
                const int32_t rb = raenge_[static_cast<std::size_t>(b)];
                if ((ra - rb) % l_ != 0 && gewinn(a, rb, b, ra) > 1e-9) {
                    ziehen(a, rb, b, ra);
                    besser = true;
                    geaendert(a);
                    geaendert(b);
                }
            }
        // Changing m: the place of rank m gives it up, or a 0 takes rank m + 1.
        const int32_t m = hoechster();
        for (int32_t a = 0; a < n_; ++a) {
            const int32_t r = raenge_[static_cast<std::size_t>(a)];
            if (r == m && m > 0 && m % l_ != 0 && gewinn(a, 0, -1, 0) > 1e-9) {
                ziehen(a, 0, -1, 0);
                besser = true;
                geaendert(a);
                break;
            }
        }
        const int32_t m2 = hoechster();
        for (int32_t a = 0; a < n_; ++a)
            if (raenge_[static_cast<std::size_t>(a)] == 0 && (m2 + 1) % l_ != 0
                && gewinn(a, m2 + 1, -1, 0) > 1e-9) {
                ziehen(a, m2 + 1, -1, 0);
                besser = true;
                geaendert(a);
                break;
            }
        // A change of m moves which place holds rank m: every place may pair anew with it.
        if (hoechster() != m)
            std::fill(naechste.begin(), naechste.end(), 1);
        offen.swap(naechste);
    }
    return summe_;
}

double Bergsteiger::Klettern(std::vector<int32_t>& raenge, std::mt19937& zufall, int32_t runden)
{
    setzen(raenge);
    double bester = gipfel(std::vector<char>(static_cast<std::size_t>(n_), 1));
    raenge = raenge_;
    // The walk goes on from a peak nearly as high as the one it stands on, so that it can
    // cross a ridge; the best peak seen is kept apart. A try that does not get that far is
    // taken back move by move, which keeps what the places away from it add alone.
    double standWert = bester;
    std::uniform_int_distribution<int32_t> platz(0, n_ - 1);
    // Tries that keep failing mean the peak is the top, or out of reach: stop early.
    const int32_t geduld = std::max(20, runden / 3);
    merken_ = true;
    for (int32_t runde = 0, zuletzt = 0; runde < runden && runde - zuletzt <= geduld && n_ > 1;
         ++runde) {
        zuege_.clear();
        // From a peak only the moves near the places exchanged can climb again.
        std::vector<char> offen(static_cast<std::size_t>(n_), 0);
        const int32_t tausche = 2 + runde % 5;
        for (int32_t t = 0; t < tausche; ++t) {
            const auto a = platz(zufall), b = platz(zufall);
            const int32_t ra = raenge_[static_cast<std::size_t>(a)];
            const int32_t rb = raenge_[static_cast<std::size_t>(b)];
            if (a != b && ra != rb)
                ziehen(a, rb, b, ra);
            for (const auto p : {static_cast<std::size_t>(a), static_cast<std::size_t>(b)})
                for (std::size_t d = 0; d < g_ && d < static_cast<std::size_t>(n_); ++d) {
                    offen[(p + d) % offen.size()] = 1;
                    offen[(p + offen.size() - d % offen.size()) % offen.size()] = 1;
                }
        }
        const double wert = gipfel(std::move(offen));
        if (wert > bester + 1e-9) {
            bester = wert;
            raenge = raenge_;
            zuletzt = runde;
        }
        if (wert > standWert - KletterSpielraum)
            standWert = wert;
        else
            zuruecknehmen();
    }
    merken_ = false;
    zuege_.clear();
    return bester;
}

} // namespace analyse
