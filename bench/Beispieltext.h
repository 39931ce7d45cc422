#pragma once
#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// `bytes` of German-looking Windows-1252 text, the same for every benchmark that asks:
// words of mixed case, umlauts, digits and signs, lines of about 60 characters, each
// ended by `zeilenende`. Under the standard alphabet only the capitals shift, so whether
// a byte takes part is hard to predict; under the extended one nearly every byte does.
inline std::string beispieltext(std::size_t bytes, std::string_view zeilenende)
{
    // clang-format off
    const char* const woerter[] = {
        "Der", "Schl\xFCssel", "liegt", "unter", "der", "Matte.", "Treffpunkt", "12:30",
        "Uhr!", "BORKAN", "verschl\xFCsselt", "Texte", "mit", "einem", "Wort,", "\xC4pfel",
        "und", "Stra\xDF" "e", "(\xA7 7)", "kostet", "5\x80", "ALLE", "Zeilen", "\"gut\""};
    // clang-format on
    std::mt19937 zufall(1);
    std::uniform_int_distribution<std::size_t> wahl(0, std::size(woerter) - 1);
    std::string t;
    t.reserve(bytes + 64);
    std::size_t zeilenanfang = 0;
    while (t.size() < bytes) {
        t += woerter[wahl(zufall)];
        if (t.size() - zeilenanfang > 60) {
            t += zeilenende;
            zeilenanfang = t.size();
        } else {
            t += ' ';
        }
    }
    t.resize(bytes);
    return t;
}
