#include "core/Ersatzschluessel.h"

#include "core/Alphabete.h"

#include <cstring>
#include <unordered_map>

namespace borkan {
namespace {

// How many of the ranks 1 to m leave the remainder rest modulo l.
int64_t rangeMitRest(int64_t m, int64_t l, int64_t rest)
{
    if (rest == 0)
        return m / l;
    return m >= rest ? (m - rest) / l + 1 : 0;
}

// The ranks 1..m over the places of their remainders, in at most l runs (see the header).
class Rangsuche {
public:
    Rangsuche(const std::vector<std::vector<int64_t>>& stellen, int64_t n, int64_t m)
        : stellen_(stellen), m_(m), frei_(static_cast<std::size_t>(n), 1),
          platz_(static_cast<std::size_t>(m + 1), -1)
    {
        const int64_t schluessel = n + 2 * static_cast<int64_t>(sizeof(int64_t));
        speicherSchritte_ = SuchSpeicherHoechstens / schluessel;
    }

    // True when rank r onwards fit, the previous rank at place letzter, laeufe runs so far.
    bool suchen(int64_t r, int64_t letzter, int64_t laeufe)
    {
        if (r > m_)
            return true;
        if (++schritte_ > SuchSchritteHoechstens
            || static_cast<int64_t>(gescheitert_.size()) >= speicherSchritte_)
            return false;
        std::string zustand = zustandVon(r, letzter);
        const auto alt = gescheitert_.find(zustand);
        if (alt != gescheitert_.end() && alt->second <= laeufe)
            return false;

        const auto& kandidaten = stellen_[static_cast<std::size_t>(r % l())];
        // First continue the run to the right, then open a new one to the left.
        for (const bool weiter : {true, false}) {
            if (!weiter && laeufe >= l())
                break;
            for (const int64_t p : kandidaten) {
                if (!frei_[static_cast<std::size_t>(p)] || (p > letzter) != weiter)
                    continue;
                frei_[static_cast<std::size_t>(p)] = 0;
                platz_[static_cast<std::size_t>(r)] = p;
                if (suchen(r + 1, p, weiter ? laeufe : laeufe + 1))
                    return true;
                frei_[static_cast<std::size_t>(p)] = 1;
            }
        }
        auto& eintrag = gescheitert_[std::move(zustand)];
        if (eintrag == 0 || eintrag > laeufe)
            eintrag = laeufe;
        return false;
    }

    // The place of each rank, 1 to m, once suchen succeeded.
    const std::vector<int64_t>& plaetze() const { return platz_; }

private:
    int64_t l() const { return static_cast<int64_t>(stellen_.size()); }

    std::string zustandVon(int64_t r, int64_t letzter) const
    {
        std::string z(2 * sizeof(int64_t) + frei_.size(), '\0');
        std::memcpy(z.data(), &r, sizeof r);
        std::memcpy(z.data() + sizeof r, &letzter, sizeof letzter);
        std::memcpy(z.data() + 2 * sizeof r, frei_.data(), frei_.size());
        return z;
    }

    const std::vector<std::vector<int64_t>>& stellen_;
    int64_t m_;
    std::vector<char> frei_;
    std::vector<int64_t> platz_;
    std::unordered_map<std::string, int64_t> gescheitert_; // state -> fewest runs it failed with
    int64_t schritte_ = 0;
    int64_t speicherSchritte_ = 0;
};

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
    for (int64_t m = n; m >= 0; --m) {
        bool passt = rangeMitRest(m, l, 0) <= static_cast<int64_t>(stellen[0].size());
        for (int64_t rest = 1; rest < l && passt; ++rest)
            passt = rangeMitRest(m, l, rest)
                    == static_cast<int64_t>(stellen[static_cast<std::size_t>(rest)].size());
        if (!passt)
            continue;
        Rangsuche suche(stellen, n, m);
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

} // namespace borkan
