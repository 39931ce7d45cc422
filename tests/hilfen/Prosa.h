#pragma once
#include "core/Alphabete.h"
#include "core/Windows1252.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

// German prose for trying the analysis: tests/daten/prosa.txt, written for these tests, so
// it shares nothing with the corpus the statistics come from.

// The file's UTF-8 as Windows-1252 (German quotes and dashes included), LF line breaks;
// what Windows-1252 lacks is left out.
inline std::string prosaLesen(const std::string& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei)
        throw std::runtime_error("cannot read " + pfad);
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    const std::string utf8 = inhalt.str();
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t laenge = b < 0x80             ? 1
                                   : (b & 0xE0) == 0xC0 ? 2
                                   : (b & 0xF0) == 0xE0 ? 3
                                                        : 4;
        char32_t c = laenge == 1 ? b : laenge == 2 ? b & 0x1F : laenge == 3 ? b & 0x0F : b & 0x07;
        for (std::size_t k = 1; k < laenge && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += laenge;
        if (c == '\r')
            continue;
        if (c < 0x10000)
            if (const auto byte = cp1252::fromUnicode(static_cast<char16_t>(c)))
                text += static_cast<char>(*byte);
    }
    return text;
}

// As a user writes for the 26 capitals: upper case, umlauts as AE, OE, UE, ß as SS.
inline std::string grossGeschrieben(std::string_view text)
{
    std::string gross;
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0xE4:
        case 0xC4: gross += "AE"; break;
        case 0xF6:
        case 0xD6: gross += "OE"; break;
        case 0xFC:
        case 0xDC: gross += "UE"; break;
        case 0xDF: gross += "SS"; break;
        default: gross += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return gross;
}

// A piece of `text` from a random place holding `zeichen` characters of the alphabet
// (the text read round when it is too short).
inline std::string textStueck(std::mt19937& zufall, const std::string& text,
                              std::string_view alphabet, int64_t zeichen)
{
    std::uniform_int_distribution<std::size_t> start(0, text.size() - 1);
    std::size_t i = start(zufall);
    while (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\n')
        --i;
    std::string stueck;
    int64_t gezaehlt = 0;
    while (gezaehlt < zeichen) {
        const char c = text[i];
        stueck += c;
        if (borkan::ZeichenPosition(alphabet, c) > 0)
            ++gezaehlt;
        i = (i + 1) % text.size();
    }
    return stueck;
}
