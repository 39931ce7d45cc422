#pragma once
#include "analyse/Analyse.h"
#include "analyse/Rueckmeldung.h"

#include <cstdint>
#include <string>
#include <string_view>

// How strong a key word is on a text, found out by trying: the text encrypted with it, then
// attacked by the analysis as someone who has only the code text would, and the answer held
// against the text.
namespace analyse {

// A key is found when the analysis reports one whose equivalent key word decrypts at least
// this share of the alphabet characters right: a few places that differ leave the text
// readable. The benchmark counts a case solved by the same rule.
inline constexpr double RichtigAbAnteil = 0.98;

struct Schluesselpruefung {
    bool gefunden = false;       // reported, and it decrypts the text right
    bool schluesselwort = false; // the row the analysis reports has a key word
    double sekunden = 0;         // the analysis' time, the encryption not counted
    int32_t laenge = 0;          // the key word's characters, as long as its number row
    double richtig = 0;          // the share of alphabet characters the reported key gets right
    Analyseergebnis analyse;
};

// `alphabet`: as for SchluesselAnalysieren. An empty key word or a text without alphabet
// characters is the caller's to refuse; the analysis then says why it found nothing.
Schluesselpruefung SchluesselwortPruefen(std::string_view klartext, std::string_view schluesselwort,
                                         std::string_view alphabet,
                                         const Rueckmeldung& rueckmeldung = {});

// `text` encrypted (borkan::Verschluesseln) or decrypted with `wort` under `alphabet`.
std::string MitSchluesselwort(std::string text, std::string_view alphabet, std::string_view wort,
                              int32_t richtung);

// The share of `klar`'s alphabet characters that `versuch` holds at the same places; 0 for
// a text without any.
double AnteilRichtig(std::string_view alphabet, std::string_view klar, std::string_view versuch);

} // namespace analyse
