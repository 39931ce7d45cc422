#include "analyse/Zuordnung.h"

#include <algorithm>
#include <limits>

namespace analyse {

void SchrittweiseZuordnen(
    const std::vector<double>& kosten, std::size_t zeilen, std::size_t spalten,
    const std::function<void(std::size_t, double, const std::vector<std::size_t>&)>& schritt)
{
    // Rows and columns from 1; column 0 is the joining row's place while it finds a path.
    constexpr double Unendlich = std::numeric_limits<double>::infinity();
    std::vector<double> u(zeilen + 1, 0), v(spalten + 1, 0), minimum(spalten + 1);
    std::vector<std::size_t> zeileVon(spalten + 1, 0), weg(spalten + 1, 0), spalteVon;
    std::vector<char> benutzt(spalten + 1);
    for (std::size_t i = 1; i <= zeilen; ++i) {
        zeileVon[0] = i;
        std::size_t j0 = 0;
        std::fill(minimum.begin(), minimum.end(), Unendlich);
        std::fill(benutzt.begin(), benutzt.end(), 0);
        do {
            benutzt[j0] = 1;
            const std::size_t i0 = zeileVon[j0];
            const double* zeile = kosten.data() + (i0 - 1) * spalten;
            double delta = Unendlich;
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= spalten; ++j) {
                if (benutzt[j])
                    continue;
                const double c = zeile[j - 1] - u[i0] - v[j];
                if (c < minimum[j]) {
                    minimum[j] = c;
                    weg[j] = j0;
                }
                if (minimum[j] < delta) {
                    delta = minimum[j];
                    j1 = j;
                }
            }
            for (std::size_t j = 0; j <= spalten; ++j) {
                if (benutzt[j]) {
                    u[zeileVon[j]] += delta;
                    v[j] -= delta;
                } else {
                    minimum[j] -= delta;
                }
            }
            j0 = j1;
        } while (zeileVon[j0] != 0);
        do { // flip the augmenting path
            const std::size_t j1 = weg[j0];
            zeileVon[j0] = zeileVon[j1];
            j0 = j1;
        } while (j0 != 0);

        spalteVon.assign(i, 0);
        double summe = 0;
        for (std::size_t j = 1; j <= spalten; ++j)
            if (zeileVon[j] != 0) {
                spalteVon[zeileVon[j] - 1] = j - 1;
                summe += kosten[(zeileVon[j] - 1) * spalten + (j - 1)];
            }
        schritt(i, summe, spalteVon);
    }
}

void SchrittweiseVerteilen(
    const std::vector<double>& wert, std::size_t n, std::size_t l,
    const std::function<void(std::size_t, double, const std::vector<uint32_t>&)>& schritt)
{
    constexpr double Unendlich = std::numeric_limits<double>::infinity();
    std::vector<uint32_t> schiebung(n, 0);
    double summe = 0;
    for (std::size_t p = 0; p < n; ++p)
        summe += wert[p * l];
    schritt(0, summe, schiebung);
    // kante[a * l + b]: what a place at a loses by moving to b, the least over the places at
    // a, and which place that is.
    std::vector<double> kante(l * l), abstand(l);
    std::vector<std::size_t> platz(l * l), vorher(l);
    std::vector<char> inSchlange(l);
    std::vector<std::size_t> schlange;
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t ziel = k % l;
        if (ziel == 0) { // a place at 0 takes the rank: nothing moves
            schritt(k, summe, schiebung);
            continue;
        }
        std::fill(kante.begin(), kante.end(), Unendlich);
        for (std::size_t p = 0; p < n; ++p) {
            const std::size_t a = schiebung[p];
            const double* w = wert.data() + p * l;
            for (std::size_t b = 0; b < l; ++b)
                if (b != a && w[a] - w[b] < kante[a * l + b]) {
                    kante[a * l + b] = w[a] - w[b];
                    platz[a * l + b] = p;
                }
        }
        // Shortest paths from shift 0 (queue-based Bellman-Ford: costs may be negative, but
        // an assignment that is best for its counts leaves no negative cycle).
        std::fill(abstand.begin(), abstand.end(), Unendlich);
        std::fill(inSchlange.begin(), inSchlange.end(), 0);
        abstand[0] = 0;
        schlange.assign(1, 0);
        inSchlange[0] = 1;
        // Rounding could close a cycle of a tiny negative length: the queue is bounded.
        for (std::size_t kopf = 0; kopf < schlange.size() && kopf < 8 * l * l; ++kopf) {
            const std::size_t a = schlange[kopf];
            inSchlange[a] = 0;
            for (std::size_t b = 0; b < l; ++b) {
                const double d = abstand[a] + kante[a * l + b];
                if (d < abstand[b] - 1e-12) {
                    abstand[b] = d;
                    vorher[b] = a;
                    if (!inSchlange[b]) {
                        inSchlange[b] = 1;
                        schlange.push_back(b);
                    }
                }
            }
        }
        // Along the path back from the target, each place moves on one shift.
        std::vector<std::pair<std::size_t, std::size_t>> zuege;
        for (std::size_t b = ziel; b != 0; b = vorher[b])
            zuege.emplace_back(platz[vorher[b] * l + b], b);
        for (const auto& [p, b] : zuege)
            schiebung[p] = static_cast<uint32_t>(b);
        summe -= abstand[ziel];
        schritt(k, summe, schiebung);
    }
}

} // namespace analyse
