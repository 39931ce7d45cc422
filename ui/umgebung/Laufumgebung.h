#pragma once

// What the run needs from its environment, set up before the application object so that
// the program leaves nothing behind: no file in the home, XDG or temporary folders and
// no process, whatever desktop or none it runs under.
namespace laufumgebung {

// Without a session bus (ssh -X, Xvfb), Qt's D-Bus library would start a bus of its own
// through dbus-launch, which outlives the program and leaves its files in the home
// folder. The program needs no bus, so there it gets none; a bus in the user's runtime
// folder ($XDG_RUNTIME_DIR/bus) is used as before.
void ohneEigenenBus();

// Where XDG_RUNTIME_DIR names no private folder of the user's, Qt would make
// $TMPDIR/runtime-$USER and keep it: the run gets a private runtime folder of its own
// instead, 0700 under $TMPDIR (else /tmp), named in XDG_RUNTIME_DIR and removed when the
// run ends, also when SIGINT, SIGTERM or SIGHUP end it (after a save they held back).
class Laufordner {
public:
    Laufordner();
    ~Laufordner();
    // Removes the folder now, with async-signal-safe calls: for an end that runs no
    // destructor.
    static void entfernen();
    Laufordner(const Laufordner&) = delete;
    Laufordner& operator=(const Laufordner&) = delete;
};

} // namespace laufumgebung
