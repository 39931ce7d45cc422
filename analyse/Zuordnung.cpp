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

} // namespace analyse
