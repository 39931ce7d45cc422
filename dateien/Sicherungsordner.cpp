/*
 * Picks a private folder, creates the locked copy file in it, and later finds copies whose save
 * has ended. waehlen() sets the folder and whether this object made it; kopieAnlegen() builds on
 * that choice, and the destructor removes only a folder made here. reste() needs no object: it
 * recognises copies by the device and inode in their names, and by a lock that it can take itself.
 */
#include "dateien/Sicherungsordner.h"

#include "dateien/Systemaufrufe.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

namespace dateien {
namespace {

// A relative TMPDIR would depend on the working directory, so only an absolute one counts.
QByteArray tmp()
{
    const QByteArray t = qgetenv("TMPDIR");
    return t.startsWith('/') ? t : QByteArray("/tmp");
}

// The user's folder that nobody else may write, not a link.
bool eigenerOrdner(const QByteArray& pfad)
{
    const int fd = posixOeffnen(pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    // Asked of the open descriptor, so the answer holds for the folder that was opened. 022 are
    // the write bits of group and others: 0755 passes, 0775 does not.
    const bool eigen = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && !(st.st_mode & 022);
    ::close(fd);
    return eigen;
}

// Device 2049 and inode 77 give ".2049-77."; the dots at both ends keep inode 77 from matching 770
// in reste()'s pattern.
QByteArray kennung(const struct stat& st)
{
    return '.' + QByteArray::number(quint64(st.st_dev)) + '-'
           + QByteArray::number(quint64(st.st_ino)) + '.';
}

} // namespace

QByteArray Sicherungsordner::imCache()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (cache.startsWith('/'))
        return cache + "/borkan";
    const QByteArray heim = qgetenv("HOME");
    return heim.startsWith('/') ? heim + "/.cache/borkan" : QByteArray();
}

Sicherungsordner::Sicherungsordner()
{
    waehlen();
}

Sicherungsordner::~Sicherungsordner()
{
    if (selbstGemacht_)
        ::rmdir(pfad_.constData()); // left where it still holds a copy
}

bool Sicherungsordner::waehlen()
{
    selbstGemacht_ = false;
    pfad_ = imCache();
    struct stat cache {};
    if (!pfad_.isEmpty() && ::stat(posix::ordnerVon(pfad_).constData(), &cache) == 0
        && S_ISDIR(cache.st_mode)) {
        // Failure is normal where the folder exists already; eigenerOrdner() then decides whether
        // it will do.
        selbstGemacht_ = ::mkdir(pfad_.constData(), 0700) == 0;
        if (eigenerOrdner(pfad_))
            return true;
        if (selbstGemacht_)
            ::rmdir(pfad_.constData());
    }
    QByteArray vorlage = tmp() + "/borkan-XXXXXX";
    // mkdtemp() puts the real name into `vorlage` itself.
    selbstGemacht_ = ::mkdtemp(vorlage.data()) != nullptr;
    pfad_ = selbstGemacht_ ? vorlage : QByteArray();
    return selbstGemacht_;
}

int Sicherungsordner::kopieAnlegen(const QByteArray& ziel, const struct stat& st, QByteArray& pfad)
{
    // Another save that ends may remove the empty folder just made; then it is made again.
    for (int versuch = 0; versuch < 100 && !pfad_.isEmpty(); ++versuch) {
        // The 60 bytes kept free suffice: two numbers of at most 20 digits, three separators and 6
        // random characters make 49.
        pfad = pfad_ + '/' + posix::dateiname(ziel, 60) + kennung(st) + posix::zufall(6);
        const int fd = posixOeffnen(pfad.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX); // new: nobody else holds it
            return fd;
        }
        // A name already taken needs only new random characters, a vanished folder a new choice;
        // any other error would come again.
        if (errno != EEXIST && (errno != ENOENT || !waehlen()))
            break;
    }
    pfad.clear();
    return -1;
}

QByteArrayList Sicherungsordner::reste(const struct stat& st)
{
    QStringList ordner;
    if (!imCache().isEmpty())
        ordner << QFile::decodeName(imCache());
    const QDir t(QFile::decodeName(tmp()));
    for (const QString& name :
         t.entryList({QStringLiteral("borkan-??????")}, QDir::Dirs | QDir::Hidden, QDir::NoSort))
        if (eigenerOrdner(QFile::encodeName(t.filePath(name))))
            ordner << t.filePath(name);
    QByteArrayList gefunden;
    const QString muster =
        QStringLiteral("*") + QFile::decodeName(kennung(st)) + QStringLiteral("??????");
    for (const QString& o : ordner) {
        for (const QString& name :
             QDir(o).entryList({muster}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
            const QByteArray pfad = QFile::encodeName(o + QLatin1Char('/') + name);
            // O_NONBLOCK keeps the open from waiting on a pipe, which QDir::System lists too.
            const int fd = posixOeffnen(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
            struct stat k {};
            // A running save's copy is still locked, so LOCK_NB fails at once and it is left out.
            if (fd >= 0 && ::fstat(fd, &k) == 0 && S_ISREG(k.st_mode) && k.st_uid == ::geteuid()
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                gefunden << pfad;
            if (fd >= 0)
                ::close(fd);
        }
    }
    return gefunden;
}

} // namespace dateien
