#include "core/Mischen.h"

#include "core/Fehler.h"

namespace borkan {

Alphabet AlphabetMischen(Zufallsgenerator& generator, std::string_view basis)
{
    const auto n = static_cast<int32_t>(basis.size());
    std::string arbeitskopie(basis); // a placed position is overwritten with NUL
    Alphabet ergebnis;
    ergebnis.reserve(basis.size());
    int32_t nochZuSetzen = n;
    while (nochZuSetzen > 0) {
        const int32_t r = generator.ZufallszahlZiehen(n);
        if (r < 0 || r >= n)
            throw Bereichsfehler();
        char& zeichen = arbeitskopie[static_cast<std::size_t>(r)];
        if (zeichen == '\0')
            continue;
        ergebnis += zeichen;
        zeichen = '\0';
        --nochZuSetzen;
    }
    return ergebnis;
}

std::string SchluesselwortErzeugen(Zufallsgenerator& generator, std::string_view alphabet,
                                   int32_t alphabetLaenge, int32_t laenge)
{
    if (laenge <= 0)
        return {};
    if (alphabetLaenge < 1 || static_cast<std::size_t>(alphabetLaenge) > alphabet.size())
        throw Bereichsfehler();
    std::string wort(static_cast<std::size_t>(laenge), '\0');
    for (char& c : wort)
        c = alphabet[static_cast<std::size_t>(generator.ZufallszahlZiehen(alphabetLaenge))];
    return wort;
}

} // namespace borkan
