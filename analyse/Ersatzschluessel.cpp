#include "analyse/Ersatzschluessel.h"

#include "analyse/Abstimmung.h"
#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace analyse {
namespace {

using borkan::ZeichenPosition;

// How many of the ranks 1 to m leave the remainder rest modulo l.
int64_t rangeMitRest(int64_t m, int64_t l, int64_t rest)
{
    if (rest == 0)
        return m / l;
    return m >= rest ? (m - rest) / l + 1 : 0;
}

// The failed states, by hash: open addressing in a table that doubles while it may.
class Gescheitert {
public:
    // The fewest runs the state failed with; -1 for a state not seen.
    int64_t Finden(uint64_t h) const
    {
        if (eintraege_.empty())
            return -1;
        for (std::size_t i = h & maske_;; i = (i + 1) & maske_) {
            if (eintraege_[i].hash == h && eintraege_[i].laeufe > 0)
                return eintraege_[i].laeufe - 1;
            if (eintraege_[i].laeufe == 0)
                return -1;
        }
    }

    // False once the table would outgrow SuchSpeicherHoechstens.
    bool Merken(uint64_t h, int64_t laeufe)
    {
        if (4 * (belegt_ + 1) > 3 * eintraege_.size() && !wachsen())
            return false;
        std::size_t i = h & maske_;
        while (eintraege_[i].laeufe > 0 && eintraege_[i].hash != h)
            i = (i + 1) & maske_;
        if (eintraege_[i].laeufe == 0) {
            ++belegt_;
            eintraege_[i] = {h, laeufe + 1};
        } else if (laeufe + 1 < eintraege_[i].laeufe) {
            eintraege_[i].laeufe = laeufe + 1;
        }
        return true;
    }

private:
    struct Eintrag {
        uint64_t hash = 0;
        int64_t laeufe = 0; // runs + 1; 0: free
    };

    bool wachsen()
    {
        const std::size_t neu = eintraege_.empty() ? 1 << 12 : 2 * eintraege_.size();
        if (neu * sizeof(Eintrag) > static_cast<std::size_t>(SuchSpeicherHoechstens))
            return false;
        std::vector<Eintrag> alt(neu);
        alt.swap(eintraege_);
        maske_ = neu - 1;
        belegt_ = 0;
        for (const Eintrag& e : alt)
            if (e.laeufe > 0)
                Merken(e.hash, e.laeufe - 1);
        return true;
    }

    std::vector<Eintrag> eintraege_;
    std::size_t maske_ = 0, belegt_ = 0;
};

// The ranks 1..m over the places of their remainders, in at most l runs (see the header).
class Rangsuche {
public:
    Rangsuche(const std::vector<std::vector<int64_t>>& stellen, int64_t n, int64_t m,
              int64_t& schritte)
        : stellen_(stellen), m_(m), frei_(static_cast<std::size_t>(n), 1),
          platz_(static_cast<std::size_t>(m + 1), -1), schritte_(schritte)
    {
        std::mt19937_64 zufall(0x5eed);
        for (auto* tabelle : {&hashFrei_, &hashLetzter_})
            for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i)
                tabelle->push_back(zufall());
        for (std::size_t i = 0; i <= static_cast<std::size_t>(m + 1); ++i)
            hashRang_.push_back(zufall());
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p)
            zustand_ ^= hashFrei_[p];
    }

    // True when rank r onwards fit, the previous rank at place letzter, laeufe runs so far.
    bool suchen(int64_t r, int64_t letzter, int64_t laeufe)
    {
        if (r > m_)
            return true;
        if (++schritte_ > SuchSchritteHoechstens || voll_)
            return false;
        const uint64_t zustand = zustand_ ^ hashRang_[static_cast<std::size_t>(r)]
                                 ^ hashLetzter_[static_cast<std::size_t>(letzter)];
        const int64_t alt = gescheitert_.Finden(zustand);
        if (alt >= 0 && alt <= laeufe)
            return false;

        const auto& kandidaten = stellen_[static_cast<std::size_t>(r % l())];
        // First continue the run to the right, then open a new one to the left.
        for (const bool weiter : {true, false}) {
            if (!weiter && laeufe >= l())
                break;
            for (const int64_t p : kandidaten) {
                const auto up = static_cast<std::size_t>(p);
                if (!frei_[up] || (p > letzter) != weiter)
                    continue;
                frei_[up] = 0;
                zustand_ ^= hashFrei_[up];
                platz_[static_cast<std::size_t>(r)] = p;
                if (suchen(r + 1, p, weiter ? laeufe : laeufe + 1))
                    return true;
                frei_[up] = 1;
                zustand_ ^= hashFrei_[up];
            }
        }
        voll_ = voll_ || !gescheitert_.Merken(zustand, laeufe);
        return false;
    }

    // The place of each rank, 1 to m, once suchen succeeded.
    const std::vector<int64_t>& plaetze() const { return platz_; }

