#pragma once
#include <QByteArray>

#include <vector>

// Which of Qt's platform plugins the program runs on where the user has chosen none.
// On a Wayland desktop that also offers X11 (XWayland), X11 first: there the program can
// place its windows in the screen's middle and its fixed-size windows get the window
// manager's title bar without minimise and maximise; under native Wayland the compositor
// places every window and Qt draws title bars of its own. QT_QPA_PLATFORM=wayland (or the
// -platform option) still runs it natively.
namespace plattform {

struct Umgebung {
    QByteArray qtPlattform;    // QT_QPA_PLATFORM
    QByteArray display;        // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sitzungsart;    // XDG_SESSION_TYPE
};

Umgebung ausDerUmgebung();

// The plugin list to ask Qt for ("xcb;wayland": X11, native Wayland where X11 fails), or
// empty where Qt's own choice stands: the user chose, or no Wayland desktop offers X11.
QByteArray vorgabe(const Umgebung& u);

// The program's arguments for Qt with the choice added as -platform, unless one is given
// there already. The strings live as long as the program.
std::vector<char*> argumente(int argc, char** argv, const Umgebung& u);

} // namespace plattform
