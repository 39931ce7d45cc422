/*
 * Wraps Qt's file classes and a few system calls for tests and reports failure through return
 * values or a stored reason. Paths pass through systempfad() before they reach a system call.
 * EigenesTmpfs uses its reason text as its state: empty means mounted, and the destructor unmounts
 * only then.
 */
#include "tests/hilfen/Dateien.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hilfen {

QByteArray systempfad(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(Fehlt);
}

bool anlegen(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool anlegen(const QString& pfad, const QByteArray& bytes, uid_t besitzer, mode_t modus)
{
    // The mode is set last because chown() may clear the set-user-ID and set-group-ID bits.
    return anlegen(pfad, bytes) && ::chown(systempfad(pfad).constData(), besitzer, besitzer) == 0
           && ::chmod(systempfad(pfad).constData(), modus) == 0;
}

std::set<QString> eintraege(const QString& ordner)
{
    // QDir::System brings in pipes, sockets and links that lead nowhere, which entryList() would
    // otherwise leave out.
    const QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    return {namen.begin(), namen.end()};
}

dev_t geraet(const QString& pfad)
{
    struct stat st {};
    return ::stat(systempfad(pfad).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

EigenesTmpfs::EigenesTmpfs()
{
    if (::geteuid() != 0)
        grund_ = "mounting a tmpfs needs root";
    else if (!ordner_.isValid())
        grund_ = "no temporary folder";
    else if (::mount("tmpfs", systempfad(ordner_.path()).constData(), "tmpfs", 0,
                     "size=1m,mode=0700")
             != 0)
        grund_ = std::string("tmpfs cannot be mounted here: ") + std::strerror(errno);
}

// This body runs before ordner_ is destroyed, so the folder is unmounted by the time QTemporaryDir
// removes it.
EigenesTmpfs::~EigenesTmpfs()
{
    if (eingehaengt())
        ::umount2(systempfad(ordner_.path()).constData(), MNT_DETACH);
}

bool EigenesTmpfs::fuellen(qsizetype frei)
{
    const int fd = ::open(systempfad(pfad(QStringLiteral("fueller"))).constData(),
                          O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'F');
    off_t groesse = 0;
    for (ssize_t n; (n = ::write(fd, block.constData(), block.size())) > 0;)
        groesse += n;
    // errno still comes from the write() that ended the loop. With 8192 bytes written and frei at
    // 4096 the file is cut to 4096; a frei above the file's size cuts it to 0.
    const bool voll = errno == ENOSPC && ::ftruncate(fd, std::max<off_t>(0, groesse - frei)) == 0;
    ::close(fd);
    return voll;
}

} // namespace hilfen
