#pragma once
#include "analyse/Textsicht.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the window draws beside German for a row: how often each character occurs among the
// text's alphabet characters once decrypted with it, over all key places or one place's
// column, in the order of the unshuffled alphabet, where a reader finds a letter.
namespace analyse {

struct Zeichenverteilung {
    std::string zeichen;         // the base alphabet the shuffled one is a permutation of
    std::vector<double> text;    // each one's share among the decrypted characters counted
    std::vector<double> deutsch; // and German's, as the analysis reads the text (Lesart)
    int64_t anzahl = 0;          // characters counted
};

// `spalten`: SpaltenHaeufigkeiten over `alphabet`; `stelle` the key place from 0, or -1 for
// all places together. The shares are 0 where nothing is counted.
Zeichenverteilung Verteilung(const std::vector<std::vector<int32_t>>& spalten,
                             std::string_view alphabet, Lesart lesart, int32_t stelle);

} // namespace analyse