private:
    int64_t l() const { return static_cast<int64_t>(stellen_.size()); }

    const std::vector<std::vector<int64_t>>& stellen_;
    int64_t m_;
    std::vector<char> frei_;
    std::vector<int64_t> platz_;
    std::vector<uint64_t> hashFrei_, hashLetzter_, hashRang_;
    uint64_t zustand_ = 0; // the hash of the free places
    Gescheitert gescheitert_;
    bool voll_ = false;
    int64_t& schritte_; // shared by every m of one row
};

// The places, scanned left to right, as runs in progress ("lanes"), each waiting for the
// remainder that continues it: a place takes a lane waiting for its remainder, else opens
// one. A place with remainder 0 is taken while ranks that are multiples of L are still to
// be placed and a lane waits or too few zeros would remain. Whatever lanes come of it, the
// run of remainders starting at r and ending before e makes an edge r -> e over the
// remainders, and for every remainder x the lanes starting at x less those ending there
// are [x = 1] - [x = m + 1] (the ranks 1..m hold one more x than x - 1 exactly then):
// the runs chain into one word precisely when their edges are connected (an Euler trail
// from 1). Two lanes waiting for the same remainder at once may swap their futures; that
// keeps every count and joins their two components (a circuit less one edge is still a
// trail), so the scan joins components wherever it can. The word is ranked back before
// it is returned; Rangsuche is for what this scan does not chain.
enum class Nullen { WennEineSpurWartet, Frueheste, Spaeteste };

