#pragma once
#include "core/Alphabete.h"
#include "core/Zufallsgenerator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the commands check, say and do in which order, written once for the window and for
// borkan-cli; each of them decides only where a message is shown. Texts are UTF-8.
namespace borkan {

// Start looks at the input before the key word.
enum class Startpruefung { Bereit, NichtsZuVerarbeiten, KeinSchluesselwort };
Startpruefung StartPruefen(bool eingabeLeer, std::string_view schluesselwort);

inline constexpr std::string_view NichtsZuVerarbeitenText = "Es gibt nichts zu verarbeiten!";
inline constexpr std::string_view KeinSchluesselwortText = "Du hast kein Schlüsselwort eingegeben!";
// The caption of the box that refuses a missing key word.
inline constexpr std::string_view EingabefehlerTitel = "Eingabefehler";

// The text for a result other than Bereit.
std::string_view StartMeldung(Startpruefung ergebnis);

// The key word from the key word area's whole text, converted to bytes in one step (one
// byte for each character the user sees, '\n' at each line break): its lines joined with
// nothing between them.
std::string SchluesselwortLesen(std::string_view bereich);

// The generator's length from its field: empty stands for VorgabeSchluesselwortLaenge.
// Throws Konvertierungsfehler.
int32_t SchluesselwortLaengeLesen(std::string_view feld);

// The refusal of a length above MaxSchluesselwortLaenge, the number written the German way
// whatever the locale; nothing for any other length.
std::optional<std::string> SchluesselwortLaengePruefen(int32_t laenge);

// A shuffle: the code number read (empty: the default one), the generator seeded with it,
// then `basis` shuffled. Throws Konvertierungsfehler or Bereichsfehler before any draw.
Alphabet AlphabetAusCodezahl(Zufallsgenerator& generator, std::string_view codezahl,
                             std::string_view basis);

// What memory running out is reported as.
inline constexpr std::string_view SpeicherFehltText = "Zu wenig Arbeitsspeicher";

// An error message as it is shown: a period is added after a last character above '.'
// (so after "?" but not after "!" or a period).
std::string MitPunkt(std::string meldung);

} // namespace borkan
