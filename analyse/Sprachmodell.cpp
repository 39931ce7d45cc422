#include "analyse/Sprachmodell.h"

#include "core/Alphabete.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace borkan {
namespace {

#include "analyse/DeutschStatistik.inc"

// Weight of the single-character estimate against a group's own counts: enough that a
// group seen a few times does not claim near certainty, little enough to keep the groups
// in charge.
constexpr double Glaettung = 2.0;

Sprachmodell bauen(std::string_view basis, int32_t gruppe, std::span<const uint32_t> einzel,
                   std::span<const uint32_t> gruppen)
{
    const auto l = static_cast<std::size_t>(basis.size());
    Sprachmodell m;
    m.basis = basis;
    m.gruppe = gruppe;
    double summe = 0;
    for (const uint32_t c : einzel)
        summe += c + 1.0;
    std::vector<double> p(l);
    m.einzel.resize(l);
    for (std::size_t x = 0; x < l; ++x) {
        p[x] = (einzel[x] + 1.0) / summe;
        m.einzel[x] = static_cast<float>(std::log(p[x]));
    }

    std::size_t groesse = 1;
    for (int32_t i = 0; i < gruppe; ++i)
        groesse *= l;
    std::vector<uint32_t> anzahl(groesse, 0);
    std::size_t index = 0;
    for (std::size_t i = 0; i + 1 < gruppen.size(); i += 2) {
        index += gruppen[i];
        anzahl[index] = gruppen[i + 1];
    }

    // P(last | prefix) = (count + G * P(last)) / (count of the prefix + G).
    m.bedingt.resize(groesse);
    double deutsch = 0, gezaehlt = 0, zufall = 0;
    for (std::size_t vorne = 0; vorne < groesse; vorne += l) {
        double praefix = 0;
        for (std::size_t x = 0; x < l; ++x)
            praefix += anzahl[vorne + x];
        for (std::size_t x = 0; x < l; ++x) {
            const double lp =
                std::log((anzahl[vorne + x] + Glaettung * p[x]) / (praefix + Glaettung));
            m.bedingt[vorne + x] = static_cast<float>(lp);
            deutsch += anzahl[vorne + x] * lp;
            gezaehlt += anzahl[vorne + x];
            zufall += lp;
        }
    }
    m.deutschProZeichen = deutsch / std::max(gezaehlt, 1.0);
    m.zufallProZeichen = zufall / static_cast<double>(groesse);
    return m;
}

} // namespace

const Sprachmodell& DeutschStandard()
{
    static const Sprachmodell m = bauen(StandardAlphabet, 4, StandardEinzel, StandardVierer);
    return m;
}

const Sprachmodell& DeutschErweitert()
{
    static const Sprachmodell m = bauen(ErweitertAlphabet, 3, ErweitertEinzel, ErweitertDreier);
    return m;
}

const Sprachmodell* SprachmodellFuer(std::string_view alphabet)
{
    for (const std::string_view basis : {StandardAlphabet, ErweitertAlphabet}) {
        if (alphabet.size() != basis.size())
            continue;
        std::string a(alphabet), b(basis);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a == b)
            return basis.size() == StandardAlphabet.size() ? &DeutschStandard()
                                                           : &DeutschErweitert();
    }
    return nullptr;
}

} // namespace borkan
