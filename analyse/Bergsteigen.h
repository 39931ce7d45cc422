#pragma once
#include "analyse/Textsicht.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// Hill climbing over the number rows of one key length: a row is the ranks 1 to m on m of
// the n places and 0 on the others, and every move keeps it one (two places exchange
// their ranks; a 0 takes rank m + 1; rank m becomes 0). A row is scored by the n-gram
// model over the text it decrypts (Lesart Grossbuchstaben and Erweitert).
namespace analyse {

class Bergsteiger {
public:
    Bergsteiger(const Textsicht& text, int32_t laenge);

    // Climbs from `raenge` (n entries) to a row no move improves, then tries `runden`
    // times to escape it by a few random exchanges; leaves the best row found in `raenge`
    // and returns its score.
    double Klettern(std::vector<int32_t>& raenge, std::mt19937& zufall, int32_t runden);

    double Bewerten(const std::vector<int32_t>& raenge);

    // For the row last scored: what the score would be expected to be, and its variance, were
    // each character drawn from the model after the ones before it.
    std::pair<double, double> Erwartung() const;

private:
    void setzen(const std::vector<int32_t>& raenge);
    // Climbs to a row no move improves; `offen`: the places whose moves may improve it.
    double gipfel(std::vector<char> offen);
    // What giving place a rank rangA and place b rank rangB (b = -1: a alone) adds.
    double gewinn(int32_t a, int32_t rangA, int32_t b, int32_t rangB);
    // Makes that move, noted for zuruecknehmen while `merken_`.
    void ziehen(int32_t a, int32_t rangA, int32_t b, int32_t rangB);
    void zuruecknehmen();
    // What giving place p alone the shift s adds; kept until a place near p changes.
    double einzelGewinn(int32_t p, int32_t s);
    // Whether places a and b share a group of characters.
    bool benachbart(int32_t a, int32_t b) const;
    void entschluesseln(int32_t p, int32_t s);
    double gruppenSumme(int32_t p) const;
    void sammeln(int32_t p);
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
    int32_t n_;
    int32_t l_;
    std::size_t ll_, g_;
    const float* tabelle_;
    std::vector<uint8_t> klar_; // model indices of the decrypted text
    std::vector<float> wert_;   // score of the group ending at each character
    double summe_ = 0;
    std::vector<int32_t> raenge_; // the row the text is decrypted with now
    // Per place, the ends of the groups that hold its characters: gruppen_ from beginn_[p].
    std::vector<uint32_t> gruppen_, beginn_;
    // Marks for the groups of a move of two places, which may share some.
    std::vector<uint32_t> marke_;
    uint32_t stempel_ = 0;
    std::vector<uint32_t> enden_;
    // einzelGewinn's values, n * L, each valid while its stamp is its place's.
    std::vector<double> gewinn_;
    std::vector<uint32_t> gewinnStand_, platzStand_;
    uint32_t stand_ = 0;
    // The moves since the last peak kept, to go back to it.
    struct Zug {
        int32_t a, rangA, b, rangB;
    };
    std::vector<Zug> zuege_;
    bool merken_ = false;
};

} // namespace analyse
