#include "analyse/Codezahlsuche.h"

#include "analyse/Abstimmung.h"
#include "core/Alphabete.h"
#include "core/Zufallsgenerator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace analyse {

using borkan::ErweitertAlphabet;
using borkan::StandardAlphabet;
using borkan::ZeichenPosition;

// One bit per character of the 104: GCC's and Clang's 128-bit integer.
__extension__ typedef unsigned __int128 Maske128;

std::optional<Krippe> KrippeAnlegen(std::string_view geheimtext, std::string_view bekannt,
                                    std::string_view basis)
{
    if (!bekannt.empty() && bekannt.back() == '\n')
        bekannt.remove_suffix(1);
    if (bekannt.size() > geheimtext.size())
        return std::nullopt;
    Krippe k;
    for (std::size_t i = 0; i < bekannt.size() && k.klar.size() < 64; ++i) {
        const int32_t p = ZeichenPosition(basis, bekannt[i]);
        const int32_t g = ZeichenPosition(basis, geheimtext[i]);
        if ((p == 0) != (g == 0) || (p == 0 && bekannt[i] != geheimtext[i]))
            return std::nullopt;
        if (p > 0) {
            k.klar.push_back(static_cast<uint8_t>(p - 1));
            k.geheim.push_back(static_cast<uint8_t>(g - 1));
        }
    }
    return k;
}

int32_t KrippenSchluessellaenge(const Krippe& krippe, int32_t l)
{
    return std::clamp<int32_t>(static_cast<int32_t>(krippe.klar.size()) - 2, 0, l - 1);
}

bool KrippeUnverschluesselt(const Krippe& krippe)
{
    return krippe.klar == krippe.geheim;
}

bool KrippePasst(const uint8_t* position, int32_t l, const Krippe& krippe, int32_t hoechstens)
{
    const std::size_t k = krippe.klar.size();
    std::array<int32_t, 64> d{};
    for (std::size_t i = 0; i < k; ++i) { // no division: this runs once for every seed
        const int32_t differenz = position[krippe.geheim[i]] - position[krippe.klar[i]];
        d[i] = differenz < 0 ? differenz + l : differenz;
    }
    for (int32_t n = 1; n <= hoechstens; ++n) {
        const auto un = static_cast<std::size_t>(n);
        bool passt = true;
        for (std::size_t i = un; i < k && passt; ++i)
            passt = d[i] == d[i - un];
        if (!passt)
            continue;
        if (n < l) { // below L ranks never wrap: the nonzero shifts are exactly 1..m
            uint64_t gesehen = 0;
            int32_t groesste = 0, nichtNull = 0;
            for (std::size_t i = 0; i < un && passt; ++i) {
                if (d[i] == 0)
                    continue;
                const uint64_t bit = uint64_t(1) << (d[i] % 64);
                passt = d[i] <= 64 && !(gesehen & bit);
                gesehen |= bit;
                groesste = std::max(groesste, d[i]);
                ++nichtNull;
            }
            passt = passt && groesste == nichtNull;
        }
        if (passt)
            return true;
    }
    return false;
}

