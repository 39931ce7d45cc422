#pragma once
#include <QByteArray>
#include <QByteArrayList>

#include <sys/stat.h>

namespace dateien {

// Where an in-place save keeps the old bytes until it ends: the program's own folder
// borkan/ in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), made 0700 where the
// cache folder exists and borkan/ does not, and removed again when this save made it and
// it is empty; an existing borkan/ is used only when it is the user's and nobody else may
// write it, and it is never changed. Where there is no such folder, a fresh 0700
// $TMPDIR/borkan-XXXXXX (else /tmp), removed after the save. No other folder is touched.
//
// A copy is 0600 and named after the file's name, device and inode, and it is locked
// while its save runs, so that a later save of the same file finds one that a killed or
// crashed save left behind.
class Sicherungsordner {
public:
    Sicherungsordner();
    ~Sicherungsordner();
    Sicherungsordner(const Sicherungsordner&) = delete;
    Sicherungsordner& operator=(const Sicherungsordner&) = delete;

    // The locked copy's descriptor for the file `st` at `ziel`, its name in `pfad`; -1 where
    // none can be made.
    int kopieAnlegen(const QByteArray& ziel, const struct stat& st, QByteArray& pfad);

    // Copies of the file `st` that no running save holds, here and in folders that killed
    // saves left under $TMPDIR.
    static QByteArrayList reste(const struct stat& st);

    // $XDG_CACHE_HOME/borkan, else ~/.cache/borkan; empty without either variable.
    static QByteArray imCache();

private:
    bool waehlen();

    QByteArray pfad_;
    bool selbstGemacht_ = false;
};

} // namespace dateien
