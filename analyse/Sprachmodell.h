#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// German as the analysis scores a trial decryption. Built from the counts in
// DeutschStatistik.inc (tools/deutsch_statistik.py), never from the text they came from.
namespace analyse {

// How likely each character is after the few before it, over the letters as the cipher
// sees them: the 26 capitals of upper-cased German with the word boundaries between them
// (the cipher leaves spaces and signs where they stand), or the 104 characters of the
// extended alphabet.
struct Sprachmodell {
    std::string_view basis;       // the alphabet whose positions (from 0) index the tables
    int32_t gruppe = 0;           // characters per group: the last one given the ones before it
    int32_t symbole = 0;          // the tables' base: the alphabet, and the boundary if it has one
    std::vector<float> einzel;    // ln P(x), one per character of the alphabet
    std::vector<float> bedingt;   // ln P(last | the others), index: symbols in base `symbole`
    double deutschProZeichen = 0; // mean of ln P per character over the counted German
    double zufallProZeichen = 0;  // the same over characters drawn uniformly
};

// The symbol of a word boundary under the 26 capitals: any run of characters that are no
// letter, and the text's start.
inline constexpr uint8_t Wortgrenze = 26;

// Groups of four over the 26 capitals and the boundary; groups of three over the 104
// characters.
const Sprachmodell& DeutschStandard();
const Sprachmodell& DeutschErweitert();

// The model for a permutation of StandardAlphabet or ErweitertAlphabet; nullptr for any
// other alphabet.
const Sprachmodell* SprachmodellFuer(std::string_view alphabet);

// The capitals of German as people write it. Under the 26 capitals only they shift in such
// a text, and they are mostly word starts: S, D and B lead, not E and N as among all letters.
// What tells a capital is its context, which the cipher leaves alone: what stands before its
// word (a sentence end, another word, a letter) and the small letters that follow it. So a
// capital is scored by itself, P(capital | context), and a row's score is a sum over the key
// places, each place's capitals alone: the best row of a length is an assignment problem.
//
// The context, read from Windows-1252 bytes exactly as tools/deutsch_statistik.py reads the
// corpus: `vorne` is a small letter or a capital right before it, else what the nearest
// character before it is once spaces, quotes, brackets and dashes are passed (a sentence
// end . ! ? : … or the text's start, or anything else); `hinten` is up to Tiefe symbols after
// it: a small letter (a-z, ä, ö, ü, ß), else a capital or anything else, which ends it.
// Unseen contexts back off to shorter ones (additive smoothing towards the shorter one).
class Kontextmodell {
public:
    static constexpr int32_t Tiefe = 5;

    // ln P of each capital A to Z standing at `stelle` of the text, in its context there.
    void Bewerten(std::string_view text, std::size_t stelle, float* ergebnis) const;

    double deutschProZeichen = 0; // mean ln P of the capital counted, over the counted German

private:
    friend const Kontextmodell& DeutschGemischt();
    std::vector<uint32_t> schluessel_; // ascending; a context's key as the script makes it
    std::vector<float> werte_;         // 26 per key
};

const Kontextmodell& DeutschGemischt();

// For the window: how often each character of `basis` occurs in the counted German, as
// shares; the capitals of text as written under the 26 capitals when `grossImText`.
std::vector<double> DeutscheAnteile(std::string_view basis, bool grossImText);

} // namespace analyse
