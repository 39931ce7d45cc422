/*
 * Builds the instructions as a fixed list of lines, with a worked example between the
 * explanations. zeilen derives the number row from the key word, encrypts the sample text with it
 * and sets letters and numbers in columns; a helper then shows the decryption of one letter as a
 * calculation. Row entries and alphabet positions both count from 1, and position 0 means that a
 * character is not in the alphabet.
 */
#include "ui/texte/Anleitungstext.h"

#include "core/Alphabete.h"
#include "core/Verschiebung.h"
#include "core/Windows1252.h"
#include "core/Zahlenfolge.h"

namespace anleitung {
namespace {

// Letters and numbers share this width, which puts each number under its letter in a fixed-pitch
// font.
constexpr std::size_t Feldbreite = 3;

// Aligns to the right: "7" becomes two spaces and "7", "12" one space and "12". Longer content is
// kept whole.
std::string feld(std::string_view inhalt)
{
    std::string f(inhalt.size() < Feldbreite ? Feldbreite - inhalt.size() : 0, ' ');
    return f.append(inhalt);
}

// Characters that Windows-1252 lacks become "?".
std::string alsCp1252(std::u16string_view text)
{
    return cp1252::encode(text, '?');
}

borkan::Zahlenfolge folge(std::string_view schluesselwort)
{
    const auto laenge = static_cast<int32_t>(borkan::StandardAlphabet.size());
    return borkan::ZahlenfolgeBilden(schluesselwort, borkan::StandardAlphabet, laenge);
}

// The decryption of the text's first alphabet letter, worked out in parentheses;
// empty when the text has no such letter.
std::string ersterBuchstabeEntschluesselt(std::string_view schluesselwort, std::string_view text)
{
    const std::string_view alphabet = borkan::StandardAlphabet;
    const auto laenge = static_cast<int32_t>(alphabet.size());
    std::size_t stelle = 0;
    // Skips leading characters outside the alphabet, which have no position to calculate with.
    while (stelle < text.size() && borkan::ZeichenPosition(alphabet, text[stelle]) == 0)
        ++stelle;
    if (stelle == text.size() || schluesselwort.empty())
        return {};

    const borkan::Zahlenfolge z = folge(schluesselwort);
    const std::string code = borkan::TextVerschieben({std::string(text)}, alphabet, laenge, z,
                                                     borkan::Verschluesseln)[0];
    const int32_t position = borkan::ZeichenPosition(alphabet, code[stelle]);
    // The first alphabet letter is shifted by the first number of the row, so undoing it subtracts
    // z[1].
    const int32_t differenz = position - z[1];
    std::string s = "(" + std::string(1, code[stelle]) + "=" + std::to_string(position) + ", "
                    + std::to_string(position) + "-" + std::to_string(z[1]) + "= "
                    + std::to_string(differenz) + ", ";
    int32_t summe = differenz;
    // Positions start at 1, so 0 has to wrap as well. With 26 characters, position 2 and number
    // 30, the difference is -28; two turns add 52, and the line reads "-28+52=24".
    if (differenz < 1) {
        // A row entry may exceed the alphabet's length, so one turn may not be enough.
        while (summe < 1)
            summe += laenge;
        s += std::to_string(differenz) + "+" + std::to_string(summe - differenz) + "="
             + std::to_string(summe) + ", ";
    }
    return s + std::string(1, text[stelle]) + "=" + std::to_string(summe) + ")";
}

} // namespace

std::vector<std::string> zeilen(std::string_view schluesselwort, std::string_view text)
{
    const std::string_view alphabet = borkan::StandardAlphabet;
    const auto laenge = static_cast<int32_t>(alphabet.size());

    std::string buchstaben;
    std::string zahlen;
    std::string code;
    // Without a key word there is no row to build: the example lines stay empty, yet the number of
    // lines does not change.
    if (!schluesselwort.empty()) {
        const borkan::Zahlenfolge z = folge(schluesselwort);
        for (std::size_t j = 1; j <= schluesselwort.size(); ++j) {
            buchstaben += feld(schluesselwort.substr(j - 1, 1));
            zahlen += feld(std::to_string(z[j]));
        }
        code = borkan::TextVerschieben({std::string(text)}, alphabet, laenge, z,
                                       borkan::Verschluesseln)[0];
    }

    // The key word and text go in unconverted, so the caller must pass them in Windows-1252
    // already.
    return {
        alsCp1252(u"Den Buchstaben des Schlüsselwortes werden Zahlen zugeordnet. Der erste "),
        alsCp1252(u"Buchstabe des Alphabetes, der im Schlüsselwort vorkommt, erhält die Zahl 1, "),
        alsCp1252(u"usw. Beispiel:"),
        {},
        buchstaben,
        zahlen,
        {},
        alsCp1252(u"Die Zahlen geben die Verschiebung im Alphabet an. Der i-te Buchstabe des "),
        alsCp1252(u"Textes wird im Alphabet um soviele Buchstaben nach rechts verschoben, wie "),
        alsCp1252(u"die i-te Zahl angibt. Beim Entschlüsseln wird nach links verschoben. "),
        alsCp1252(u"Beispiel:"),
        {},
        code + "   Code",
        std::string(text) + "   Text",
        ersterBuchstabeEntschluesselt(schluesselwort, text),
    };
}

} // namespace anleitung
