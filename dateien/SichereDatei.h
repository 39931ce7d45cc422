#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>

namespace dateien {

// Saves a file as careful editors do: nobody may read the new bytes before the file
// is whole, the file keeps who owns it, who may read it and every name it has, and no
// failure, interruption or second save leaves a mixed file or a stray one behind.
//
// Two ways, chosen per file:
// - Replacing: the bytes go to a file only the saver can open (unnamed with O_TMPFILE,
//   else created 0600) and given the old file's owner and group at once; the old file's
//   extended attributes (the ACL among them) and mode follow only once it is complete,
//   then it is synced and renamed over the target. A new file gets 0666 less the umask.
// - In place, where a new file could not carry everything over (another user's file, a
//   group that cannot be given, a hard link, a sticky or read-only folder, an attribute
//   that cannot be set): under an exclusive lock on the target, its old bytes are copied
//   to a private copy (0600, in a 0700 folder, see sicherungsordner()), the new bytes
//   written over it, the rest cut off, all synced; on any failure the old bytes go back
//   from the copy, and the copy is named in the message only when that fails too. After
//   SIGKILL or a crash the copy stays where it is.
// SIGINT, SIGTERM and SIGHUP, where they would end the program, wait until the file holds
// its old or its new bytes and no temporary file is left; then they end it as they would
// have.
//
// On POSIX calls, not QSaveFile: Qt 6.4's QSaveFile::commit() ignores the result of its
// last flush and of its fsync, so a full disk may be reported as a successful save; and it
// can neither keep owner, ACL and links nor write in place safely.
class SichereDatei {
public:
    explicit SichereDatei(const QString& pfad); // throws dateifehler::NichtErstellt
    ~SichereDatei();                            // without abschliessen(): nothing changes
    SichereDatei(const SichereDatei&) = delete;
    SichereDatei& operator=(const SichereDatei&) = delete;

    void schreiben(QByteArrayView daten); // throws dateifehler::Schreibfehler
    void abschliessen();                  // throws dateifehler::Schreibfehler (or NichtErstellt)

    // Where in-place saves keep the old bytes: $XDG_CACHE_HOME/borkan, else
    // ~/.cache/borkan; a fresh borkan-XXXXXX under $TMPDIR (else /tmp) where that cache
    // folder does not exist or cannot be used.
    static QByteArray sicherungsordner();

private:
    bool tempAnlegen();
    bool attributeUebertragen();
    void direktBeginnen();
    void pufferLeeren();
    bool ablegen(const char* daten, qint64 anzahl);
    [[noreturn]] void scheitern();
    void verwerfen();
    void ersetzenAbschliessen();
    void direktAbschliessen();
    void aufDirektUmsteigen(int quelle);
    bool wiederherstellen();
    void sicherungEntfernen();
    void unterbrechungPruefen();

    // Defers SIGINT, SIGTERM and SIGHUP while the save runs and ends the program with a
    // deferred one once the file is whole again; the first member, so it ends last.
    struct Unterbrechungen {
        Unterbrechungen();
        ~Unterbrechungen();
        Unterbrechungen(const Unterbrechungen&) = delete;
        Unterbrechungen& operator=(const Unterbrechungen&) = delete;
    };
    Unterbrechungen unterbrechungen_;

    QString pfad_;         // as the user named it, for the messages
    QByteArray ziel_;      // the file that is replaced, symbolic links followed
    QByteArray temp_;      // the temporary file's name once it has one
    QByteArray sicherung_; // the in-place copy of the old bytes
    QByteArray sicherungsOrdner_;
    struct stat alt_ {};
    bool vorhanden_ = false;
    bool direkt_ = false;
    bool unbenannt_ = false; // O_TMPFILE: no name until it is complete
    int fd_ = -1;
    int sicherungFd_ = -1;
    QByteArray puffer_;
    qint64 geschrieben_ = 0;
    qint64 beruehrt_ = 0; // in place: how far the target has been written over
    qint64 altGroesse_ = 0;
    bool fertig_ = false;
};

} // namespace dateien
