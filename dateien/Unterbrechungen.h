#pragma once

namespace dateien {

// While a save runs, SIGINT, SIGTERM and SIGHUP, where they would end the program, are
// held back until the file holds its old or its new bytes, and then end it as they would
// have. Their handler restarts no call: a read of the input, a write to a slow disk or a
// wait for a lock that the signal interrupts returns, and the save gives up at once. A
// caller's own handler or SIG_IGN (nohup) stays as it is. Nested, the outermost one ends
// the program; one thread at a time saves.
class Unterbrechungen {
public:
    Unterbrechungen();
    ~Unterbrechungen(); // ends the program by a signal that came meanwhile
    Unterbrechungen(const Unterbrechungen&) = delete;
    Unterbrechungen& operator=(const Unterbrechungen&) = delete;
};

// Whether such a signal came and waits for the save to give up.
bool unterbrechungAnstehend();

// For a program that keeps a folder of its own while it runs: from now on SIGINT, SIGTERM
// and SIGHUP, where they would end the program, first run `aufraeumen` (which may use
// only async-signal-safe calls), also when a save has held them back. Once per program.
void beimBeendenAufraeumen(void (*aufraeumen)());

// While a save runs, a descriptor that becomes readable when such a signal comes: a wait
// that polls it beside its own cannot miss a signal that came just before it; else -1.
int unterbrechungsFd();

} // namespace dateien
