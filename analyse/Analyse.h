#pragma once
#include "analyse/Rueckmeldung.h"
#include "analyse/Textsicht.h"
#include "analyse/Zuversicht.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Ciphertext-only analysis: the key row of a text encrypted under a known alphabet with an
// unknown key word. A row's nonzero entries are the ranks 1 to m, each once, which leaves
// far fewer rows to try than arbitrary shifts would. For each key length the ranks are
// assigned to the places by scores that each place earns alone (the Hungarian method, for
// every m at once): single characters, or under Lesart Gemischt each capital in its context,
// where that is the whole model and the assignment the exact best row. Over the n-gram
// models the best lengths' rows are then improved by hill climbing on groups of characters.
// The length whose best row explains the text best, after paying for the rows it allows,
// wins; a calibrated confidence says how likely it decrypts the text right.
namespace analyse {

// One key length tried.
struct Laengenwert {
    int32_t laenge = 0;
    std::vector<int32_t> verschiebungen; // the best row found: each place's shift, 0 to L - 1
    int32_t imAlphabet = 0;              // m, the row's places with a rank
    // How well the row explains the text: its score (ln P of the text it decrypts) over the
    // score expected of chance, less ln of the number of rows this length and m allow (nats).
    double wert = 0;
    bool geklettert = false; // improved by the climb (else the assignment's row)
};

enum class Befund {
    Gefunden,       // zuversicht >= Zuversichtsschwelle
    Unsicher,       // a best row, but not one to rely on: no key is reported
    ZuWenigZeichen, // fewer than MindestzeichenAnalyse alphabet characters
    KeinZeichen,    // no alphabet character at all
    Abgebrochen,
};

struct Analyseergebnis {
    Befund befund = Befund::KeinZeichen;
    std::string meldung; // German, for every Befund but Gefunden
    Lesart lesart = Lesart::Grossbuchstaben;
    int64_t zeichen = 0;                 // alphabet characters in the text
    int64_t analysiert = 0;              // the first this many of them were analysed
    int32_t laengster = 0;               // key lengths from 1 to this were tried
    std::vector<Laengenwert> laengen;    // every length scored, by increasing length
    int32_t laenge = 0;                  // the chosen length
    std::vector<int32_t> verschiebungen; // its row (shifts 0 to L - 1); empty without one
    int32_t imAlphabet = 0;              // m, its places with a rank
    double zuversicht = 0;        // the calibrated probability that the row decrypts the text right
    Zuversichtsmerkmale merkmale; // what it was computed from
};

// The longest key length tried for a text of `zeichen` analysed alphabet characters.
int32_t LaengsterSchluessel(int64_t zeichen);

// `alphabet` must be a permutation of StandardAlphabet or ErweitertAlphabet (throws
// std::invalid_argument otherwise).
Analyseergebnis SchluesselAnalysieren(std::string_view text, std::string_view alphabet,
                                      const Rueckmeldung& rueckmeldung = {});

// The text decrypted with a row of shifts (as Analyseergebnis gives it), characters outside
// the alphabet unchanged.
std::string Entschluesseln(std::string_view text, std::string_view alphabet,
                           const std::vector<int32_t>& verschiebungen);

// For each key place, how often each alphabet position occurs among its characters once
// decrypted with the row: verschiebungen.size() rows of L counts, over the first
// HoechstzeichenAnalyse alphabet characters.
std::vector<std::vector<int32_t>> SpaltenHaeufigkeiten(std::string_view text,
                                                       std::string_view alphabet,
                                                       const std::vector<int32_t>& verschiebungen);

} // namespace analyse
