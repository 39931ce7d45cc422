#include "analyse/Zuordnung.h"

#include <limits>

namespace borkan {

std::vector<std::size_t> GuenstigsteZuordnung(const std::vector<double>& kosten, std::size_t n)
{
    // Rows and columns from 1; column 0 is the free row's place while a row is added.
    constexpr double Unendlich = std::numeric_limits<double>::infinity();
    std::vector<double> u(n + 1, 0), v(n + 1, 0);
    std::vector<std::size_t> zeileVon(n + 1, 0), weg(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        zeileVon[0] = i;
        std::size_t j0 = 0;
        std::vector<double> minimum(n + 1, Unendlich);
        std::vector<bool> benutzt(n + 1, false);
        do {
            benutzt[j0] = true;
            const std::size_t i0 = zeileVon[j0];
            double delta = Unendlich;
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= n; ++j) {
                if (benutzt[j])
                    continue;
                const double c = kosten[(i0 - 1) * n + (j - 1)] - u[i0] - v[j];
                if (c < minimum[j]) {
                    minimum[j] = c;
                    weg[j] = j0;
                }
                if (minimum[j] < delta) {
                    delta = minimum[j];
                    j1 = j;
                }
            }
            for (std::size_t j = 0; j <= n; ++j) {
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
    }
    std::vector<std::size_t> spalte(n, 0);
    for (std::size_t j = 1; j <= n; ++j)
        if (zeileVon[j] != 0)
            spalte[zeileVon[j] - 1] = j - 1;
    return spalte;
}

} // namespace borkan
