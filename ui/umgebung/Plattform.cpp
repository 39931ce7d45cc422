/*
 * Decides from four environment values whether to ask Qt for particular platform plugins, and
 * hands that choice on inside a copy of the argument vector.
 */
#include "ui/umgebung/Plattform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plattform {

Umgebung ausDerUmgebung()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
            qgetenv("XDG_SESSION_TYPE")};
}

QByteArray vorgabe(const Umgebung& u)
{
    if (!u.qtPlattform.isEmpty() || u.display.isEmpty())
        return {};
    if (u.waylandDisplay.isEmpty() && u.sitzungsart != "wayland")
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

std::vector<char*> argumente(int argc, char** argv, const Umgebung& u)
{
    std::vector<char*> liste(argv, argv + argc);
    bool gewaehlt = false;
    for (int i = 1; i < argc; ++i)
        gewaehlt = gewaehlt || std::strcmp(argv[i], "-platform") == 0
                   || std::strcmp(argv[i], "--platform") == 0;
    // Static, because the returned list points into its bytes.
    static QByteArray wahl;
    wahl = vorgabe(u);
    if (!gewaehlt && !wahl.isEmpty()) {
        static char option[] = "-platform";
        // Straight behind the program name, or at index 0 where argc is 0: {p, -x} becomes {p,
        // -platform, xcb;wayland, -x}.
        liste.insert(liste.begin() + std::min(argc, 1), {option, wahl.data()});
    }
    liste.push_back(nullptr);
    return liste;
}

} // namespace plattform
