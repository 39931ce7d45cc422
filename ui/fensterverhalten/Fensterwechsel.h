#pragma once

// Once a modal window of the program closes, the window it was opened over is made the
// active window again. A window manager does that by itself; without one nobody does, and
// the keyboard's shortcuts (Alt+H) would reach no window while its keys still type into
// the main window's area.
namespace fensterwechsel {

// Watches the application's windows from now on; once is enough, more is harmless.
void einrichten();

} // namespace fensterwechsel
