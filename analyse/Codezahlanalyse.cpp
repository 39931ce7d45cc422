#include "analyse/Codezahlanalyse.h"

#include "analyse/Abstimmung.h"
#include "analyse/Codezahlsuche.h"
#include "analyse/Meldungen.h"
#include "core/Mischen.h"

namespace analyse {
namespace {

borkan::Alphabet gemischt(std::string_view basis, int32_t codezahl)
{
    borkan::Zufallsgenerator generator;
    generator.StartwertSetzen(codezahl);
    return borkan::AlphabetMischen(generator, basis);
}

int64_t alphabetZeichen(std::string_view text, std::string_view alphabet)
{
    const std::array<int16_t, 256> position = Positionen(alphabet);
    int64_t anzahl = 0;
    for (const char c : text)
        anzahl += position[static_cast<unsigned char>(c)] >= 0;
    return anzahl;
}

Codezahlfund abgelehnt(Codezahlfund f, std::string meldung)
{
    f.meldung = std::move(meldung);
    return f;
}

} // namespace

Codezahlfund CodezahlFinden(std::string_view geheimtext, std::string_view bekannt,
                            std::string_view basis, int64_t von, int64_t bis, unsigned faeden,
                            const Rueckmeldung& rueckmeldung)
{
    Codezahlfund f;
    // A shuffle keeps the alphabet's characters, so this holds for every code number and is
    // said before a search of a minute.
    const int64_t zeichen = alphabetZeichen(geheimtext, basis);
    if (zeichen == 0)
        return abgelehnt(std::move(f), KeinZeichenMeldung());
    if (zeichen < MindestzeichenAnalyse)
        return abgelehnt(std::move(f), ZuKurzMeldung(zeichen));
    const std::optional<Krippe> krippe = KrippeAnlegen(geheimtext, bekannt, basis);
    if (!krippe)
        return abgelehnt(std::move(f), KrippePasstNichtMeldung());
    if (krippe->klar.size() < MindestzeichenKrippe)
        return abgelehnt(std::move(f),
                         KrippeZuKurzMeldung(static_cast<int64_t>(krippe->klar.size())));
    if (KrippeUnverschluesselt(*krippe))
        return abgelehnt(std::move(f), KrippeUnverschluesseltMeldung());
    f.krippenLaenge = KrippenSchluessellaenge(*krippe, static_cast<int32_t>(basis.size()));

    Rueckmeldung suche;
    suche.abbrechen = rueckmeldung.abbrechen;
    suche.fortschritt = [&](double anteil) {
        rueckmeldung.Melden(SuchanteilAmFortschritt * anteil);
    };
    const Suchergebnis s = CodezahlenSuchen(basis, *krippe, von, bis + 1, faeden, suche);
    if (s.abgebrochen) {
        f.abgebrochen = true;
        return abgelehnt(std::move(f), AbgebrochenMeldung());
    }
    if (s.zuViele)
        return abgelehnt(std::move(f), ZuVieleCodezahlenMeldung(KrippenTrefferHoechstens));
    if (s.treffer.empty())
        return abgelehnt(std::move(f), KeineCodezahlMeldung(von, bis, f.krippenLaenge));
    f.passende = s.treffer;

    // The analysis that reads most like German decides; each is short beside the search.
    for (std::size_t i = 0; i < s.treffer.size(); ++i) {
        borkan::Alphabet alphabet = gemischt(basis, s.treffer[i]);
        Analyseergebnis e =
            SchluesselAnalysieren(geheimtext, alphabet, {{}, rueckmeldung.abbrechen});
        if (e.befund == Befund::Abgebrochen) {
            f.abgebrochen = true;
            return abgelehnt(std::move(f), e.meldung);
        }
        if (!f.gefunden || e.zuversicht > f.analyse.zuversicht) {
            f.gefunden = true;
            f.codezahl = s.treffer[i];
            f.alphabet = std::move(alphabet);
            f.analyse = std::move(e);
        }
        rueckmeldung.Melden(SuchanteilAmFortschritt
                            + (1 - SuchanteilAmFortschritt) * static_cast<double>(i + 1)
                                  / static_cast<double>(s.treffer.size()));
    }
    return f;
}

} // namespace analyse
