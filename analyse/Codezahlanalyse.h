#pragma once
#include "analyse/Analyse.h"
#include "analyse/Rueckmeldung.h"
#include "core/Alphabete.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text encrypted under a shuffled alphabet with an unknown key word, and a known beginning
// of its plain text: the code number whose shuffle fits the beginning (analyse/Codezahlsuche),
// then the key under that alphabet. Several code numbers that fit are told apart by their
// analyses; what keeps the search from deciding is said before it runs, where it can be.
namespace analyse {

struct Codezahlfund {
    bool gefunden = false; // a code number fits; else `meldung` says why not
    bool abgebrochen = false;
    std::string meldung;           // German, when nothing was found
    int32_t codezahl = 0;          // the best of those that fit
    borkan::Alphabet alphabet;     // its shuffle of the base
    Analyseergebnis analyse;       // of the text under it
    std::vector<int32_t> passende; // every code number that fits, increasing
    int32_t krippenLaenge = 0;     // the longest key length the known beginning tests
};

// The share of CodezahlFinden's progress that the search takes; the analyses of the code
// numbers that fit take the rest.
inline constexpr double SuchanteilAmFortschritt = 0.9;

// The share of the code numbers searched at CodezahlFinden's progress `fortschritt`.
inline constexpr double GesuchterAnteil(double fortschritt)
{
    return fortschritt >= SuchanteilAmFortschritt ? 1.0
           : fortschritt <= 0                     ? 0.0
                                                  : fortschritt / SuchanteilAmFortschritt;
}

// `basis`: StandardAlphabet or ErweitertAlphabet. Code numbers from `von` to `bis`, both
// included, on `faeden` threads. Progress: the search up to SuchanteilAmFortschritt, then
// the analyses.
Codezahlfund CodezahlFinden(std::string_view geheimtext, std::string_view bekannt,
                            std::string_view basis, int64_t von, int64_t bis, unsigned faeden,
                            const Rueckmeldung& rueckmeldung = {});

} // namespace analyse
