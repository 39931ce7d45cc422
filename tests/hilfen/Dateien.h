#pragma once
// Files and folders of a test's own: files with given bytes, what a file holds and which
// names a folder has, the file system a path lies on, a small disk of one's own to fill.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <sys/types.h>

namespace hilfen {

// What lesen() gives for a file that cannot be read, so that a missing file compares
// unequal to every content, the empty one too.
inline constexpr char Fehlt[] = "<fehlt>";

// The path as the system's calls take it.
QByteArray systempfad(const QString& pfad);

// The file's bytes, or Fehlt.
QByteArray lesen(const QString& pfad);

// Creates the file, or empties it, with these bytes; false when that failed.
bool anlegen(const QString& pfad, const QByteArray& bytes);
// The same, then owned by `besitzer` (user and group) with this mode.
bool anlegen(const QString& pfad, const QByteArray& bytes, uid_t besitzer, mode_t modus);

// Every name in the folder, hidden ones too: a temporary file left behind shows here.
std::set<QString> eintraege(const QString& ordner);

// The file system the path lies on (-1 where it does not exist): a mount shows as a change.
dev_t geraet(const QString& pfad);

// A tmpfs of 1 MiB of its own, mounted in a temporary folder while it lives; only root
// may mount one.
class EigenesTmpfs {
public:
    EigenesTmpfs();
    ~EigenesTmpfs();
    EigenesTmpfs(const EigenesTmpfs&) = delete;
    EigenesTmpfs& operator=(const EigenesTmpfs&) = delete;

    bool eingehaengt() const { return grund_.empty(); }
    // Why it is not mounted.
    const std::string& grund() const { return grund_; }
    QString pfad() const { return ordner_.path(); }
    QString pfad(const QString& name) const { return ordner_.filePath(name); }

    // Fills it up, then frees `frei` bytes again; false when it would not fill.
    bool fuellen(qsizetype frei);

private:
    QTemporaryDir ordner_;
    std::string grund_;
};

} // namespace hilfen
