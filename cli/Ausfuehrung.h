#pragma once
#include "cli/Befehlszeile.h"

// Runs one command. Every check comes before the output is opened, so a refused command
// leaves an output file as it was; throws Eingabefehler or the core's and the file
// layer's errors.
namespace cli {

void ausfuehren(const Auftrag& auftrag);

} // namespace cli
