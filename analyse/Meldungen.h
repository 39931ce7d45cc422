#pragma once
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

} // namespace analyse
