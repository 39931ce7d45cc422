#include "dateien/SichereDatei.h"

#include "dateien/Dateifehler.h"
#include "dateien/Oeffnen.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace dateien {
namespace {

// Large enough that streaming small pieces costs few system calls.
constexpr qsizetype Puffergroesse = 64 * 1024;
// The piece in which whole files are copied: the in-place copy and putting it back.
constexpr qint64 Kopiergroesse = 1024 * 1024;

constexpr char AclZugriff[] = "system.posix_acl_access";

// --- Deferred interruptions -------------------------------------------------------

constexpr int Unterbrechungssignale[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t anstehend = 0;
int laufendeSicherungen = 0;
bool eigenerHandler[3] = {};

extern "C" void unterbrechungMerken(int signal)
{
    anstehend = signal;
}

// Puts the default actions back and, when a signal came meanwhile, ends the program by it.
void unterbrechungenFreigeben()
{
    for (int i = 0; i < 3; ++i) {
        if (eigenerHandler[i])
            std::signal(Unterbrechungssignale[i], SIG_DFL);
        eigenerHandler[i] = false;
    }
    laufendeSicherungen = 0;
    if (const int s = anstehend) {
        anstehend = 0;
        ::raise(s);
    }
}

// --- Plain system calls -----------------------------------------------------------

bool allesSchreiben(int fd, const char* daten, qint64 anzahl, qint64 ab)
{
    // Past the file-size limit the system ends the process unless it ignores SIGXFSZ;
    // the save fails here instead, and the text in the window is not lost with it.
    rlimit grenze{};
    if (anzahl > 0 && ::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(ab + anzahl) > grenze.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    while (anzahl > 0) {
        const ssize_t n = ::pwrite(fd, daten, static_cast<size_t>(anzahl), ab);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        daten += n;
        anzahl -= n;
        ab += n;
    }
    return true;
}

// Reads up to `anzahl` bytes; fewer only at the end of the file, -1 on an error.
qint64 lesen(int fd, char* daten, qint64 anzahl, qint64 ab)
{
    qint64 gelesen = 0;
    while (gelesen < anzahl) {
        const ssize_t n =
            ::pread(fd, daten + gelesen, static_cast<size_t>(anzahl - gelesen), ab + gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        gelesen += n;
    }
    return gelesen;
}

// Copies bytes [0, anzahl) of one file into another, a piece at a time; `weiter` is asked
// before each piece whether to go on.
template <typename Weiter>
bool kopieren(int von, int nach, qint64 anzahl, Weiter weiter)
{
    const std::unique_ptr<char[]> puffer(new char[Kopiergroesse]);
    for (qint64 ab = 0; ab < anzahl;) {
        if (!weiter())
            return false;
        const qint64 n = lesen(von, puffer.get(), std::min(Kopiergroesse, anzahl - ab), ab);
        if (n <= 0 || !allesSchreiben(nach, puffer.get(), n, ab))
            return false;
        ab += n;
    }
    return true;
}

int oeffnen(const QByteArray& pfad, int flags, mode_t modus = 0)
{
    return posixOeffnen(pfad.constData(), flags, modus);
}

QByteArray ordnerVon(const QByteArray& pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt <= 0 ? QByteArray(schnitt == 0 ? "/" : ".") : pfad.left(schnitt);
}

QByteArray zufall(int laenge)
{
    static constexpr char Zeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray rest(laenge, '\0');
    for (char& c : rest)
        c = Zeichen[QRandomGenerator::global()->bounded(int(sizeof Zeichen - 1))];
    return rest;
}

QByteArray dateiname(const QByteArray& pfad)
{
    QByteArray name = pfad.mid(pfad.lastIndexOf('/') + 1);
    return name.size() > NAME_MAX - 8 ? QByteArray("borkan") : name;
}

// A hidden name beside the target that is still a valid name where the target's is.
QByteArray tempName(const QByteArray& ziel)
{
    const qsizetype schnitt = ziel.lastIndexOf('/');
    return ziel.left(schnitt + 1) + '.' + dateiname(ziel) + '.' + zufall(6);
}

// Makes the rename durable; the file is already in place, so a failure here is not one
// of the save's.
void ordnerSyncen(const QByteArray& ziel)
{
    const int fd = oeffnen(ordnerVon(ziel), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

mode_t aktuelleUmask()
{
    const mode_t maske = ::umask(077);
    ::umask(maske);
    return maske;
}

// A folder of the user's own that nobody else may enter, made where missing.
bool privaterOrdner(const QByteArray& pfad)
{
    if (::mkdir(pfad.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = oeffnen(pfad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool meiner = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()
                        && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return meiner;
}

// Every extended attribute of a file (its ACL among them), as names and values.
bool attributeLesen(const QByteArray& pfad, QList<QPair<QByteArray, QByteArray>>& attribute)
{
    ssize_t groesse = ::listxattr(pfad.constData(), nullptr, 0);
    if (groesse < 0)
        return errno == ENOTSUP;
    QByteArray namen(groesse, '\0');
    groesse = ::listxattr(pfad.constData(), namen.data(), namen.size());
    if (groesse < 0)
        return false;
    namen.truncate(groesse);
    for (const QByteArray& name : namen.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t laenge = ::getxattr(pfad.constData(), name.constData(), nullptr, 0);
        if (laenge < 0)
            return false;
        QByteArray wert(laenge, '\0');
        const ssize_t n = ::getxattr(pfad.constData(), name.constData(), wert.data(), wert.size());
        if (n < 0)
            return false;
        wert.truncate(n);
        attribute.append({name, wert});
    }
    return true;
}

} // namespace

SichereDatei::Unterbrechungen::Unterbrechungen()
{
    if (laufendeSicherungen++ > 0)
        return;
    // Only where the signal would end the program: a caller's own handler or SIG_IGN
    // (nohup) stays as it is.
    for (int i = 0; i < 3; ++i) {
        struct sigaction bisher {};
        if (::sigaction(Unterbrechungssignale[i], nullptr, &bisher) != 0
            || (bisher.sa_flags & SA_SIGINFO) || bisher.sa_handler != SIG_DFL)
            continue;
        struct sigaction neu {};
        neu.sa_handler = unterbrechungMerken;
        sigemptyset(&neu.sa_mask);
        eigenerHandler[i] = ::sigaction(Unterbrechungssignale[i], &neu, nullptr) == 0;
    }
}

SichereDatei::Unterbrechungen::~Unterbrechungen()
{
    if (laufendeSicherungen > 0 && --laufendeSicherungen == 0)
        unterbrechungenFreigeben();
}

QByteArray SichereDatei::sicherungsordner()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (cache.startsWith('/'))
        return cache + "/borkan";
    const QByteArray heim = qgetenv("HOME");
    return heim.startsWith('/') ? heim + "/.cache/borkan" : QByteArray();
}

SichereDatei::SichereDatei(const QString& pfad) : pfad_(pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    vorhanden_ = ::stat(name.constData(), &alt_) == 0;
    if (!vorhanden_ && errno != ENOENT)
        throw dateifehler::NichtErstellt(pfad);
    // Renaming over a link would replace the link, not the file the user sees.
    ziel_ = vorhanden_ ? QFile::encodeName(QFileInfo(pfad).canonicalFilePath()) : name;
    if (vorhanden_
        && (!S_ISREG(alt_.st_mode)
            || ::faccessat(AT_FDCWD, ziel_.constData(), W_OK, AT_EACCESS) != 0))
        throw dateifehler::NichtErstellt(pfad);

    // A new file would split a hard link; otherwise the new file must be able to take
    // the old one's owner and group, else it is written in place.
    if (!(vorhanden_ && alt_.st_nlink > 1) && tempAnlegen()) {
        puffer_.reserve(Puffergroesse);
        return;
    }
    verwerfen();
    if (!vorhanden_)
        throw dateifehler::NichtErstellt(pfad);
    direktBeginnen();
    puffer_.reserve(Puffergroesse);
}

SichereDatei::~SichereDatei()
{
    verwerfen();
    if (sicherungFd_ >= 0) // a copy that could not be put back stays for the user
        ::close(sicherungFd_);
}

bool SichereDatei::tempAnlegen()
{
    // Unnamed until it is whole: nobody can open it meanwhile, and nothing is left of it
    // whatever ends the program.
    fd_ = oeffnen(ordnerVon(ziel_), O_RDWR | O_TMPFILE, 0600);
    unbenannt_ = fd_ >= 0;
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
            temp_ = tempName(ziel_);
            fd_ = oeffnen(temp_, O_RDWR | O_CREAT | O_EXCL, 0600);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            temp_.clear();
    }
    if (fd_ < 0)
        return false;
    struct stat neu {};
    if (!vorhanden_)
        return true;
    // Changing the owner leaves a 0600 file open to nobody but the old file's owner.
    return ::fstat(fd_, &neu) == 0
           && ((neu.st_uid == alt_.st_uid && neu.st_gid == alt_.st_gid)
               || ::fchown(fd_, alt_.st_uid, alt_.st_gid) == 0);
}

// The old file's extended attributes onto the complete temporary file; false where one
// of them cannot be set.
bool SichereDatei::attributeUebertragen()
{
    QList<QPair<QByteArray, QByteArray>> attribute;
    if (!attributeLesen(ziel_, attribute))
        return false;
    bool mitAcl = false;
    for (const auto& [name, wert] : attribute) {
        mitAcl = mitAcl || name == AclZugriff;
        if (::fsetxattr(fd_, name.constData(), wert.constData(), wert.size(), 0) != 0)
            return false;
    }
    // A default ACL of the folder gave the new file one the old did not have.
    if (!mitAcl && ::fremovexattr(fd_, AclZugriff) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    return true;
}

void SichereDatei::direktBeginnen()
{
    direkt_ = true;
    for (int versuch = 0;; ++versuch) {
        fd_ = oeffnen(ziel_, O_RDWR | O_NOFOLLOW);
        struct stat offen {
        }, jetzt{};
        if (fd_ < 0 || ::fstat(fd_, &offen) != 0 || !S_ISREG(offen.st_mode)) {
            verwerfen();
            throw dateifehler::NichtErstellt(pfad_);
        }
        // Two saves of the program never write the same file at once.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                verwerfen();
                throw dateifehler::NichtErstellt(pfad_);
            }
            unterbrechungPruefen();
        }
        unterbrechungPruefen();
        // The save before this one may have replaced or rewritten the file meanwhile.
        if (::fstat(fd_, &offen) == 0 && ::stat(ziel_.constData(), &jetzt) == 0
            && jetzt.st_dev == offen.st_dev && jetzt.st_ino == offen.st_ino) {
            altGroesse_ = offen.st_size;
            break;
        }
        ::close(fd_);
        fd_ = -1;
        if (versuch == 10) {
            verwerfen();
            throw dateifehler::NichtErstellt(pfad_);
        }
    }

    // The old bytes go to a private copy first: from then on they survive whatever
    // happens to the target or to the program. Another save that ends may remove the
    // empty folder just made; then it is made again.
    for (int versuch = 0; versuch < 100 && sicherungFd_ < 0; ++versuch) {
        // Only in a cache folder the user has already: a run leaves no folder behind.
        sicherungsOrdner_ = sicherungsordner();
        if (!sicherungsOrdner_.isEmpty() && !privaterOrdner(sicherungsOrdner_))
            sicherungsOrdner_.clear();
        if (sicherungsOrdner_.isEmpty()) {
            QByteArray tmp = qgetenv("TMPDIR");
            if (!tmp.startsWith('/'))
                tmp = "/tmp";
            QByteArray vorlage = tmp + "/borkan-XXXXXX";
            if (::mkdtemp(vorlage.data()) == nullptr)
                break;
            sicherungsOrdner_ = vorlage;
        }
        sicherung_ = sicherungsOrdner_ + '/' + dateiname(ziel_) + '.' + zufall(6);
        sicherungFd_ = oeffnen(sicherung_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (sicherungFd_ >= 0)
            break;
        const int fehler = errno;
        ::rmdir(sicherungsOrdner_.constData()); // left when it holds another save's copy
        if (fehler != EEXIST && fehler != ENOENT)
            break;
    }
    const bool gesichert = sicherungFd_ >= 0
                           && kopieren(fd_, sicherungFd_, altGroesse_,
                                       [this] {
                                           unterbrechungPruefen();
                                           return true;
                                       })
                           && ::fsync(sicherungFd_) == 0;
    if (!gesichert) {
        verwerfen();
        throw dateifehler::Schreibfehler();
    }
}

void SichereDatei::verwerfen()
{
    if (direkt_ && beruehrt_ > 0 && !fertig_)
        wiederherstellen();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
    temp_.clear();
    if (beruehrt_ == 0)
        sicherungEntfernen();
    puffer_.clear();
}

// The old bytes back over what the save has written so far, as far as it has.
bool SichereDatei::wiederherstellen()
{
    struct stat st {};
    const bool zurueck =
        kopieren(sicherungFd_, fd_, std::min(beruehrt_, altGroesse_), [] { return true; })
        && ::fstat(fd_, &st) == 0
        && (st.st_size == altGroesse_ || ::ftruncate(fd_, altGroesse_) == 0) && ::fsync(fd_) == 0;
    if (zurueck)
        beruehrt_ = 0;
    return zurueck;
}

void SichereDatei::sicherungEntfernen()
{
    if (sicherungFd_ >= 0)
        ::close(sicherungFd_);
    sicherungFd_ = -1;
    if (!sicherung_.isEmpty())
        ::unlink(sicherung_.constData());
    sicherung_.clear();
    // Left when another save still keeps a copy in it.
    if (!sicherungsOrdner_.isEmpty())
        ::rmdir(sicherungsOrdner_.constData());
    sicherungsOrdner_.clear();
}

void SichereDatei::unterbrechungPruefen()
{
    if (anstehend == 0)
        return;
    verwerfen();
    unterbrechungenFreigeben();
    throw dateifehler::Schreibfehler(); // only where the signal did not end the program
}

void SichereDatei::scheitern()
{
    const bool zurueck = !direkt_ || beruehrt_ == 0 || wiederherstellen();
    const QString kopie = QFile::decodeName(sicherung_);
    verwerfen();
    if (!zurueck)
        throw dateifehler::NichtWiederhergestellt(pfad_, kopie);
    throw dateifehler::Schreibfehler();
}

bool SichereDatei::ablegen(const char* daten, qint64 anzahl)
{
    if (direkt_)
        beruehrt_ = std::max(beruehrt_, geschrieben_ + anzahl);
    if (!allesSchreiben(fd_, daten, anzahl, geschrieben_))
        return false;
    geschrieben_ += anzahl;
    return true;
}

void SichereDatei::pufferLeeren()
{
    unterbrechungPruefen();
    if (!ablegen(puffer_.constData(), puffer_.size()))
        scheitern();
    puffer_.resize(0);
}

void SichereDatei::schreiben(QByteArrayView daten)
{
    if (fd_ < 0 || fertig_)
        throw dateifehler::Schreibfehler();
    // The buffer filled up and written first; then whole buffer sizes straight from the
    // caller's bytes, each after a look for a signal as the buffer's are, so a large piece
    // is not copied; the rest is kept.
    if (!puffer_.isEmpty() && puffer_.size() + daten.size() >= Puffergroesse) {
        const qsizetype fehlt = Puffergroesse - puffer_.size();
        puffer_.append(daten.first(fehlt));
        daten = daten.sliced(fehlt);
        pufferLeeren();
    }
    for (; daten.size() >= Puffergroesse; daten = daten.sliced(Puffergroesse)) {
        unterbrechungPruefen();
        if (!ablegen(daten.data(), Puffergroesse))
            scheitern();
    }
    puffer_.append(daten);
}

void SichereDatei::abschliessen()
{
    if (fd_ < 0 || fertig_)
        throw dateifehler::Schreibfehler();
    if (direkt_)
        direktAbschliessen();
    else
        ersetzenAbschliessen();
}

void SichereDatei::ersetzenAbschliessen()
{
    pufferLeeren();
    if (vorhanden_ && !attributeUebertragen()) {
        aufDirektUmsteigen(fd_);
        return;
    }
    // The sync is where a full or failing disk reports what the writes left pending; the
    // size is what a rename would put in place; close() is where network file systems
    // report. Only the whole file gets the old file's rights.
    struct stat st {};
    const mode_t modus = vorhanden_ ? (alt_.st_mode & 07777) : (0666 & ~aktuelleUmask());
    if (::fchmod(fd_, modus) != 0 || ::fsync(fd_) != 0 || ::fstat(fd_, &st) != 0
        || st.st_size != geschrieben_)
        scheitern();
    unterbrechungPruefen();
    if (unbenannt_) {
        // From here to the rename, the one moment a name of its own exists.
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_);
        for (int versuch = 0; versuch < 100 && temp_.isEmpty(); ++versuch) {
            const QByteArray name = tempName(ziel_);
            if (::linkat(fd_, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0
                || (errno != EEXIST
                    && ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(),
                                AT_SYMLINK_FOLLOW)
                           == 0))
                temp_ = name;
            else if (errno != EEXIST)
                break;
        }
        if (temp_.isEmpty()) {
            verwerfen();
            throw dateifehler::NichtErstellt(pfad_);
        }
    }
    const bool geschlossen = ::close(fd_) == 0;
    fd_ = -1;
    if (!geschlossen)
        scheitern();
    if (::rename(temp_.constData(), ziel_.constData()) != 0) {
        // A sticky folder refuses to replace another user's file that may be written.
        const int fehler = errno;
        const int quelle =
            vorhanden_ && (fehler == EPERM || fehler == EACCES) ? oeffnen(temp_, O_RDONLY) : -1;
        if (quelle >= 0) {
            aufDirektUmsteigen(quelle);
            return;
        }
        verwerfen();
        throw dateifehler::NichtErstellt(pfad_);
    }
    temp_.clear();
    fertig_ = true;
    ordnerSyncen(ziel_);
}

// The complete new bytes are in `quelle`, but cannot replace the target: they are written
// over it instead.
void SichereDatei::aufDirektUmsteigen(int quelle)
{
    if (quelle == fd_)
        fd_ = -1;
    verwerfen(); // the temporary file's name, if it has one
    const qint64 groesse = geschrieben_;
    geschrieben_ = 0;
    try {
        direktBeginnen();
    } catch (...) {
        ::close(quelle);
        throw;
    }
    const std::unique_ptr<char[]> stueck(new char[Kopiergroesse]);
    bool gut = true;
    for (qint64 ab = 0; gut && ab < groesse;) {
        unterbrechungPruefen();
        const qint64 n = lesen(quelle, stueck.get(), std::min(Kopiergroesse, groesse - ab), ab);
        gut = n > 0 && ablegen(stueck.get(), n);
        ab += n;
    }
    ::close(quelle);
    if (!gut)
        scheitern();
    direktAbschliessen();
}

void SichereDatei::direktAbschliessen()
{
    pufferLeeren();
    unterbrechungPruefen();
    // Cutting the file touches all that the old bytes held beyond the new ones.
    if (geschrieben_ < altGroesse_)
        beruehrt_ = altGroesse_;
    if (::ftruncate(fd_, geschrieben_) != 0 || ::fsync(fd_) != 0)
        scheitern();
    // Synced already: what close() could still report has been reported.
    fertig_ = true;
    beruehrt_ = 0;
    verwerfen();
}

} // namespace dateien
