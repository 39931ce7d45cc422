#pragma once

// Qt ends a program whose display it cannot reach (or whose chosen platform plugin does
// not load) with an abort and a core dump, after lines of its own in English. While the
// application object is made, abfangen() turns that end into a German sentence on
// standard error and the exit status 1; durchlassen() hands Qt's messages of that time on
// as they would have gone, once the object stands, and lets every later one through.
namespace anzeigefehler {

// `vorDemEnde` runs before that end, which runs no destructor.
void abfangen(void (*vorDemEnde)());
void durchlassen();

} // namespace anzeigefehler
