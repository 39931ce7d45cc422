#include "analyse/Meldungen.h"

#include "analyse/Abstimmung.h"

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

} // namespace analyse
