#include "analyse/Verteilung.h"

#include "analyse/Sprachmodell.h"

#include <stdexcept>

namespace analyse {

Zeichenverteilung Verteilung(const std::vector<std::vector<int32_t>>& spalten,
                             std::string_view alphabet, Lesart lesart, int32_t stelle)
{
    const Sprachmodell* modell = SprachmodellFuer(alphabet);
    if (!modell)
        throw std::invalid_argument("Alphabet ohne Sprachmodell");
    Zeichenverteilung v;
    v.zeichen = std::string(modell->basis);
    v.deutsch = DeutscheAnteile(modell->basis, lesart == Lesart::Gemischt);
    v.text.assign(v.zeichen.size(), 0);
    const std::array<int16_t, 256> inBasis = Positionen(modell->basis);
    for (std::size_t p = 0; p < spalten.size(); ++p) {
        if (stelle >= 0 && p != static_cast<std::size_t>(stelle))
            continue;
        for (std::size_t x = 0; x < spalten[p].size() && x < alphabet.size(); ++x) {
            v.text[static_cast<std::size_t>(inBasis[static_cast<unsigned char>(alphabet[x])])] +=
                spalten[p][x];
            v.anzahl += spalten[p][x];
        }
    }
    for (double& a : v.text)
        a /= static_cast<double>(std::max<int64_t>(v.anzahl, 1));
    return v;
}

} // namespace analyse
