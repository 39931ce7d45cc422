#pragma once
#include "analyse/Sprachmodell.h"

#include <cstdint>
#include <random>
#include <vector>

// Hill climbing over the number rows of one key length: a row is the ranks 1 to m on m of
// the n places and 0 on the others, and every move keeps it one (two places exchange
// their ranks; a 0 takes rank m + 1; rank m becomes 0). A row is scored by the language
// model over the text it decrypts.
namespace borkan {

// What the model reads: the text's letters in order, with those the cipher leaves alone
// (small letters under the 26 capitals) as they stand, for they tell what the capitals
// around them must be.
struct Lesefolge {
    std::vector<uint8_t> fest;    // the model's index of each letter; alphabet places: any
    std::vector<uint32_t> stelle; // the place in `fest` of each alphabet character
};

// Every alphabet character alone, nothing fixed.
Lesefolge NurAlphabet(std::size_t zeichen);

class Bergsteiger {
public:
    // text: the positions (from 0) of the text's alphabet characters in the alphabet;
    // modell: for each alphabet position, the model's index of that character.
    Bergsteiger(const std::vector<uint8_t>& text, const Lesefolge& lesefolge,
                const std::vector<uint8_t>& modellIndex, const Sprachmodell& modell,
                int32_t laenge);

    // Climbs from `raenge` (n entries) to a row no move improves, then tries `runden`
    // times to escape it by a few random exchanges; leaves the best row found in `raenge`
    // and returns its score.
    double Klettern(std::vector<int32_t>& raenge, std::mt19937& zufall, int32_t runden);

    double Bewerten(const std::vector<int32_t>& raenge);

private:
    void setzen(const std::vector<int32_t>& raenge);
    double gipfel(std::vector<int32_t>& raenge);
    // Gives places a and b (b may be -1) new ranks if the score rises; true when it did.
    bool versuchen(std::vector<int32_t>& raenge, int32_t a, int32_t rangA, int32_t b,
                   int32_t rangB);
    // The score of the group of characters that ends at `ende`; inline, for the climb
    // spends most of its time here.
    float gruppeBei(std::size_t ende) const
    {
        if (ende + 1 < g_)
            return 0;
        const uint8_t* k = klar_.data() + (ende + 1 - g_);
        std::size_t index = k[0];
        for (std::size_t i = 1; i < g_; ++i)
            index = index * ll_ + k[i];
        return tabelle_[index];
    }

    const std::vector<uint8_t>& text_;
    const Lesefolge& lese_;
    const std::vector<uint8_t>& modellIndex_;
    const Sprachmodell& modell_;
    int32_t n_;
    int32_t l_;
    std::size_t ll_, g_;
    const float* tabelle_;
    std::vector<uint8_t> klar_;   // model indices of the decrypted text
    std::vector<float> wert_;     // score of the group ending at each character
    std::vector<uint32_t> marke_; // which groups the current move touches
    uint32_t stempel_ = 0;
    std::vector<std::size_t> enden_;
    double summe_ = 0;
};

} // namespace borkan
