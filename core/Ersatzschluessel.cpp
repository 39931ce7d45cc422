#include "core/Ersatzschluessel.h"

#include "core/Alphabete.h"

#include <algorithm>
#include <deque>

namespace borkan {
namespace {

// How many of the ranks 1 to m leave the remainder rest modulo l.
int64_t rangeMitRest(int64_t m, int64_t l, int64_t rest)
{
    if (rest == 0)
        return m / l;
    return m >= rest ? (m - rest) / l + 1 : 0;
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

// The ranks 1..m go to the places in increasing order; equal key characters take
// consecutive ranks left to right, so a run of ranks whose places increase can share one
// character, and the word needs one character per run. Within each remainder the places
// are interchangeable; each rank takes the leftmost free place of its remainder to the
// right of the previous rank's place, which keeps the run going as long as it can and
// leaves the places further right for the ranks to come. A real key word's row never
// needs more runs than the alphabet has characters.
std::optional<std::string> Ersatzschluesselwort(const std::vector<int32_t>& verschiebungen,
                                                std::string_view alphabet)
{
    const auto l = static_cast<int64_t>(alphabet.size());
    const auto n = static_cast<int64_t>(verschiebungen.size());
    if (l < 1 || n < 1)
        return std::nullopt;
    std::vector<std::deque<int64_t>> frei(static_cast<std::size_t>(l)); // places, ascending
    for (int64_t j = 0; j < n; ++j) {
        const int32_t s = verschiebungen[static_cast<std::size_t>(j)];
        if (s < 0 || s >= l)
            return std::nullopt;
        frei[static_cast<std::size_t>(s)].push_back(j);
    }

    // The most ranks the row can hold; the places left over with shift 0 stay outside.
    int64_t m = -1;
    for (int64_t kandidat = n; kandidat >= 0 && m < 0; --kandidat) {
        bool passt = rangeMitRest(kandidat, l, 0) <= static_cast<int64_t>(frei[0].size());
        for (int64_t rest = 1; rest < l && passt; ++rest)
            passt = rangeMitRest(kandidat, l, rest)
                    == static_cast<int64_t>(frei[static_cast<std::size_t>(rest)].size());
        if (passt)
            m = kandidat;
    }
    if (m < 0)
        return std::nullopt;

    std::string wort(static_cast<std::size_t>(n), ZeichenAusserhalb(alphabet));
    int64_t lauf = 0, letzter = n; // no run yet: the first rank opens one
    for (int64_t r = 1; r <= m; ++r) {
        auto& stellen = frei[static_cast<std::size_t>(r % l)];
        auto weiter = std::upper_bound(stellen.begin(), stellen.end(), letzter);
        if (weiter == stellen.end()) {
            weiter = stellen.begin();
            if (++lauf > l)
                return std::nullopt;
        }
        letzter = *weiter;
        wort[static_cast<std::size_t>(letzter)] = alphabet[static_cast<std::size_t>(lauf - 1)];
        stellen.erase(weiter);
    }
    return wort;
}

} // namespace borkan
