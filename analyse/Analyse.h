#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Ciphertext-only analysis: the key row of a text encrypted under a known alphabet with an
// unknown key word. The row's nonzero entries are the ranks 1 to m, each once, which
// leaves far fewer rows to try than arbitrary shifts would: for each key length the ranks
// are first assigned to the places by single-character statistics (the Hungarian method),
// then improved by hill climbing on groups of characters; the key length whose best row
// explains the text best, after paying for the rows that length allows, wins.
namespace borkan {

// Fewer alphabet characters than this carry too little to tell German from chance.
inline constexpr int64_t MindestzeichenAnalyse = 20;

// Only the text's first this many alphabet characters are analysed: the key runs on from
// the text's start, and this is far more than any key length tried needs, while a climb
// over a whole large file would take minutes.
inline constexpr int64_t HoechstzeichenAnalyse = 20000;

struct Analyseergebnis {
    std::vector<int32_t> verschiebungen; // per key place: its row entry modulo L
    double zuversicht = 0;               // 0 (looks like chance) to 1 (reads like German)
    int64_t zeichen = 0;                 // alphabet characters in the text
};

// The longest key length tried for a text of `zeichen` alphabet characters.
int32_t LaengsterSchluessel(int64_t zeichen);

// `alphabet` must be a permutation of StandardAlphabet or ErweitertAlphabet. Throws
// std::invalid_argument for another alphabet; a text of fewer than MindestzeichenAnalyse
// alphabet characters gives an empty result with `zeichen` set.
Analyseergebnis SchluesselAnalysieren(std::string_view text, std::string_view alphabet);

// The alphabet characters of a text as positions from 0.
std::vector<uint8_t> AlphabetPositionen(std::string_view text, std::string_view alphabet);

// How many there are.
int64_t AlphabetZeichen(std::string_view text, std::string_view alphabet);

} // namespace borkan