namespace {

// The crib pairs each base character takes part in, for the early reject below.
template <int L>
struct Paarliste {
    std::array<std::array<uint8_t, 2 * 64>, L> paar; // indices into the crib
    std::array<uint8_t, L> anzahl{};
    explicit Paarliste(const Krippe& k)
    {
        for (std::size_t i = 0; i < k.klar.size(); ++i) {
            paar[k.klar[i]][anzahl[k.klar[i]]++] = static_cast<uint8_t>(i);
            if (k.geheim[i] != k.klar[i])
                paar[k.geheim[i]][anzahl[k.geheim[i]]++] = static_cast<uint8_t>(i);
        }
    }
};

// Key lengths as bits 1 to 63, for ruling them out while a shuffle is still running.
struct Laengenmasken {
    std::array<uint64_t, 64> teiler{}; // the key lengths that divide a distance
    std::array<uint64_t, 128> ab{};    // the key lengths that can shift by d: d itself and up
    uint64_t alle = 0;
    explicit Laengenmasken(int32_t hoechstens)
    {
        for (int32_t n = 1; n <= hoechstens; ++n)
            alle |= uint64_t(1) << n;
        for (std::size_t a = 1; a < teiler.size(); ++a)
            for (int32_t n = 1; n <= hoechstens; ++n)
                if (a % static_cast<std::size_t>(n) == 0)
                    teiler[a] |= uint64_t(1) << n;
        for (std::size_t d = 0; d < ab.size(); ++d)
            for (int32_t n = std::max<int32_t>(1, static_cast<int32_t>(d)); n <= hoechstens; ++n)
                ab[d] |= uint64_t(1) << n;
    }
};

// Each seed's shuffle, as far as the crib needs it: every step is AlphabetMischen's draw;
// a draw onto a placed character is discarded, a free one takes the next position. Each
// crib pair whose two characters are placed rules key lengths out: a row shorter than L
// shifts by at most its length and by each nonzero amount at one place of the period, so
// two places with the same nonzero shift lie a multiple of the length apart and two with
// different shifts do not. Most seeds are out after a fraction of their shuffle.
template <int L>
void seedsPruefen(int64_t anfang, int64_t ende, const Krippe& krippe, int32_t hoechstens,
                  std::conditional_t<(L <= 64), uint64_t, Maske128> noetig,
                  const Paarliste<L>& paare, const Laengenmasken& masken,
                  std::vector<int32_t>& treffer, std::atomic<std::size_t>& gefunden)
{
    using Maske = decltype(noetig);
    std::array<uint8_t, L> position;
    std::array<int32_t, 64> d;
    std::array<uint8_t, 64> bekannt;
    for (int64_t seed = anfang; seed < ende; ++seed) {
        auto zustand = static_cast<uint32_t>(seed);
        Maske belegt = 0;
        uint32_t gesetzt = 0, anzahlBekannt = 0;
        uint64_t moeglich = masken.alle;
        while (moeglich && (belegt & noetig) != noetig) {
            zustand = borkan::NaechsterZustand(zustand);
            const uint32_t r = borkan::ZahlAusZustand(zustand, L);
            const Maske bit = Maske(1) << r;
            if (belegt & bit)
                continue;
            belegt |= bit;
            position[r] = static_cast<uint8_t>(gesetzt++);
            if (!(noetig & bit))
                continue;
            for (uint32_t j = 0; j < paare.anzahl[r] && moeglich; ++j) {
                const uint8_t i = paare.paar[r][j];
                const uint8_t p = krippe.klar[i], g = krippe.geheim[i];
                if (!(belegt & (Maske(1) << p)) || !(belegt & (Maske(1) << g)))
                    continue;
                int32_t di = position[g] - position[p];
                di = di < 0 ? di + L : di;
                d[i] = di;
                moeglich &= masken.ab[static_cast<std::size_t>(di)];
                for (uint32_t b = 0; b < anzahlBekannt; ++b) {
                    const uint8_t k = bekannt[b];
                    const uint64_t t =
                        masken.teiler[static_cast<std::size_t>(i > k ? i - k : k - i)];
                    if (d[k] != di)
                        moeglich &= ~t;
                    else if (di != 0)
                        moeglich &= t;
                }
                bekannt[anzahlBekannt++] = i;
            }
        }
        if (moeglich && KrippePasst(position.data(), L, krippe, hoechstens)) {
            treffer.push_back(static_cast<int32_t>(seed));
            if (++gefunden > KrippenTrefferHoechstens)
                return; // the crib does not decide: no point searching on
        }
    }
}

template <int L>
Suchergebnis suchen(const Krippe& krippe, int64_t von, int64_t bis, unsigned faeden,
                    const Rueckmeldung& rueckmeldung)
{
    using Maske = std::conditional_t<(L <= 64), uint64_t, Maske128>;
    Maske noetig = 0;
    for (std::size_t i = 0; i < krippe.klar.size(); ++i)
        noetig |= (Maske(1) << krippe.klar[i]) | (Maske(1) << krippe.geheim[i]);
    const int32_t hoechstens = KrippenSchluessellaenge(krippe, L);
    const Paarliste<L> paare(krippe);
    const Laengenmasken masken(hoechstens);

    std::atomic<int64_t> naechstes{von}, fertig{0};
    std::atomic<std::size_t> gefunden{0};
    std::atomic<bool> aufhoeren{false};
    std::mutex schutz;
    Suchergebnis ergebnis;
    auto arbeiten = [&] {
        std::vector<int32_t> eigene;
        for (int64_t anfang; !aufhoeren && (anfang = naechstes.fetch_add(SuchStueck)) < bis;) {
            const int64_t ende = std::min(bis, anfang + SuchStueck);
            seedsPruefen<L>(anfang, ende, krippe, hoechstens, noetig, paare, masken, eigene,
                            gefunden);
            if (gefunden > KrippenTrefferHoechstens)
                aufhoeren = true;
            fertig += ende - anfang;
        }
        const std::lock_guard<std::mutex> sperre(schutz);
        ergebnis.treffer.insert(ergebnis.treffer.end(), eigene.begin(), eigene.end());
    };
    std::vector<std::thread> arbeiter;
    for (unsigned t = 0; t < std::max(1u, faeden); ++t)
        arbeiter.emplace_back(arbeiten);
    // Watched often, so that a cancel ends the search at once; reported about five times a
    // second, and the last report of a whole search is the whole range.
    const auto gesamt = static_cast<double>(bis - von);
    auto gemeldet = std::chrono::steady_clock::now();
    while (fertig.load() < bis - von && !aufhoeren) {
        std::this_thread::sleep_for(std::chrono::milliseconds(SuchAbbruchMs));
        if (rueckmeldung.Abgebrochen()) {
            aufhoeren = true;
            ergebnis.abgebrochen = true;
        }
        if (std::chrono::steady_clock::now() - gemeldet
            >= std::chrono::milliseconds(SuchMeldungMs)) {
            gemeldet = std::chrono::steady_clock::now();
            rueckmeldung.Melden(static_cast<double>(fertig.load()) / gesamt);
        }
    }
    for (auto& a : arbeiter)
        a.join();
    ergebnis.zuViele = gefunden > KrippenTrefferHoechstens;
    if (!ergebnis.abgebrochen && !ergebnis.zuViele)
        rueckmeldung.Melden(1.0);
    std::sort(ergebnis.treffer.begin(), ergebnis.treffer.end());
    return ergebnis;
}

} // namespace

Suchergebnis CodezahlenSuchen(std::string_view basis, const Krippe& krippe, int64_t von,
                              int64_t bis, unsigned faeden, const Rueckmeldung& rueckmeldung)
{
    if (von >= bis)
        return {};
    if (basis == StandardAlphabet)
        return suchen<26>(krippe, von, bis, faeden, rueckmeldung);
    if (basis == ErweitertAlphabet)
        return suchen<104>(krippe, von, bis, faeden, rueckmeldung);
    throw std::invalid_argument("Codezahlsuche nur über den festen Alphabeten");
}

} // namespace analyse
