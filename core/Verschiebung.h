#pragma once
#include "core/Befehlssatz.h"
#include "core/VerschiebungSimd.h"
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
    // With the vector instructions GewaehlterBefehlssatz() names.
    void Verschieben(char* anfang, char* ende);

    // The same with the given level, which the processor must have; the alphabets that
    // level's tables cannot hold go by the scalar run. For comparing the levels.
    void Verschieben(char* anfang, char* ende, Befehlssatz stufe);

    // Whether the byte is in the alphabet: one that is not stays where it is and uses no
    // entry, so that a caller may leave it out and put it back.
    bool Verschiebt(char c) const { return position_[static_cast<unsigned char>(c)] != 0; }

private:
    void skalarVerschieben(char* anfang, char* ende);

    std::array<uint16_t, 256> position_{}; // 0: not in the alphabet
    std::array<char, 2 * 256> zeichen_{}; // positions 1 to 2L - 1: the alphabet twice, so no modulo
    // Entry k + 1 times the direction, reduced to 0..L-1, for k from 0 on: the row repeated
    // up to a period of at least 64 entries and 64 beyond it, so that a vector block of up
    // to 64 characters reads its entries in one piece.
    std::vector<uint8_t> schritt_;
    std::size_t periode_ = 0; // a multiple of the row's length n; 0 for a row without entries
    std::size_t k_ = 0;       // the next entry, 0 to periode_ - 1; modulo n the key index
    simd::Tabellen tabellen_;
};

std::vector<std::string> TextVerschieben(const std::vector<std::string>& zeilen,
                                         std::string_view alphabet, int32_t alphabetLaenge,
                                         const Zahlenfolge& zahlenfolge, int32_t richtung);

} // namespace borkan
