/*
 * Looks up the parser's English source texts in a fixed table and returns the German ones. Any
 * other context or text yields a null string, which Qt takes as not translated.
 */
#include "cli/Parsertexte.h"

#include <cstring>
#include <utility>

namespace cli {
namespace {

// The left side must match Qt's source text exactly, and %1 must stay in the German for its
// argument.
constexpr std::pair<const char*, const char*> Texte[] = {
    {"Usage: %1", "Aufruf: %1"},
    {"[options]", "[Optionen]"},
    {"Options:", "Optionen:"},
    {"Arguments:", "Argumente:"},
    {"Displays version information.", "Zeigt die Version."},
    {"Unknown option '%1'.", "Unbekannte Option '%1'."},
    {"Unknown options: %1.", "Unbekannte Optionen: %1."},
    {"Missing value after '%1'.", "Nach '%1' fehlt ein Wert."},
    {"Unexpected value after '%1'.", "'%1' nimmt keinen Wert."},
};

} // namespace

QString Parsertexte::translate(const char* kontext, const char* quelle, const char*, int) const
{
    if (!kontext || !quelle || std::strcmp(kontext, "QCommandLineParser") != 0)
        return {};
    for (const auto& [englisch, deutsch] : Texte)
        if (std::strcmp(quelle, englisch) == 0)
            return QString::fromUtf8(deutsch);
    return {};
}

} // namespace cli
