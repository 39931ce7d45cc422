#pragma once
#include "core/Zahlenfolge.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The shift run: each alphabet character of the text moves by the next entry of the row.
namespace borkan {

inline constexpr int32_t Verschluesseln = +1;
inline constexpr int32_t Entschluesseln = -1;

// One run over a text. The key index carries on over every call, so feeding the lines
// one at a time gives the same result as one call over all of them.
class Verschiebelauf {
public:
    // Throws Bereichsfehler when alphabetLaenge exceeds the alphabet or is below 1.
    Verschiebelauf(std::string_view alphabet, int32_t alphabetLaenge,
                   const Zahlenfolge& zahlenfolge, int32_t richtung);

    std::string Zeile(std::string_view eingabe);

    // Shifts in place. Characters outside the alphabet, line breaks among them, pass
    // unchanged and use no entry, so a whole multi-line text can go through at once.
    void Verschieben(char* anfang, char* ende);

private:
    std::array<uint16_t, 256> position_{}; // 0: not in the alphabet
    std::array<char, 2 * 256> zeichen_{};  // positions 1 to 2L - 1: the alphabet twice, so no modulo
    std::vector<uint16_t> schritt_;        // entry k + 1 times the direction, reduced to 0..L-1
    std::size_t k_ = 0;                    // entries used so far in this pass through the row
};

std::vector<std::string> TextVerschieben(const std::vector<std::string>& zeilen,
                                         std::string_view alphabet, int32_t alphabetLaenge,
                                         const Zahlenfolge& zahlenfolge, int32_t richtung);

} // namespace borkan
