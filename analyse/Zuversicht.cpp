#include "analyse/Zuversicht.h"

#include "analyse/Abstimmung.h"

#include <algorithm>
#include <cmath>

namespace analyse {

double ZuversichtAus(Lesart lesart, const Zuversichtsmerkmale& m)
{
    const auto& g = ZuversichtsGewichte[static_cast<int>(lesart)];
    const double z =
        g[0] + g[1] * m.guete + g[2] * m.abweichung + g[3] * std::log1p(std::max(m.vorsprung, 0.0))
        + g[4] * m.zeichenJeStelle
        + g[5] * std::clamp(m.vorsprungJeZeichen, 0.0, ZuversichtVorsprungJeZeichenHoechstens);
    return 1.0 / (1.0 + std::exp(-z));
}

} // namespace analyse
