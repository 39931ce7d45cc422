#pragma once
#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The boundary between Qt's Unicode text and the core's Windows-1252 bytes.
namespace zeichensatz {

// For the cipher: a character that Windows-1252 lacks becomes NUL, which no alphabet
// holds, so it passes the cipher untouched and `zurueck` can put it back.
std::string fuerKern(const QString& text);

// For the key word: one byte for each character the user sees, so a character outside
// the basic plane (two UTF-16 units) is one NUL and one number in the row, not two.
std::string schluesselwortFuerKern(const QString& text);

// The core's result for `original`, with every character Windows-1252 lacks restored.
QString zurueck(std::string_view bytes, const QString& original);

QString dekodieren(std::string_view bytes);

// Index of the first character that Windows-1252 cannot hold.
std::optional<qsizetype> ersterFremder(const QString& text);

// Only for text that ersterFremder found clean.
std::string kodieren(const QString& text);

} // namespace zeichensatz
