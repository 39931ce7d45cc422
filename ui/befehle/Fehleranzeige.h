#pragma once
#include <QString>

#include <functional>

// The default error display: whatever a command throws ends that command, is shown
// in a stop box captioned with the application title, and the program runs on.
namespace fehleranzeige {

// The program file's name without folder, cut at its first dot, lower case after
// the first character.
QString anwendungstitel(const QString& programmdatei);

// Shows `meldung` the way every uncaught error is shown, with borkan::MitPunkt's period.
void zeigen(const QString& meldung);

// Shows that memory ran out.
void speicherFehlt();

// Runs a command; an error it raises ends it and is shown, and the program runs on.
void ausfuehren(const std::function<void()>& befehl);

} // namespace fehleranzeige
