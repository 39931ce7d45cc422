#pragma once
#include "cli/Befehlszeile.h"

// borkan-cli analysieren: a key word that decrypts a code file, found from the ciphertext
// alone (with --gemischt from a known beginning of the plain text as well).
namespace cli {

// Writes the key word file, or with --klartext the decrypted text; the report goes to
// standard error. Throws Eingabefehler and the file layer's errors.
void analysieren(const Auftrag& auftrag);

} // namespace cli
