#pragma once
#include "analyse/Textsicht.h"

// The confidence: the probability that the chosen row decrypts the text right (at least
// 98 % of its alphabet characters), from what the analysis measured, by a logistic model
// fitted over hidden cases (tools/zuversicht_eichen.py, bench/README.md).
namespace analyse {

struct Zuversichtsmerkmale {
    // The chosen row's score over chance, as a share of what German decrypted right scores
    // over chance: about 1 for German, about 0 for chance.
    double guete = 0;
    // How far the chosen row's score lies from what German in these contexts would be
    // expected to score, per character (nats), and in standard deviations.
    double abweichung = 0;
    double abweichungZ = 0;
    // How far the chosen length's value leads the best other length's (nats), and the same
    // per analysed character (taken up to ZuversichtVorsprungJeZeichenHoechstens).
    double vorsprung = 0;
    double vorsprungJeZeichen = 0;
    // ln of the analysed characters per key place.
    double zeichenJeStelle = 0;
};

double ZuversichtAus(Lesart lesart, const Zuversichtsmerkmale& merkmale);

} // namespace analyse
