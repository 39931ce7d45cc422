#include "dateien/SichereDatei.h"

#include "dateien/Dateifehler.h"
#include "dateien/Oeffnen.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dateien {
namespace {

// Large enough that streaming small pieces costs few system calls.
constexpr qsizetype Puffergroesse = 64 * 1024;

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

bool allesLesen(int fd, char* daten, qint64 anzahl)
{
    qint64 ab = 0;
    while (ab < anzahl) {
        const ssize_t n = ::pread(fd, daten + ab, static_cast<size_t>(anzahl - ab), ab);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ab += n;
    }
    return true;
}

int oeffnen(const QByteArray& pfad, int flags, mode_t modus = 0)
{
    return posixOeffnen(pfad.constData(), flags, modus);
}

// A hidden name beside the target that is still a valid name where the target's is.
QByteArray tempName(const QByteArray& ziel)
{
    const qsizetype schnitt = ziel.lastIndexOf('/');
    const QByteArray ordner = ziel.left(schnitt + 1);
    QByteArray name = ziel.mid(schnitt + 1);
    if (name.size() > NAME_MAX - 8)
        name = "borkan";
    static constexpr char Zeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray rest(6, '\0');
    for (char& c : rest)
        c = Zeichen[QRandomGenerator::global()->bounded(int(sizeof Zeichen - 1))];
    return ordner + '.' + name + '.' + rest;
}

// Makes the rename durable; the file is already in place, so a failure here is not one
// of the save's.
void ordnerSyncen(const QByteArray& ziel)
{
    const qsizetype schnitt = ziel.lastIndexOf('/');
    const QByteArray ordner = schnitt <= 0 ? QByteArray(schnitt == 0 ? "/" : ".") : ziel.left(schnitt);
    const int fd = oeffnen(ordner, O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SichereDatei::SichereDatei(const QString& pfad) : pfad_(pfad)
{
    struct stat alt {};
    const QByteArray name = QFile::encodeName(pfad);
    const bool vorhanden = ::stat(name.constData(), &alt) == 0;
    if (!vorhanden && errno != ENOENT)
        throw dateifehler::NichtErstellt(pfad);
    // Renaming over a link would replace the link, not the file the user sees.
    ziel_ = vorhanden ? QFile::encodeName(QFileInfo(pfad).canonicalFilePath()) : name;
    if (vorhanden && (!S_ISREG(alt.st_mode) || ::faccessat(AT_FDCWD, ziel_.constData(), W_OK,
                                                           AT_EACCESS) != 0))
        throw dateifehler::NichtErstellt(pfad);

    for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
        temp_ = tempName(ziel_);
        fd_ = oeffnen(temp_, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ >= 0) {
        if (vorhanden)
            ::fchmod(fd_, alt.st_mode & 07777);
        puffer_.reserve(Puffergroesse);
        return;
    }
    temp_.clear();
    // The folder takes no new file; the file itself may still be written.
    if (vorhanden)
        fd_ = oeffnen(ziel_, O_RDWR);
    if (fd_ < 0)
        throw dateifehler::NichtErstellt(pfad);
}

SichereDatei::~SichereDatei()
{
    verwerfen();
}

void SichereDatei::verwerfen()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
    temp_.clear();
    puffer_.clear();
}

void SichereDatei::pufferLeeren()
{
    if (!allesSchreiben(fd_, puffer_.constData(), puffer_.size(), geschrieben_)) {
        verwerfen();
        throw dateifehler::Schreibfehler();
    }
    geschrieben_ += puffer_.size();
    puffer_.resize(0);
}

void SichereDatei::schreiben(QByteArrayView daten)
{
    if (fd_ < 0 || fertig_)
        throw dateifehler::Schreibfehler();
    puffer_.append(daten);
    // Writing directly, nothing touches the file before abschliessen().
    if (!temp_.isEmpty() && puffer_.size() >= Puffergroesse)
        pufferLeeren();
}

void SichereDatei::abschliessen()
{
    if (fd_ < 0 || fertig_)
        throw dateifehler::Schreibfehler();
    if (temp_.isEmpty()) {
        direktAbschliessen();
        return;
    }
    pufferLeeren();
    // The sync is where a full or failing disk reports what the writes left pending; the
    // size is what a rename would put in place; close() is where network file systems
    // report.
    struct stat st {};
    const bool sicher = ::fsync(fd_) == 0 && ::fstat(fd_, &st) == 0 && st.st_size == geschrieben_;
    const bool geschlossen = ::close(fd_) == 0;
    fd_ = -1;
    if (!sicher || !geschlossen) {
        verwerfen();
        throw dateifehler::Schreibfehler();
    }
    if (::rename(temp_.constData(), ziel_.constData()) != 0) {
        verwerfen();
        throw dateifehler::NichtErstellt(pfad_);
    }
    temp_.clear();
    fertig_ = true;
    ordnerSyncen(ziel_);
}

void SichereDatei::direktAbschliessen()
{
    struct stat st {};
    QByteArray alt;
    if (::fstat(fd_, &st) != 0) {
        verwerfen();
        throw dateifehler::Schreibfehler();
    }
    alt.resize(st.st_size);
    if (!allesLesen(fd_, alt.data(), alt.size())) {
        verwerfen();
        throw dateifehler::Schreibfehler();
    }
    const auto ersetzen = [this](const QByteArray& inhalt) {
        return allesSchreiben(fd_, inhalt.constData(), inhalt.size(), 0)
               && ::ftruncate(fd_, inhalt.size()) == 0 && ::fsync(fd_) == 0;
    };
    if (ersetzen(puffer_)) {
        // Synced already: what close() could still report has been reported.
        fertig_ = true;
        verwerfen();
        return;
    }
    const bool wiederhergestellt = ersetzen(alt);
    verwerfen();
    if (!wiederhergestellt)
        throw dateifehler::NichtWiederhergestellt(pfad_);
    throw dateifehler::Schreibfehler();
}

} // namespace dateien
