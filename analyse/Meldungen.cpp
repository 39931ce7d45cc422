#include "analyse/Meldungen.h"

#include "analyse/Abstimmung.h"
#include "analyse/Codezahlanalyse.h"
#include "analyse/Messung.h"
#include "analyse/Schluesselpruefung.h"

#include <algorithm>
#include <cmath>

namespace analyse {

std::string DeutscheZahl(int64_t zahl)
{
    std::string ziffern = std::to_string(zahl < 0 ? -zahl : zahl);
    for (auto i = static_cast<std::ptrdiff_t>(ziffern.size()) - 3; i > 0; i -= 3)
        ziffern.insert(static_cast<std::size_t>(i), 1, '.');
    return zahl < 0 ? '-' + ziffern : ziffern;
}

namespace {

std::string prozent(double anteil)
{
    return std::to_string(std::lround(anteil * 100)) + " %";
}

// Seconds the German way: two places below one, one place below ten, else whole.
std::string sekunden(double s)
{
    const int stellen = s < 1 ? 2 : s < 10 ? 1 : 0;
    const int64_t faktor = stellen == 2 ? 100 : stellen == 1 ? 10 : 1;
    const int64_t wert = std::llround(s * static_cast<double>(faktor));
    std::string t = DeutscheZahl(wert / faktor);
    if (stellen > 0)
        t += ',' + std::to_string(faktor + wert % faktor).substr(1);
    return t + (t == "1" ? " Sekunde" : " Sekunden");
}

// What a figure counts under a reading of the text.
std::string zeichenArt(Lesart lesart)
{
    return lesart == Lesart::Gemischt ? "Großbuchstaben" : "Zeichen";
}

} // namespace

std::string KeinZeichenMeldung()
{
    return "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts zu analysieren";
}

std::string ZuKurzMeldung(int64_t zeichen)
{
    return "Der Text ist zu kurz für eine Analyse: er hat " + DeutscheZahl(zeichen)
           + " Zeichen des Alphabets, nötig sind mindestens " + DeutscheZahl(MindestzeichenAnalyse);
}

std::string UnsicherMeldung(double zuversicht, int32_t laengster)
{
    return "Kein verlässlicher Schlüssel gefunden: mit keiner Schlüssellänge von 1 bis "
           + DeutscheZahl(laengster) + " liest sich der Text sicher genug wie Deutsch (Zuversicht "
           + prozent(zuversicht) + ", nötig sind " + prozent(Zuversichtsschwelle)
           + "). Ein längerer Schlüssel braucht mehr Text; ein anderes Alphabet oder ein "
             "gemischtes braucht die passende Wahl";
}

std::string KeinSchluesselwortMeldung()
{
    return "Zu der gefundenen Zahlenfolge gibt es kein Schlüsselwort; --klartext schreibt den "
           "Text, "
           "den sie entschlüsselt";
}

std::string AbgebrochenMeldung()
{
    return "Abgebrochen";
}

std::string KrippeUnverschluesseltMeldung()
{
    return "Der bekannte Anfang ist nicht verschlüsselt: der Text beginnt schon so, und das "
           "passt zu jeder Codezahl";
}

std::string KrippePasstNichtMeldung()
{
    return "Der bekannte Anfang kann nicht der Anfang dieses Textes sein: Zeichen außerhalb des "
           "Alphabets oder die Länge passen nicht";
}

std::string KrippeZuKurzMeldung(int64_t zeichen)
{
    return "Der bekannte Anfang ist zu kurz: er hat " + DeutscheZahl(zeichen)
           + " Zeichen des Alphabets, nötig sind mindestens "
           + DeutscheZahl(static_cast<int64_t>(MindestzeichenKrippe));
}

std::string KeineCodezahlMeldung(int64_t von, int64_t bis, int32_t laengster)
{
    return "Keine Codezahl von " + DeutscheZahl(von) + " bis " + DeutscheZahl(bis)
           + " passt zum bekannten Anfang mit einem Schlüssel bis " + DeutscheZahl(laengster)
           + " Zeichen; ein längerer Schlüssel braucht einen längeren bekannten Anfang";
}

std::string ZuVieleCodezahlenMeldung(std::size_t hoechstens)
{
    return "Der bekannte Anfang entscheidet nicht: mehr als "
           + DeutscheZahl(static_cast<int64_t>(hoechstens))
           + " Codezahlen passen zu ihm; ein längerer bekannter Anfang hilft";
}

std::string TextbedarfMeldung(Lesart lesart, int32_t laenge)
{
    const std::optional<int64_t> noetig = ZeichenNoetig(lesart, laenge);
    if (!noetig)
        return "Schlüsselwörter mit mehr als " + DeutscheZahl(LaengsteGemessen)
               + " Zeichen hat die Messung des Programms nicht erfasst; eines von "
               + DeutscheZahl(LaengsteGemessen) + " Zeichen war aus etwa "
               + DeutscheZahl(*ZeichenNoetig(lesart, LaengsteGemessen)) + " " + zeichenArt(lesart)
               + " Text zu finden, ein längeres braucht mehr";
    return "Ein Schlüsselwort dieser Länge ist aus etwa " + DeutscheZahl(*noetig) + " "
           + zeichenArt(lesart) + " Text zu finden (gemessen an deutscher Prosa"
           + (lesart == Lesart::Gemischt ? ", in der das Standardalphabet nur sie verschiebt" : "")
           + ": ab so viel Text fand die Analyse jeden Schlüssel dieser Länge)";
}

std::string SuchfortschrittMeldung(double fortschritt, int64_t von, int64_t bis, double sekunden)
{
    const int64_t gesamt = std::max<int64_t>(bis - von + 1, 1);
    const double anteil = GesuchterAnteil(fortschritt);
    const auto geprueft = std::llround(anteil * static_cast<double>(gesamt));
    std::string zeile = "Codezahlen geprüft: " + prozent(anteil) + " (" + DeutscheZahl(geprueft)
                        + " von " + DeutscheZahl(gesamt) + ")";
    if (anteil >= 1)
        return zeile + "; die passenden werden analysiert";
    // Told once a little of the search has shown its pace.
    if (anteil < 0.01 || sekunden < 1)
        return zeile;
    const auto rest = std::llround(sekunden * (1 - anteil) / anteil);
    return zeile + ", noch etwa "
           + (rest < 120 ? DeutscheZahl(std::max<int64_t>(rest, 1)) + " s"
                         : DeutscheZahl((rest + 30) / 60) + " min");
}

std::string PruefungMeldung(const Schluesselpruefung& p)
{
    const Analyseergebnis& e = p.analyse;
    switch (e.befund) {
    case Befund::Abgebrochen:
    case Befund::KeinZeichen:
    case Befund::ZuWenigZeichen: return e.meldung;
    case Befund::Unsicher:
        return "Nicht gefunden: die Analyse fand in " + sekunden(p.sekunden)
               + " keinen verlässlichen Schlüssel (Zuversicht " + prozent(e.zuversicht) + ")";
    case Befund::Gefunden: break;
    }
    if (p.gefunden)
        return "Gefunden: die Analyse hat in " + sekunden(p.sekunden)
               + " aus dem verschlüsselten Text ein Schlüsselwort bestimmt, das ihn entschlüsselt"
                 " (Schlüssellänge "
               + DeutscheZahl(e.laenge) + ", Zuversicht " + prozent(e.zuversicht) + ")";
    if (!p.schluesselwort)
        return "Nicht gefunden: die Analyse fand in " + sekunden(p.sekunden)
               + " eine Zahlenfolge der Länge " + DeutscheZahl(e.laenge)
               + ", zu der es kein Schlüsselwort gibt";
    return "Nicht gefunden: die Analyse fand in " + sekunden(p.sekunden)
           + " einen Schlüssel der Länge " + DeutscheZahl(e.laenge) + ", der nur "
           + prozent(p.richtig) + " des Textes richtig entschlüsselt";
}

} // namespace analyse
