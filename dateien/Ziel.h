#pragma once
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace dateien {

// The file that a save through a path writes: symbolic links followed one at a time, as
// the system follows them, to the file the user sees, also where it is still missing (a
// link to a file not made yet). In a folder where everybody may create files (sticky and
// writable by all), a link that belongs neither to the saver nor to the folder's owner
// is not followed, and such a file is not written (FremdeDatei): what the system's
// protected_symlinks and protected_regular do, whatever they are set to here.
struct Ziel {
    QByteArray pfad; // no link left in it
    bool vorhanden = false;
    struct stat st {}; // where it exists
    struct stat ordner {};
};

// Throws dateifehler::NichtErstellt or FremdeVerknuepfung.
Ziel zielFinden(const QString& pfad);

// Throws dateifehler::FremdeDatei where the file `st` may not be written in `ziel`'s folder.
void fremdeDateiAblehnen(const QString& pfad, const Ziel& ziel, const struct stat& st);

// Whether the folder would refuse to have the file `st` replaced: sticky, and neither it nor
// the file belongs to the saver.
bool ersetzenVerweigert(const Ziel& ziel, const struct stat& st);

} // namespace dateien