std::optional<std::string> spurenWort(const std::vector<int32_t>& s, std::string_view alphabet,
                                      int64_t m, Nullen regel, bool aelteste)
{
    const auto l = static_cast<int64_t>(alphabet.size());
    const auto n = static_cast<int64_t>(s.size());
    int64_t nullenNoetig = m / l;
    int64_t nullenUebrig = std::count(s.begin(), s.end(), 0);
    std::vector<std::vector<int64_t>> wartet(static_cast<std::size_t>(l));
    std::vector<int64_t> anfang;            // per lane: the remainder of its first place
    std::vector<std::vector<int64_t>> spur; // per lane: its places, ascending
    struct Treffen {
        int64_t stelle, a, b;
    }; // lanes a and b wait alike after that place
    std::vector<Treffen> treffen;
    for (int64_t j = 0; j < n; ++j) {
        const int64_t x = s[static_cast<std::size_t>(j)];
        if (x == 0) {
            --nullenUebrig;
            const bool genug = nullenUebrig >= nullenNoetig;
            if (nullenNoetig == 0 || (regel == Nullen::Spaeteste && genug)
                || (regel == Nullen::WennEineSpurWartet && wartet[0].empty() && genug))
                continue;
            --nullenNoetig;
        }
        auto& hier = wartet[static_cast<std::size_t>(x)];
        int64_t t;
        if (!hier.empty()) {
            const auto wahl = aelteste ? hier.begin() : hier.end() - 1;
            t = *wahl;
            hier.erase(wahl);
        } else {
            t = static_cast<int64_t>(anfang.size());
            anfang.push_back(x);
            spur.emplace_back();
        }
        spur[static_cast<std::size_t>(t)].push_back(j);
        auto& dort = wartet[static_cast<std::size_t>((x + 1) % l)];
        for (const int64_t u : dort)
            treffen.push_back({j, t, u});
        dort.push_back(t);
    }
    const auto spuren = static_cast<int64_t>(anfang.size());
    if (nullenNoetig > 0 || spuren > l)
        return std::nullopt;
    std::vector<int64_t> ende(static_cast<std::size_t>(spuren));
    for (int64_t t = 0; t < spuren; ++t)
        ende[static_cast<std::size_t>(t)] =
            (anfang[static_cast<std::size_t>(t)]
             + static_cast<int64_t>(spur[static_cast<std::size_t>(t)].size()))
            % l;

    std::vector<int64_t> oben(static_cast<std::size_t>(l));
    std::iota(oben.begin(), oben.end(), 0);
    const auto wurzel = [&](int64_t a) {
        while (oben[static_cast<std::size_t>(a)] != a)
            a = oben[static_cast<std::size_t>(a)] =
                oben[static_cast<std::size_t>(oben[static_cast<std::size_t>(a)])];
        return a;
    };
    for (int64_t t = 0; t < spuren; ++t)
        oben[static_cast<std::size_t>(wurzel(anfang[static_cast<std::size_t>(t)]))] =
            wurzel(ende[static_cast<std::size_t>(t)]);

    // Run r follows lane teile[r][k].first after place teile[r][k].second.
    std::vector<int64_t> besitzer(static_cast<std::size_t>(spuren));
    std::iota(besitzer.begin(), besitzer.end(), 0);
    std::vector<std::vector<std::pair<int64_t, int64_t>>> teile(static_cast<std::size_t>(spuren));
    for (int64_t r = 0; r < spuren; ++r)
        teile[static_cast<std::size_t>(r)].push_back({r, -1});
    for (const Treffen& t : treffen) {
        const int64_t x = besitzer[static_cast<std::size_t>(t.a)];
        const int64_t y = besitzer[static_cast<std::size_t>(t.b)];
        const int64_t wx = wurzel(anfang[static_cast<std::size_t>(x)]);
        const int64_t wy = wurzel(anfang[static_cast<std::size_t>(y)]);
        if (wx == wy)
            continue;
        oben[static_cast<std::size_t>(wx)] = wy;
        besitzer[static_cast<std::size_t>(t.a)] = y;
        besitzer[static_cast<std::size_t>(t.b)] = x;
        teile[static_cast<std::size_t>(x)].push_back({t.b, t.stelle});
        teile[static_cast<std::size_t>(y)].push_back({t.a, t.stelle});
    }

    // The runs' edges in an Euler trail from remainder 1.
    std::vector<std::vector<int64_t>> ausgehend(static_cast<std::size_t>(l));
    std::vector<int64_t> laufEnde(static_cast<std::size_t>(spuren));
    for (int64_t r = 0; r < spuren; ++r) {
        ausgehend[static_cast<std::size_t>(anfang[static_cast<std::size_t>(r)])].push_back(r);
        laufEnde[static_cast<std::size_t>(r)] =
            ende[static_cast<std::size_t>(teile[static_cast<std::size_t>(r)].back().first)];
    }
    std::vector<std::pair<int64_t, int64_t>> stapel{{1 % l, -1}}; // remainder, run into it
    std::vector<int64_t> reihenfolge;
    while (!stapel.empty()) {
        auto& raus = ausgehend[static_cast<std::size_t>(stapel.back().first)];
        if (raus.empty()) {
            if (stapel.back().second >= 0)
                reihenfolge.push_back(stapel.back().second);
            stapel.pop_back();
        } else {
            const int64_t r = raus.back();
            raus.pop_back();
            stapel.push_back({laufEnde[static_cast<std::size_t>(r)], r});
        }
    }
    if (static_cast<int64_t>(reihenfolge.size()) != spuren)
        return std::nullopt;
    std::reverse(reihenfolge.begin(), reihenfolge.end());

    std::string wort(static_cast<std::size_t>(n), ZeichenAusserhalb(alphabet));
    for (std::size_t k = 0; k < reihenfolge.size(); ++k) {
        const auto& lauf = teile[static_cast<std::size_t>(reihenfolge[k])];
        for (std::size_t i = 0; i < lauf.size(); ++i) {
            const int64_t bis = i + 1 < lauf.size() ? lauf[i + 1].second : n;
            for (const int64_t p : spur[static_cast<std::size_t>(lauf[i].first)])
                if (p > lauf[i].second && p <= bis)
                    wort[static_cast<std::size_t>(p)] = alphabet[k];
        }
    }
    return wort;
}

