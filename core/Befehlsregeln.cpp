/*
 * Checks and converts what the user typed before a command runs, and words the refusals.
 * StartPruefen yields a result that StartMeldung turns into text, empty for Bereit; the length and
 * code number fields fall back to defaults when empty.
 */
#include "core/Befehlsregeln.h"

#include "core/Mischen.h"
#include "core/Zahlenlesen.h"

#include <algorithm>

#include <Vorgabe.h>

namespace borkan {
namespace {

std::string deutscheZahl(int32_t n)
{
    const std::string ziffern = std::to_string(n);
    std::string text;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes wherever a multiple of three digits is left: 12345 becomes 12.345, at i = 2
        // with three to go. Without i > 0, 123 would become .123.
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            text += '.';
        text += ziffern[i];
    }
    return text;
}

} // namespace

Startpruefung StartPruefen(bool eingabeLeer, std::string_view schluesselwort)
{
    if (eingabeLeer)
        return Startpruefung::NichtsZuVerarbeiten;
    if (schluesselwort.empty())
        return Startpruefung::KeinSchluesselwort;
    return Startpruefung::Bereit;
}

std::string_view StartMeldung(Startpruefung ergebnis)
{
    switch (ergebnis) {
    case Startpruefung::NichtsZuVerarbeiten: return NichtsZuVerarbeitenText;
    case Startpruefung::KeinSchluesselwort: return KeinSchluesselwortText;
    case Startpruefung::Bereit: break;
    }
    return {};
}

std::string SchluesselwortLesen(std::string_view bereich)
{
    std::string wort(bereich);
    wort.erase(std::remove(wort.begin(), wort.end(), '\n'), wort.end());
    return wort;
}

int32_t SchluesselwortLaengeLesen(std::string_view feld)
{
    return feld.empty() ? VorgabeSchluesselwortLaenge : GanzzahlLesen32(feld);
}

std::optional<std::string> SchluesselwortLaengePruefen(int32_t laenge)
{
    if (laenge <= MaxSchluesselwortLaenge)
        return std::nullopt;
    return "Das Schlüsselwort darf höchstens " + deutscheZahl(MaxSchluesselwortLaenge)
           + " Zeichen lang sein.";
}

Alphabet AlphabetAusCodezahl(Zufallsgenerator& generator, std::string_view codezahl,
                             std::string_view basis)
{
    // The number is read before the seed is set, so a failed conversion leaves the generator as it
    // was.
    generator.StartwertSetzen(CodezahlLesen(codezahl, VorgabeCodezahl));
    return AlphabetMischen(generator, basis);
}

std::string MitPunkt(std::string meldung)
{
    // The cast makes UTF-8 bytes from 0x80 up count as above '.', even where char is signed.
    if (!meldung.empty() && static_cast<unsigned char>(meldung.back()) > '.')
        meldung += '.';
    return meldung;
}

} // namespace borkan
