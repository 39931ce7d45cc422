#pragma once
#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The boundary between Qt's Unicode text and the core's Windows-1252 bytes.
namespace zeichensatz {

// For the cipher: one byte for each UTF-16 unit, and a character that Windows-1252 lacks
// becomes NUL, which no alphabet holds, so it passes the cipher untouched and
// `dekodierenMitFremden` can put it back.
std::string kodierenMitNul(const QString& text);

// The key word area's text: one byte for each character the user sees, so a character
// outside the basic plane (two UTF-16 units) is one NUL and one number in the row, not two;
// '\n' stays. borkan::SchluesselwortLesen takes it from there.
std::string schluesselwortBytes(const QString& text);

// The bytes kodierenMitNul gave for `original`, shifted or not, decoded, with every
// character Windows-1252 lacks put back from `original`.
QString dekodierenMitFremden(std::string_view bytes, const QString& original);

QString dekodieren(std::string_view bytes);

// The core's own texts and messages, which are UTF-8.
QString ausUtf8(std::string_view text);

// Index of the first character that Windows-1252 cannot hold.
std::optional<qsizetype> ersterFremder(const QString& text);

// Only for text that ersterFremder found clean.
std::string kodieren(const QString& text);

} // namespace zeichensatz