// The word has the row modulo L at every place.
bool hatReihe(const std::string& wort, const std::vector<int32_t>& s, std::string_view alphabet)
{
    const auto l = static_cast<int32_t>(alphabet.size());
    const borkan::Zahlenfolge folge = borkan::ZahlenfolgeBilden(wort, alphabet, l);
    for (std::size_t j = 0; j < s.size(); ++j)
        if (folge[j + 1] % l != s[j])
            return false;
    return true;
}

} // namespace

char ZeichenAusserhalb(std::string_view alphabet)
{
    if (ZeichenPosition(alphabet, '-') == 0)
        return '-';
    for (const char c : {'\xB0', '\xA4', '\xB7', '\xA6', '\xAC', '\xB1', '\xD7', '\xF7'})
        if (ZeichenPosition(alphabet, c) == 0)
            return c;
    for (int c = 0xA1; c <= 0xFF; ++c)
        if (ZeichenPosition(alphabet, static_cast<char>(c)) == 0)
            return static_cast<char>(c);
    return '\t'; // only an alphabet of nearly every byte gets here; the tab is never ranked
}

std::optional<std::string> Ersatzschluesselwort(const std::vector<int32_t>& verschiebungen,
                                                std::string_view alphabet)
{
    const auto l = static_cast<int64_t>(alphabet.size());
    const auto n = static_cast<int64_t>(verschiebungen.size());
    if (l < 1 || n < 1)
        return std::nullopt;
    std::vector<std::vector<int64_t>> stellen(static_cast<std::size_t>(l)); // ascending
    for (int64_t j = 0; j < n; ++j) {
        const int32_t s = verschiebungen[static_cast<std::size_t>(j)];
        if (s < 0 || s >= l)
            return std::nullopt;
        stellen[static_cast<std::size_t>(s)].push_back(j);
    }

    // Every m the counts of the remainders allow, largest first.
    int64_t schritte = 0;
    for (int64_t m = n; m >= 0; --m) {
        bool passt = rangeMitRest(m, l, 0) <= static_cast<int64_t>(stellen[0].size());
        for (int64_t rest = 1; rest < l && passt; ++rest)
            passt = rangeMitRest(m, l, rest)
                    == static_cast<int64_t>(stellen[static_cast<std::size_t>(rest)].size());
        if (!passt)
            continue;
        for (const Nullen regel :
             {Nullen::WennEineSpurWartet, Nullen::Frueheste, Nullen::Spaeteste})
            for (const bool aelteste : {false, true})
                if (auto wort = spurenWort(verschiebungen, alphabet, m, regel, aelteste);
                    wort && hatReihe(*wort, verschiebungen, alphabet))
                    return wort;
        Rangsuche suche(stellen, n, m, schritte);
        if (!suche.suchen(1, n, 0))
            continue;
        std::string wort(static_cast<std::size_t>(n), ZeichenAusserhalb(alphabet));
        int64_t lauf = 0;
        for (int64_t r = 1, letzter = n; r <= m; ++r) {
            const int64_t p = suche.plaetze()[static_cast<std::size_t>(r)];
            lauf += r == 1 || p < letzter;
            wort[static_cast<std::size_t>(p)] = alphabet[static_cast<std::size_t>(lauf - 1)];
            letzter = p;
        }
        return wort;
    }
    return std::nullopt;
}

} // namespace analyse
