#include "dateien/SichereDatei.h"

#include "dateien/Dateifehler.h"
#include "dateien/Rechte.h"
#include "dateien/Sicherungsordner.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Defined by a test to stop the writer where another process could act: "umbenennen"
// between the temporary file's name and the rename, "ueberschreiben" between the copy of
// the old bytes and writing over them. The program leaves it undefined.
extern "C" void borkan_pruefhaken(const char* schritt, const char* pfad) __attribute__((weak));

namespace dateien {
namespace {

using posix::Fd;

// Large enough that streaming small pieces costs few system calls.
constexpr qsizetype Puffergroesse = 64 * 1024;
constexpr qint64 Kopiergroesse = 1024 * 1024;

// The start of a hidden name beside the target, still valid where the target's is.
QByteArray tempAnfang(const QByteArray& ziel)
{
    return '.' + posix::dateiname(ziel, 24) + '.';
}

// With the saver's process id, so that a later save can tell one that a killed save left.
QByteArray tempName(const QByteArray& ziel)
{
    return ziel.left(ziel.lastIndexOf('/') + 1) + tempAnfang(ziel) + QByteArray::number(::getpid())
           + '.' + posix::zufall(6);
}

// Makes the rename durable; the file is already in place, so a failure here is not one
// of the save's.
void ordnerSyncen(const QByteArray& ziel)
{
    const Fd fd(posixOeffnen(posix::ordnerVon(ziel).constData(), O_RDONLY | O_DIRECTORY));
    if (fd.offen())
        ::fsync(fd.get());
}

// Temporary files beside the target whose save was killed: the process that made them
// is gone and nothing holds them.
QByteArrayList tempReste(const QByteArray& ziel)
{
    const QByteArray anfang = tempAnfang(ziel);
    const QDir ordner(QFile::decodeName(posix::ordnerVon(ziel)));
    QByteArrayList gefunden;
    for (const QString& eintrag :
         ordner.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const QByteArray name = QFile::encodeName(eintrag);
        const QByteArrayList teile = name.mid(anfang.size()).split('.');
        bool zahl = false;
        const pid_t pid = teile.size() == 2 ? teile[0].toInt(&zahl) : 0;
        if (!name.startsWith(anfang) || !zahl || teile[1].size() != 6 || pid <= 0
            || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        const QByteArray pfad = QFile::encodeName(ordner.filePath(eintrag));
        const Fd fd(posixOeffnen(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
        struct stat st {};
        if (fd.offen() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            gefunden << pfad;
    }
    return gefunden;
}

} // namespace

// --- Replacing -----------------------------------------------------------------------

class SichereDatei::Ersetzen {
public:
    Ersetzen(const Ziel& ziel, int alt, const struct stat& altSt, const posix::Pruefen& pruefen)
        : ziel_(ziel), alt_(alt), altSt_(altSt), pruefen_(pruefen)
    {
    }
    ~Ersetzen()
    {
        if (!temp_.isEmpty())
            ::unlink(temp_.constData());
    }

    // False where the new file cannot take the old one's owner and group.
    bool anlegen()
    {
        // Unnamed until it is whole: nobody can open it meanwhile, and nothing is left of
        // it whatever ends the program.
        const QByteArray ordner = posix::ordnerVon(ziel_.pfad);
        fd_ = posixOeffnen(ordner.constData(), O_RDWR | O_TMPFILE, 0600);
        unbenannt_ = fd_.offen();
        if (!fd_.offen() && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int versuch = 0; versuch < 100 && !fd_.offen(); ++versuch) {
                const QByteArray name = tempName(ziel_.pfad);
                fd_ = posixOeffnen(name.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
                if (fd_.offen())
                    temp_ = name;
                else if (errno != EEXIST)
                    break;
            }
            // Held while the save runs: a later save leaves it alone.
            if (fd_.offen())
                ::flock(fd_.get(), LOCK_EX);
        }
        if (!fd_.offen())
            return false;
        if (alt_ < 0)
            return true;
        // Changing the owner leaves a 0600 file open to nobody but the old file's owner.
        struct stat neu {};
        return ::fstat(fd_.get(), &neu) == 0
               && ((neu.st_uid == altSt_.st_uid && neu.st_gid == altSt_.st_gid)
                   || ::fchown(fd_.get(), altSt_.st_uid, altSt_.st_gid) == 0);
    }

    void schreiben(const char* daten, qint64 anzahl, qint64 ab)
    {
        if (!posix::allesSchreiben(fd_.get(), daten, anzahl, ab, pruefen_))
            throw dateifehler::Schreibfehler();
    }

    // True once the new file has replaced the target; false where it must be written in
    // place instead. Either way `neu` then holds the complete new bytes.
    bool abschliessen(qint64 groesse, Fd& neu, const QString& pfad)
    {
        if (alt_ >= 0 && !rechte::attributeUebertragen(alt_, fd_.get())) {
            neu = fd_.loesen();
            return false;
        }
        // The sync is where a full or failing disk reports what the writes left pending;
        // the size is what a rename would put in place. Only the whole file gets the old
        // file's rights.
        struct stat st {};
        const bool rechte = alt_ >= 0
                                ? rechte::modusSetzen(fd_.get(), altSt_.st_mode & 07777)
                                : rechte::wieNeuAngelegt(fd_.get(), posix::ordnerVon(ziel_.pfad));
        if (!rechte || ::fsync(fd_.get()) != 0 || ::fstat(fd_.get(), &st) != 0
            || st.st_size != groesse)
            throw dateifehler::Schreibfehler();
        pruefen_();
        if (unbenannt_)
            benennen(pfad);
        if (borkan_pruefhaken)
            borkan_pruefhaken("umbenennen", temp_.constData());
        // Kept past the close and the rename: should the rename be refused, these bytes go
        // in place, whatever the temporary name stands for by then. close() is where
        // network file systems report.
        neu = ::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0);
        if (!neu.offen() || !fd_.schliessen())
            throw dateifehler::Schreibfehler();
        if (::rename(temp_.constData(), ziel_.pfad.constData()) != 0) {
            // A sticky folder refuses to replace another user's file that may be written.
            if (alt_ >= 0 && (errno == EPERM || errno == EACCES))
                return false;
            throw dateifehler::NichtErstellt(pfad);
        }
        temp_.clear();
        ordnerSyncen(ziel_.pfad);
        return true;
    }

private:
    // From here to the rename, the one moment a name of its own exists.
    void benennen(const QString& pfad)
    {
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_.get());
        for (int versuch = 0; versuch < 100 && temp_.isEmpty(); ++versuch) {
            const QByteArray name = tempName(ziel_.pfad);
            if (::linkat(fd_.get(), "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0
                || (errno != EEXIST
                    && ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(),
                                AT_SYMLINK_FOLLOW)
                           == 0))
                temp_ = name;
            else if (errno != EEXIST)
                break;
        }
        if (temp_.isEmpty())
            throw dateifehler::NichtErstellt(pfad);
    }

    const Ziel& ziel_;
    int alt_;
    const struct stat& altSt_;
    const posix::Pruefen& pruefen_;
    Fd fd_;
    QByteArray temp_; // once it has a name
    bool unbenannt_ = false;
};

// --- In place ------------------------------------------------------------------------

class SichereDatei::Ueberschreiben {
public:
    Ueberschreiben(const QString& pfad, const Ziel& ziel, int alt, const posix::Pruefen& pruefen,
                   Fortgang* fortgang)
        : pfad_(pfad), pruefen_(pruefen), fd_(::fcntl(alt, F_DUPFD_CLOEXEC, 0))
    {
        const posix::Pruefen warten = [&] {
            if (fortgang)
                fortgang->wartet = true;
            pruefen();
        };
        // Two saves of the program never write the same file at once. The save before
        // this one may have replaced the file meanwhile: then its name is opened again,
        // not through a link, and the file checked as the first one was.
        for (int versuch = 0;; ++versuch) {
            if (!fd_.offen())
                throw dateifehler::NichtErstellt(pfad);
            const bool gesperrt = posix::sperren(fd_.get(), Sperrfrist, warten);
            if (fortgang)
                fortgang->wartet = false;
            if (!gesperrt) {
                if (errno == EWOULDBLOCK)
                    throw dateifehler::InBenutzung(pfad);
                throw dateifehler::NichtErstellt(pfad);
            }
            struct stat jetzt {};
            if (::fstat(fd_.get(), &st_) == 0 && ::lstat(ziel.pfad.constData(), &jetzt) == 0
                && posix::gleicheDatei(st_, jetzt))
                break;
            if (versuch == 10)
                throw dateifehler::NichtErstellt(pfad);
            fd_ = posixOeffnen(ziel.pfad.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK);
            if (fd_.offen() && (::fstat(fd_.get(), &jetzt) != 0 || !S_ISREG(jetzt.st_mode)))
                fd_ = -1;
            if (fd_.offen())
                fremdeDateiAblehnen(pfad, ziel, jetzt);
        }
        altGroesse_ = st_.st_size;
        // The old bytes go to a private copy first: from then on they survive whatever
        // happens to the target or to the program.
        kopie_ = ordner_.kopieAnlegen(ziel.pfad, st_, kopiePfad_);
        try {
            if (!kopie_.offen() || !posix::kopieren(fd_.get(), kopie_.get(), altGroesse_, pruefen_)
                || ::fsync(kopie_.get()) != 0)
                throw dateifehler::Schreibfehler();
        } catch (...) {
            if (!kopiePfad_.isEmpty())
                ::unlink(kopiePfad_.constData());
            throw;
        }
        if (borkan_pruefhaken)
            borkan_pruefhaken("ueberschreiben", kopiePfad_.constData());
    }
    ~Ueberschreiben()
    {
        if (beruehrt_ > 0 && !fertig_)
            wiederherstellen();
        if (beruehrt_ == 0 && !kopiePfad_.isEmpty())
            ::unlink(kopiePfad_.constData()); // else it stays for the user
    }

    void schreiben(const char* daten, qint64 anzahl, qint64 ab)
    {
        beruehrt_ = std::max(beruehrt_, ab + anzahl);
        if (!posix::allesSchreiben(fd_.get(), daten, anzahl, ab, pruefen_))
            scheitern();
    }

    void abschliessen(qint64 groesse)
    {
        pruefen_();
        // Cutting the file touches all that the old bytes held beyond the new ones.
        if (groesse < altGroesse_)
            beruehrt_ = std::max(beruehrt_, altGroesse_);
        if (::ftruncate(fd_.get(), groesse) != 0 || ::fsync(fd_.get()) != 0)
            scheitern();
        // Synced already: what close() could still report has been reported.
        fertig_ = true;
        beruehrt_ = 0;
    }

    int fd() const { return fd_.get(); }

    [[noreturn]] void scheitern()
    {
        if (beruehrt_ == 0 || wiederherstellen())
            throw dateifehler::Schreibfehler();
        throw dateifehler::NichtWiederhergestellt(pfad_, QFile::decodeName(kopiePfad_));
    }

private:
    // The old bytes back over what the save has written so far, as far as it has; also
    // while a signal waits.
    bool wiederherstellen()
    {
        struct stat st {};
        const posix::Pruefen weiter = [] {};
        const bool zurueck =
            posix::kopieren(kopie_.get(), fd_.get(), std::min(beruehrt_, altGroesse_), weiter)
            && ::fstat(fd_.get(), &st) == 0
            && (st.st_size == altGroesse_ || ::ftruncate(fd_.get(), altGroesse_) == 0)
            && ::fsync(fd_.get()) == 0;
        if (zurueck)
            beruehrt_ = 0;
        return zurueck;
    }

    QString pfad_;
    const posix::Pruefen& pruefen_;
    Sicherungsordner ordner_; // ends after the copy is gone
    Fd fd_;
    Fd kopie_;
    QByteArray kopiePfad_;
    struct stat st_ {};
    qint64 altGroesse_ = 0;
    qint64 beruehrt_ = 0; // how far the target has been written over
    bool fertig_ = false;
};

// --- The save ------------------------------------------------------------------------

SichereDatei::SichereDatei(const QString& pfad, Fortgang* fortgang)
    : pfad_(pfad), fortgang_(fortgang), pruefer_([this] { pruefen(); }), ziel_(zielFinden(pfad))
{
    if (ziel_.vorhanden) {
        // Only a regular file, and the one just found: a pipe put there meanwhile does not
        // hold up the open.
        if (S_ISREG(ziel_.st.st_mode))
            alt_ = posixOeffnen(ziel_.pfad.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK);
        if (!alt_.offen() || ::fstat(alt_.get(), &altSt_) != 0
            || !posix::gleicheDatei(altSt_, ziel_.st))
            throw dateifehler::NichtErstellt(pfad);
        fremdeDateiAblehnen(pfad, ziel_, altSt_);
    }
    // A new file would split a hard link, and a sticky folder would refuse the rename.
    if (!ziel_.vorhanden || (altSt_.st_nlink == 1 && !ersetzenVerweigert(ziel_, altSt_))) {
        ersetzen_ = std::make_unique<Ersetzen>(ziel_, alt_.get(), altSt_, pruefer_);
        if (!ersetzen_->anlegen())
            ersetzen_.reset();
    }
    if (!ersetzen_) {
        if (!ziel_.vorhanden)
            throw dateifehler::NichtErstellt(pfad);
        ueberschreiben_ =
            std::make_unique<Ueberschreiben>(pfad, ziel_, alt_.get(), pruefer_, fortgang_);
    }
    puffer_.reserve(Puffergroesse);
}

SichereDatei::~SichereDatei()
{
    verwerfen();
}

void SichereDatei::verwerfen()
{
    ersetzen_.reset();
    ueberschreiben_.reset();
    puffer_.clear();
}

void SichereDatei::pruefen() const
{
    if (unterbrechungAnstehend())
        throw dateifehler::Schreibfehler(); // only where the signal does not end the program
    if (!fortgang_)
        return;
    ++fortgang_->schritte;
    if (fortgang_->abbrechen)
        throw dateifehler::Abgebrochen();
}

void SichereDatei::ablegen(const char* daten, qint64 anzahl)
{
    pruefen();
    if (ersetzen_)
        ersetzen_->schreiben(daten, anzahl, geschrieben_);
    else
        ueberschreiben_->schreiben(daten, anzahl, geschrieben_);
    geschrieben_ += anzahl;
}

void SichereDatei::pufferLeeren()
{
    ablegen(puffer_.constData(), puffer_.size());
    puffer_.resize(0);
}

void SichereDatei::schreiben(QByteArrayView daten)
{
    if (fertig_ || (!ersetzen_ && !ueberschreiben_))
        throw dateifehler::Schreibfehler();
    try {
        // The buffer filled up and written first; then whole buffer sizes straight from
        // the caller's bytes, so a large piece is not copied; the rest is kept.
        if (!puffer_.isEmpty() && puffer_.size() + daten.size() >= Puffergroesse) {
            const qsizetype fehlt = Puffergroesse - puffer_.size();
            puffer_.append(daten.first(fehlt));
            daten = daten.sliced(fehlt);
            pufferLeeren();
        }
        for (; daten.size() >= Puffergroesse; daten = daten.sliced(Puffergroesse))
            ablegen(daten.data(), Puffergroesse);
        puffer_.append(daten);
    } catch (...) {
        verwerfen(); // the old bytes back, no temporary file left
        throw;
    }
}

void SichereDatei::abschliessen()
{
    if (fertig_ || (!ersetzen_ && !ueberschreiben_))
        throw dateifehler::Schreibfehler();
    try {
        pufferLeeren();
        Fd neu;
        if (ersetzen_) {
            const bool ersetzt = ersetzen_->abschliessen(geschrieben_, neu, pfad_);
            ersetzen_.reset();
            if (!ersetzt) {
                // The complete new bytes cannot replace the target: they go over it.
                ueberschreiben_ =
                    std::make_unique<Ueberschreiben>(pfad_, ziel_, alt_.get(), pruefer_, fortgang_);
                const std::unique_ptr<char[]> stueck(new char[Kopiergroesse]);
                for (qint64 ab = 0; ab < geschrieben_;) {
                    pruefen();
                    const qint64 n =
                        posix::lesen(neu.get(), stueck.get(),
                                     std::min(Kopiergroesse, geschrieben_ - ab), ab, pruefer_);
                    if (n <= 0)
                        ueberschreiben_->scheitern();
                    ueberschreiben_->schreiben(stueck.get(), n, ab);
                    ab += n;
                }
            }
        }
        if (ueberschreiben_) {
            ueberschreiben_->abschliessen(geschrieben_);
            neu = ::fcntl(ueberschreiben_->fd(), F_DUPFD_CLOEXEC, 0);
        }
        fertig_ = true;
        // Still under the lock of an in-place save.
        resteAufraeumen(neu.get(), geschrieben_);
    } catch (...) {
        verwerfen();
        throw;
    }
    verwerfen();
}

// Removes what killed saves of this file left when the file now holds all of it.
void SichereDatei::resteAufraeumen(int neu, qint64 groesse)
{
    QByteArrayList kandidaten = tempReste(ziel_.pfad);
    // Copies of the old file only under its lock: an in-place save of it that runs now
    // may have made its copy and not yet locked it.
    if (ziel_.vorhanden && (ueberschreiben_ || ::flock(alt_.get(), LOCK_EX | LOCK_NB) == 0))
        kandidaten += Sicherungsordner::reste(altSt_);
    for (const QByteArray& pfad : kandidaten) {
        const Fd rest(posixOeffnen(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
        struct stat st {};
        if (!rest.offen() || ::fstat(rest.get(), &st) != 0)
            continue;
        if (neu >= 0 && posix::beginntMit(neu, groesse, rest.get(), st.st_size))
            ::unlink(pfad.constData());
        else
            reste_ << QFile::decodeName(pfad);
    }
}

} // namespace dateien
