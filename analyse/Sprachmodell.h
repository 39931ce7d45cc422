#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// German as the analysis scores a trial decryption: how likely each character is after
// the few before it. Built from the counts in DeutschStatistik.inc (tools/deutsch_statistik.py).
namespace borkan {

struct Sprachmodell {
    std::string_view basis;       // the alphabet whose positions (from 0) index the tables
    int32_t gruppe = 0;           // characters per group: the last one given the ones before it
    std::vector<float> einzel;    // ln P(x), one per character
    std::vector<float> bedingt;   // ln P(last | the others), index: positions in base L
    double deutschProZeichen = 0; // mean of ln P per character over the counted German
    double zufallProZeichen = 0;  // the same over characters drawn uniformly
};

// Four-letter groups over the 26 capitals; groups of three over the 104 characters.
const Sprachmodell& DeutschStandard();
const Sprachmodell& DeutschErweitert();

// The model for a permutation of StandardAlphabet or ErweitertAlphabet; nullptr for any
// other alphabet.
const Sprachmodell* SprachmodellFuer(std::string_view alphabet);

} // namespace borkan
