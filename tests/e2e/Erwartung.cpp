// Prints the file that encrypting a text should give, computed with the core alone,
// so the end-to-end test can compare what the program saved.
//   e2e_erwartung standard|erweitert|standard:CODE|erweitert:CODE KEY TEXT
// or the display line of the number row a key word gives under the standard alphabet,
// the key word read from standard input when KEY is "-" (a long one fits no argument):
//   e2e_erwartung zahlenfolge KEY
#include "core/Alphabete.h"
#include "core/Dateiformat.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "core/Zahlenlesen.h"

#include <Vorgabe.h>

#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "zahlenfolge") {
        const borkan::Alphabet alphabet(borkan::StandardAlphabet);
        const auto laenge = static_cast<int32_t>(alphabet.size());
        std::string wort = argv[2];
        if (wort == "-")
            wort.assign(std::istreambuf_iterator<char>(std::cin), {});
        const auto n = static_cast<int32_t>(wort.size());
        std::cout << borkan::ZahlenfolgeZeile(borkan::ZahlenfolgeBilden(wort, alphabet, laenge), n);
        return 0;
    }
    if (argc != 4) {
        std::cerr << "usage: e2e_erwartung ALPHABET KEY TEXT\n";
        return 2;
    }
    const std::string art = argv[1];
    const auto doppelpunkt = art.find(':');
    const std::string basisName = art.substr(0, doppelpunkt);
    const std::string_view basis =
        basisName == "erweitert" ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
    borkan::Alphabet alphabet(basis);
    if (doppelpunkt != std::string::npos) {
        borkan::Zufallsgenerator g;
        g.StartwertSetzen(
            borkan::CodezahlLesen(art.substr(doppelpunkt + 1), borkan::VorgabeCodezahl));
        alphabet = borkan::AlphabetMischen(g, basis);
    }
    const auto laenge = static_cast<int32_t>(alphabet.size());
    const auto folge = borkan::ZahlenfolgeBilden(argv[2], alphabet, laenge);
    borkan::Verschiebelauf lauf(alphabet, laenge, folge, borkan::Verschluesseln);
    std::string text = std::string(argv[3]) + "\n";
    lauf.Verschieben(text.data(), text.data() + text.size());
    std::cout << borkan::DateiinhaltAusText(text);
    return 0;
}
