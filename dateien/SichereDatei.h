#pragma once
#include "dateien/Systemaufrufe.h"
#include "dateien/Unterbrechungen.h"
#include "dateien/Ziel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <sys/stat.h>

namespace dateien {

// A save followed and given up from another thread (the window's).
struct Fortgang {
    std::atomic<bool> abbrechen{false}; // the save gives up at its next look
    std::atomic<bool> wartet{false};    // on a lock that another program holds
    std::atomic<quint64> schritte{0};   // grows with every piece written and every look
};

// Saves a file as careful editors do: nobody may read the new bytes before the file is
// whole, the file keeps who owns it, who may read it and every name it has, and no
// failure, interruption or second save leaves a mixed file or a stray one behind. Once a
// file exists, everything is done on its descriptor, never on its name again, so nobody
// can swap the name for another file meanwhile (where a name must be opened again, it is
// opened without following a link and checked to be the same file).
//
// Two ways, chosen per file:
// - Replacing: the bytes go to a file only the saver can open (unnamed with O_TMPFILE,
//   else created 0600) that is given the old file's owner and group at once; once it is
//   complete, the old file's extended attributes (the ACL among them) and mode follow (a
//   new file gets what creating it would give: the folder's default ACL, else 0666 less
//   the umask), then it is synced, its size checked, and it is renamed over the target.
//   On a file system that holds no modes (FAT), the mode is what it gives every file.
// - In place, where a new file could not carry everything over (another user's file, a
//   group that cannot be given, a hard link, a sticky or read-only folder, an attribute
//   that cannot be set): under an exclusive lock on the target, its old bytes are copied
//   to a private copy (Sicherungsordner), the new bytes written over it, the rest cut off,
//   all synced; on any failure the old bytes go back from the copy, and the copy is named
//   in the message only when that fails too. A lock that another program holds is waited
//   for three seconds at most (dateifehler::InBenutzung).
//
// The target is what Ziel finds (links followed, the sticky-folder rules); a link to a
// missing file makes that file. What a killed or crashed save of the same file left (a
// temporary file beside it, a copy of its old bytes) is removed at the next save when it
// holds nothing the saved file lacks, else named by reste().
//
// Signals end a save at once, wherever it waits (Unterbrechungen): for a lock, between two
// pieces, and in a write that the file system lets a signal break off (a hanging network or
// FUSE disk does); a write that a disk finishes regardless ends first. A Fortgang's
// abbrechen is looked at as often (dateifehler::Abgebrochen). The file then holds its old
// bytes.
//
// On POSIX calls, not QSaveFile: Qt 6.4's QSaveFile::commit() ignores the result of its
// last flush and of its fsync, so a full disk may be reported as a successful save; and it
// can neither keep owner, ACL and links nor write in place safely.
class SichereDatei {
public:
    // Throws dateifehler::NichtErstellt and its kinds.
    explicit SichereDatei(const QString& pfad, Fortgang* fortgang = nullptr);
    ~SichereDatei(); // without abschliessen(): nothing changes
    SichereDatei(const SichereDatei&) = delete;
    SichereDatei& operator=(const SichereDatei&) = delete;

    void schreiben(QByteArrayView daten); // throws dateifehler::Schreibfehler
    void abschliessen();                  // throws dateifehler::Schreibfehler (or NichtErstellt)

    // After abschliessen(): what earlier saves of the file left that holds bytes it lacks.
    const QStringList& reste() const { return reste_; }

    // How long a lock held by another program is waited for.
    static constexpr int Sperrfrist = 3000; // ms

private:
    class Ersetzen;
    class Ueberschreiben;

    void pruefen() const;
    void pufferLeeren();
    void ablegen(const char* daten, qint64 anzahl);
    void resteAufraeumen(int neu, qint64 groesse);
    void verwerfen();

    Unterbrechungen unterbrechungen_; // the first member, so it ends last
    QString pfad_;                    // as the user named it, for the messages
    Fortgang* fortgang_;
    posix::Pruefen pruefer_;
    Ziel ziel_;
    posix::Fd alt_; // the existing file, opened once
    struct stat altSt_ {};
    std::unique_ptr<Ersetzen> ersetzen_;
    std::unique_ptr<Ueberschreiben> ueberschreiben_;
    QByteArray puffer_;
    qint64 geschrieben_ = 0;
    bool fertig_ = false;
    QStringList reste_;
};

} // namespace dateien
