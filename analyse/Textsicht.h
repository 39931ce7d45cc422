#pragma once
#include "analyse/Sprachmodell.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The ciphertext as the analysis reads it: its alphabet characters, the model that scores a
// trial decryption of them, and what that model needs of the characters around them.
namespace analyse {

// How the text is read, decided from the text itself.
enum class Lesart {
    Grossbuchstaben, // the 26 capitals, the text written in capitals: n-grams of capitals
    Gemischt,        // the 26 capitals in a text as people write it: each capital in context
    Erweitert,       // the 104 characters: n-grams of the whole text
};

// What the n-gram model reads: the text's letters in order, with those the cipher leaves
// alone (small letters under the 26 capitals) as they stand, for they tell what the capitals
// around them must be.
struct Lesefolge {
    std::vector<uint8_t> fest;    // the model's index of each letter; alphabet places: any
    std::vector<uint32_t> stelle; // the place in `fest` of each alphabet character
};

struct Textsicht {
    Lesart lesart = Lesart::Grossbuchstaben;
    int32_t l = 0;              // the alphabet's length
    std::vector<uint8_t> folge; // the analysed alphabet characters, positions from 0
    int64_t zeichen = 0;        // the alphabet characters of the whole text given
    const Sprachmodell* modell = nullptr;
    std::vector<uint8_t> modellIndex; // per alphabet position, the model's index of it
    Lesefolge lesefolge;              // Grossbuchstaben and Erweitert

    // The score of shifting analysed character i back by each s from 0 to l - 1: ln P of the
    // character that gives, alone (Grossbuchstaben, Erweitert) or in its context (Gemischt).
    const float* Verschiebungswerte(std::size_t i) const
    {
        return lesart == Lesart::Gemischt ? werte_.data() + i * static_cast<std::size_t>(l)
                                          : werte_.data() + folge[i] * static_cast<std::size_t>(l);
    }

    // What the whole score of the analysed characters is expected to be for German decrypted
    // right, and for characters drawn at random (nats). Under Gemischt also what it would be,
    // and its variance, were each capital drawn from the model in its context.
    double deutschErwartet = 0;
    double zufallErwartet = 0;
    double kontextErwartet = 0, kontextVarianz = 0;

    std::vector<float> werte_; // Gemischt: per character, else per alphabet position
};

// `alphabet` must be a permutation of StandardAlphabet or ErweitertAlphabet (throws
// std::invalid_argument otherwise). Reads at most the first `hoechstens` alphabet
// characters; `zeichen` counts all of them.
Textsicht TextLesen(std::string_view text, std::string_view alphabet, int64_t hoechstens);

// Each byte's position from 0 in the alphabet, the first occurrence; -1 outside it.
std::array<int16_t, 256> Positionen(std::string_view alphabet);

} // namespace analyse
