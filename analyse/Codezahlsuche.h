#pragma once
#include "analyse/Rueckmeldung.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Finding the code number of a shuffled alphabet from a known beginning of the plain text
// (a crib). Under the right alphabet the crib and the ciphertext differ by a key row:
// periodic, and within one period its nonzero shifts are the ranks 1..m. Under a wrong one
// the differences are chance, which a crib of a few words rules out for all but the right
// code number. Every seed costs one shuffle, so the shuffle is rewritten here for speed:
// the same generator steps and discards as AlphabetMischen, stopped as soon as every
// character of the crib has its place.
namespace analyse {

// The crib's alphabet characters and the ciphertext's at the same places, as positions
// (from 0) in the base alphabet.
struct Krippe {
    std::vector<uint8_t> klar, geheim;
};

// nullopt when the crib cannot be the beginning of the text under any alphabet: it is
// longer, or a character outside the alphabet differs. A final line break of the crib is
// no part of it. At most the first 64 alphabet characters are kept: they are plenty.
std::optional<Krippe> KrippeAnlegen(std::string_view geheimtext, std::string_view bekannt,
                                    std::string_view basis);

// The longest key length the crib can test under an alphabet of l characters: two
// characters fewer than it holds, so every key length tested repeats at least two shifts,
// and below l, where a row's nonzero shifts are the ranks themselves.
int32_t KrippenSchluessellaenge(const Krippe& krippe, int32_t l);

// The crib is the ciphertext's own beginning: every code number would pass.
bool KrippeUnverschluesselt(const Krippe& krippe);

// Whether the alphabet whose character at base position b stands at position[b] makes the
// crib the work of a key row of some length from 1 to hoechstens.
bool KrippePasst(const uint8_t* position, int32_t l, const Krippe& krippe, int32_t hoechstens);

struct Suchergebnis {
    std::vector<int32_t> treffer; // increasing
    bool zuViele = false;         // more than KrippenTrefferHoechstens: the search stopped
    bool abgebrochen = false;
};

// The seeds from `von` to `bis` - 1 whose shuffle of `basis` (26 or 104 characters) passes,
// searched on `faeden` threads. Progress is reported on the calling thread about five times
// a second, as the share of the seeds done.
Suchergebnis CodezahlenSuchen(std::string_view basis, const Krippe& krippe, int64_t von,
                              int64_t bis, unsigned faeden, const Rueckmeldung& rueckmeldung = {});

} // namespace analyse
