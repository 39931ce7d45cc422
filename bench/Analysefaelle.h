#pragma once
#include "../tests/core/RandomText.h"
#include "../tests/hilfen/Prosa.h"

#include "analyse/Analyse.h"
#include "analyse/Ersatzschluessel.h"
#include "analyse/Schluesselpruefung.h"
#include "core/Alphabete.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The cases of analyse_bench: a piece of German prose the statistics never saw, encrypted
// with a key word, and whether what came back decrypts it.

// How the text of a case is written, and under which alphabet.
enum class Spalte { Grossbuchstaben, Gemischt, Erweitert };

inline std::string_view alphabetVon(Spalte s)
{
    return s == Spalte::Erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
}

inline const char* nameVon(Spalte s)
{
    switch (s) {
    case Spalte::Grossbuchstaben: return "Standard, capitals only";
    case Spalte::Gemischt: return "Standard, mixed case (counted in capitals)";
    case Spalte::Erweitert: return "Erweitert";
    }
    return "";
}

// Every *.txt of a folder, by name, as Windows-1252 with LF, paragraphs apart.
inline std::string korpusLesen(const std::string& ordner)
{
    std::vector<std::filesystem::path> dateien;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
        if (e.path().extension() == ".txt")
            dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    std::string text;
    for (const auto& d : dateien)
        text += prosaLesen(d.string()) + "\n\n";
    if (text.empty())
        throw std::runtime_error("no *.txt in " + ordner);
    return text;
}

// A key word as people type one: a few words of the prose as they stand, with spaces,
// 12 to 35 characters. Under the 26 capitals only its capitals rank.
inline std::string getipptesWort(std::mt19937& zufall, const std::string& prosa)
{
    std::uniform_int_distribution<std::size_t> start(0, prosa.size() - 1);
    while (true) {
        std::size_t i = start(zufall);
        while (i < prosa.size() && prosa[i] != ' ')
            ++i;
        std::string wort;
        for (++i; i < prosa.size() && wort.size() < 35; ++i) {
            const auto c = static_cast<unsigned char>(prosa[i]);
            const bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
            if (buchstabe)
                wort += static_cast<char>(c);
            else if (c == ' ' || c == '\n') {
                if (wort.size() >= 12)
                    return wort;
                if (!wort.empty() && wort.back() != ' ')
                    wort += ' ';
            } else if (c != '-' && c != '\'') {
                break; // a sign ends a phrase
            }
        }
    }
}

inline std::string zufallswort(std::mt19937& zufall, std::string_view alphabet, int laenge)
{
    std::uniform_int_distribution<std::size_t> wahl(0, alphabet.size() - 1);
    std::string wort;
    for (int i = 0; i < laenge; ++i)
        wort += alphabet[wahl(zufall)];
    return wort;
}

struct Fall {
    std::string klar, geheim, wort;
};

// Laenge 0: a typed key word.
inline Fall fallBauen(Spalte spalte, const std::string& prosa, int laenge, int64_t zeichen,
                      unsigned saat)
{
    std::mt19937 zufall(saat);
    const std::string_view alphabet = alphabetVon(spalte);
    Fall f;
    f.klar = textStueck(zufall, prosa, alphabet, zeichen);
    f.wort = laenge > 0 ? zufallswort(zufall, alphabet, laenge) : getipptesWort(zufall, prosa);
    f.geheim = analyse::MitSchluesselwort(f.klar, alphabet, f.wort, borkan::Verschluesseln);
    return f;
}

// At least 98 % of the alphabet characters right, as the window's check counts a key found.
inline bool richtigEntschluesselt(std::string_view alphabet, const std::string& klar,
                                  const std::string& versuch)
{
    return analyse::AnteilRichtig(alphabet, klar, versuch) >= analyse::RichtigAbAnteil;
}
