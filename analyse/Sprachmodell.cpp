#include "analyse/Sprachmodell.h"

#include "analyse/Abstimmung.h"
#include "core/Alphabete.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace analyse {
namespace {

#include "analyse/DeutschStatistik.inc"

using borkan::ErweitertAlphabet;
using borkan::StandardAlphabet;

Sprachmodell bauen(std::string_view basis, int32_t gruppe, int32_t symbole,
                   std::span<const uint32_t> einzel, std::span<const uint32_t> gruppen)
{
    const auto l = static_cast<std::size_t>(symbole);
    Sprachmodell m;
    m.basis = basis;
    m.gruppe = gruppe;
    m.symbole = symbole;
    // The estimate a group's counts are smoothed towards: each character's share, and the
    // boundary's share as the last of a group, which the single counts leave out.
    std::size_t groesse = 1;
    for (int32_t i = 0; i < gruppe; ++i)
        groesse *= l;
    std::vector<uint32_t> anzahl(groesse, 0);
    std::size_t index = 0;
    double grenzen = 0, alle = 0;
    for (std::size_t i = 0; i + 1 < gruppen.size(); i += 2) {
        index += gruppen[i];
        anzahl[index] = gruppen[i + 1];
        alle += gruppen[i + 1];
        grenzen += index % l >= basis.size() ? gruppen[i + 1] : 0;
    }
    const double grenzanteil = l > basis.size() ? (grenzen + 1) / (alle + 1) : 0;
    double summe = 0;
    for (const uint32_t c : einzel)
        summe += c + 1.0;
    std::vector<double> p(l, grenzanteil);
    m.einzel.resize(basis.size());
    for (std::size_t x = 0; x < basis.size(); ++x) {
        p[x] = (einzel[x] + 1.0) / summe;
        m.einzel[x] = static_cast<float>(std::log(p[x]));
        p[x] *= 1 - grenzanteil;
    }

    // P(last | prefix) = (count + G * P(last)) / (count of the prefix + G).
    m.bedingt.resize(groesse);
    double deutsch = 0, gezaehlt = 0, zufall = 0;
    for (std::size_t vorne = 0; vorne < groesse; vorne += l) {
        double praefix = 0;
        for (std::size_t x = 0; x < l; ++x)
            praefix += anzahl[vorne + x];
        for (std::size_t x = 0; x < l; ++x) {
            const double lp = std::log((anzahl[vorne + x] + NgrammGlaettung * p[x])
                                       / (praefix + NgrammGlaettung));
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
    static const Sprachmodell m =
        bauen(StandardAlphabet, 4, Wortgrenze + 1, StandardEinzel, StandardVierer);
    return m;
}

const Sprachmodell& DeutschErweitert()
{
    static const Sprachmodell m =
        bauen(ErweitertAlphabet, 3, static_cast<int32_t>(ErweitertAlphabet.size()), ErweitertEinzel,
              ErweitertDreier);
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

namespace {

// The symbols of a context, as tools/deutsch_statistik.py numbers them.
constexpr uint32_t GrossFolgt = 30, Ende = 31;
enum Vorne : uint32_t { Satzanfang, Wortanfang, NachKlein, NachGross };

// 0-25 a-z, 26-29 ä ö ü ß; -1 for anything else.
int32_t kleinSymbol(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    switch (c) {
    case 0xE4: return 26;
    case 0xF6: return 27;
    case 0xFC: return 28;
    case 0xDF: return 29;
    default: return -1;
    }
}

bool gross(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC;
}

// Spaces, line breaks, quotes („ “ ” ‚ ‘ ’ « »), brackets and dashes (- – —).
bool uebergangen(unsigned char c)
{
    constexpr std::string_view Zeichen = " \t\n\r\"'()[]-\x84\x93\x94\x82\x91\x92\xAB\xBB\x96\x97";
    return Zeichen.find(static_cast<char>(c)) != std::string_view::npos;
}

bool satzende(unsigned char c)
{
    return c == '.' || c == '!' || c == '?' || c == ':' || c == 0x85; // … as well
}

uint32_t vorneVon(std::string_view text, std::size_t stelle)
{
    if (stelle > 0) {
        const auto davor = static_cast<unsigned char>(text[stelle - 1]);
        if (kleinSymbol(davor) >= 0)
            return NachKlein;
        if (gross(davor))
            return NachGross;
    }
    std::size_t j = stelle;
    while (j > 0 && uebergangen(static_cast<unsigned char>(text[j - 1])))
        --j;
    return j == 0 || satzende(static_cast<unsigned char>(text[j - 1])) ? Satzanfang : Wortanfang;
}

// The key of a context of `tiefe` symbols: the level in bits 27-29, before in 25-26, the
// symbols from bit 20 down, five bits each.
uint32_t schluesselVon(uint32_t vorne, const uint32_t* symbole, int32_t tiefe)
{
    uint32_t s = static_cast<uint32_t>(tiefe) << 27 | vorne << 25;
    for (int32_t k = 0; k < tiefe; ++k)
        s |= symbole[k] << (20 - 5 * k);
    return s;
}

} // namespace

void Kontextmodell::Bewerten(std::string_view text, std::size_t stelle, float* ergebnis) const
{
    const uint32_t vorne = vorneVon(text, stelle);
    std::array<uint32_t, Tiefe> symbole{};
    int32_t tiefe = 0;
    for (std::size_t j = stelle + 1; tiefe < Tiefe; ++j) {
        const auto c = j < text.size() ? static_cast<unsigned char>(text[j]) : ' ';
        const int32_t k = kleinSymbol(c);
        symbole[static_cast<std::size_t>(tiefe++)] = k >= 0     ? static_cast<uint32_t>(k)
                                                     : gross(c) ? GrossFolgt
                                                                : Ende;
        if (k < 0)
            break;
    }
    // The longest context counted; the shorter ones are in its values already.
    for (; tiefe >= 0; --tiefe) {
        const uint32_t s = schluesselVon(vorne, symbole.data(), tiefe);
        const auto it = std::lower_bound(schluessel_.begin(), schluessel_.end(), s);
        if (it != schluessel_.end() && *it == s) {
            const float* w =
                werte_.data() + 26 * static_cast<std::size_t>(it - schluessel_.begin());
            std::copy(w, w + 26, ergebnis);
            return;
        }
    }
    std::fill(ergebnis, ergebnis + 26, static_cast<float>(-std::log(26.0))); // not reached
}

const Kontextmodell& DeutschGemischt()
{
    static const Kontextmodell m = [] {
        Kontextmodell k;
        std::vector<std::array<uint32_t, 26>> anzahl;
        for (std::size_t i = 0, s = 0; i + 1 < std::size(GemischtKontexte);) {
            s += GemischtKontexte[i];
            const uint32_t paare = GemischtKontexte[i + 1];
            i += 2;
            k.schluessel_.push_back(static_cast<uint32_t>(s));
            anzahl.emplace_back();
            anzahl.back().fill(0);
            for (uint32_t p = 0; p < paare; ++p, i += 2)
                anzahl.back()[GemischtKontexte[i]] = GemischtKontexte[i + 1];
        }
        // Keys ascend with the level, so a context's shorter one is done before it.
        k.werte_.resize(26 * k.schluessel_.size());
        double deutsch = 0, gezaehlt = 0;
        for (std::size_t c = 0; c < k.schluessel_.size(); ++c) {
            const uint32_t s = k.schluessel_[c];
            const uint32_t tiefe = s >> 27;
            double summe = 0;
            for (const uint32_t a : anzahl[c])
                summe += a;
            std::array<double, 26> kuerzer;
            if (tiefe == 0) {
                kuerzer.fill(1.0 / 26);
            } else {
                // The shorter context: one symbol fewer, its bits cleared.
                const uint32_t symbole = s & ((1u << 25) - 1);
                const uint32_t behalten = symbole & ~((1u << (20 - 5 * (tiefe - 1) + 5)) - 1);
                const uint32_t t = (tiefe - 1) << 27 | (s & (3u << 25)) | behalten;
                const auto it = std::lower_bound(k.schluessel_.begin(), k.schluessel_.end(), t);
                const float* w =
                    k.werte_.data() + 26 * static_cast<std::size_t>(it - k.schluessel_.begin());
                for (std::size_t x = 0; x < 26; ++x)
                    kuerzer[x] = std::exp(static_cast<double>(w[x]));
            }
            const double g = tiefe == 0 ? 26.0 : KontextGlaettung;
            // The capitals counted here are scored here, not deeper, when the context is
            // as deep as it goes or ends with a symbol that stops it.
            const bool tiefste = tiefe == Kontextmodell::Tiefe
                                 || (tiefe > 0 && (s >> (20 - 5 * (tiefe - 1)) & 31) >= GrossFolgt);
            for (std::size_t x = 0; x < 26; ++x) {
                const double lp = std::log((anzahl[c][x] + g * kuerzer[x]) / (summe + g));
                k.werte_[26 * c + x] = static_cast<float>(lp);
                if (tiefste) {
                    deutsch += anzahl[c][x] * lp;
                    gezaehlt += anzahl[c][x];
                }
            }
        }
        k.deutschProZeichen = deutsch / std::max(gezaehlt, 1.0);
        return k;
    }();
    return m;
}

std::vector<double> DeutscheAnteile(std::string_view basis, bool grossImText)
{
    std::vector<double> anteil(basis.size(), 0);
    if (grossImText) {
        // The contexts of no symbol, one for each `vorne`, hold every capital once.
        for (std::size_t i = 0, s = 0; i + 1 < std::size(GemischtKontexte);) {
            s += GemischtKontexte[i];
            const uint32_t paare = GemischtKontexte[i + 1];
            for (uint32_t p = 0; p < paare; ++p)
                if (s >> 27 == 0)
                    anteil[GemischtKontexte[i + 2 + 2 * p]] += GemischtKontexte[i + 3 + 2 * p];
            i += 2 + 2 * paare;
        }
    } else {
        const std::span<const uint32_t> einzel = basis.size() == StandardAlphabet.size()
                                                     ? std::span<const uint32_t>(StandardEinzel)
                                                     : std::span<const uint32_t>(ErweitertEinzel);
        for (std::size_t x = 0; x < anteil.size() && x < einzel.size(); ++x)
            anteil[x] = einzel[x];
    }
    double summe = 0;
    for (const double a : anteil)
        summe += a;
    for (double& a : anteil)
        a /= std::max(summe, 1.0);
    return anteil;
}

} // namespace analyse
