#include "analyse/Schluesselpruefung.h"

#include "analyse/Abstimmung.h"
#include "analyse/Ersatzschluessel.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace analyse {
std::string MitSchluesselwort(std::string text, std::string_view alphabet, std::string_view wort,
                              int32_t richtung)
{
    const auto l = static_cast<int32_t>(alphabet.size());
    borkan::Verschiebelauf(alphabet, l, borkan::ZahlenfolgeBilden(wort, alphabet, l), richtung)
        .Verschieben(text.data(), text.data() + text.size());
    return text;
}

double AnteilRichtig(std::string_view alphabet, std::string_view klar, std::string_view versuch)
{
    const std::array<int16_t, 256> position = Positionen(alphabet);
    int64_t alle = 0, richtig = 0;
    for (std::size_t i = 0; i < klar.size() && i < versuch.size(); ++i)
        if (position[static_cast<unsigned char>(klar[i])] >= 0) {
            ++alle;
            richtig += versuch[i] == klar[i];
        }
    return alle > 0 ? static_cast<double>(richtig) / static_cast<double>(alle) : 0;
}

Schluesselpruefung SchluesselwortPruefen(std::string_view klartext, std::string_view schluesselwort,
                                         std::string_view alphabet,
                                         const Rueckmeldung& rueckmeldung)
{
    Schluesselpruefung p;
    p.laenge = static_cast<int32_t>(schluesselwort.size());
    // Only what the analysis reads: the key runs on from the text's start.
    const std::string klar(klartext.substr(0, HoechstbytesAnalyse));
    const std::string geheim =
        MitSchluesselwort(klar, alphabet, schluesselwort, borkan::Verschluesseln);
    const auto anfang = std::chrono::steady_clock::now();
    p.analyse = SchluesselAnalysieren(geheim, alphabet, rueckmeldung);
    std::optional<std::string> wort;
    if (p.analyse.befund == Befund::Gefunden)
        wort = Ersatzschluesselwort(p.analyse.verschiebungen, alphabet);
    p.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    p.schluesselwort = wort.has_value();
    if (wort) {
        p.richtig = AnteilRichtig(
            alphabet, klar, MitSchluesselwort(geheim, alphabet, *wort, borkan::Entschluesseln));
        p.gefunden = p.richtig >= RichtigAbAnteil;
    }
    return p;
}

} // namespace analyse
