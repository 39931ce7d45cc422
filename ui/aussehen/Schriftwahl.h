#pragma once
#include <QFont>
#include <QString>

// Which installed face stands in for a face the windows ask for by name.
namespace schriftwahl {

enum class Art { SansSerif, FesteBreite, Serif };

// The named face where the desktop has it, or the desktop's own substitute for that name
// when it is of the wanted kind (fixed pitch for FesteBreite, proportional otherwise);
// else a metric-compatible face, then a common face of the kind, then the system's.
QFont waehlen(const QString& name, Art art, int pixel, bool fett, bool kursiv = false);

// "Kids", or a sans-serif stand-in stretched so that the instructions' title is as wide
// as in "Kids" and keeps its place.
QFont kids(int pixel, bool fett);

} // namespace schriftwahl
