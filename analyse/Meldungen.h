#pragma once
#include "analyse/Textsicht.h"

#include <cstdint>
#include <string>

// What the analysis tells a user, in German (UTF-8), as values: borkan-cli prints them and
// ends with its exit status, the window shows them. Numbers in German form (40.000).
namespace analyse {

std::string DeutscheZahl(int64_t zahl);

std::string KeinZeichenMeldung();
std::string ZuKurzMeldung(int64_t zeichen);
// No length tried gives a text that reads like German surely enough.
std::string UnsicherMeldung(double zuversicht, int32_t laengster);
std::string KeinSchluesselwortMeldung();
std::string AbgebrochenMeldung();

std::string KrippeUnverschluesseltMeldung();
std::string KrippePasstNichtMeldung();
std::string KrippeZuKurzMeldung(int64_t zeichen);
std::string KeineCodezahlMeldung(int64_t von, int64_t bis, int32_t laengster);
std::string ZuVieleCodezahlenMeldung(std::size_t hoechstens);

// For the window, which shows what the command line does not.

// From how much text a key word of `laenge` is found, as analyse_bench measured it
// (analyse/Messung.h), said as a measurement.
std::string TextbedarfMeldung(Lesart lesart, int32_t laenge);

// A code number search under way: CodezahlFinden's progress, its range and the seconds so
// far; the share searched and, once it can be told, the time left.
std::string SuchfortschrittMeldung(double fortschritt, int64_t von, int64_t bis, double sekunden);

struct Schluesselpruefung;
// What "Schlüsselwort prüfen" found: whether the key word fell, in how many seconds.
std::string PruefungMeldung(const Schluesselpruefung& pruefung);

} // namespace analyse
