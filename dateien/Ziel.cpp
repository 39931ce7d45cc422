#include "dateien/Ziel.h"

#include "dateien/Dateifehler.h"
#include "dateien/Systemaufrufe.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace dateien {
namespace {

bool offenFuerAlle(const struct stat& ordner)
{
    return (ordner.st_mode & S_ISVTX) && (ordner.st_mode & S_IWOTH);
}

// Not the saver's, not the folder owner's, in a folder open to all.
bool fremd(const struct stat& ordner, const struct stat& st)
{
    return offenFuerAlle(ordner) && st.st_uid != ::geteuid() && st.st_uid != ordner.st_uid;
}

QByteArray lesenVerweis(const QByteArray& pfad)
{
    QByteArray ziel(PATH_MAX, '\0');
    const ssize_t n = ::readlink(pfad.constData(), ziel.data(), ziel.size());
    if (n <= 0 || n >= ziel.size())
        return {};
    ziel.truncate(n);
    return ziel;
}

} // namespace

Ziel zielFinden(const QString& pfad)
{
    const auto nichtErstellt = [&] { return dateifehler::NichtErstellt(pfad); };
    QByteArray rest = QFile::encodeName(pfad);
    if (rest.isEmpty())
        throw nichtErstellt();
    if (!rest.startsWith('/')) {
        char hier[PATH_MAX];
        if (!::getcwd(hier, sizeof hier))
            throw nichtErstellt();
        rest = QByteArray(hier) + '/' + rest;
    }
    QByteArrayList teile = rest.split('/');
    QByteArray fertig; // resolved so far: "" is the root
    for (int verweise = 0; !teile.isEmpty();) {
        const QByteArray teil = teile.takeFirst();
        if (teil.isEmpty() || teil == ".")
            continue;
        if (teil == "..") {
            fertig.truncate(std::max<qsizetype>(0, fertig.lastIndexOf('/')));
            continue;
        }
        const QByteArray kandidat = fertig + '/' + teil;
        struct stat st {};
        if (::lstat(kandidat.constData(), &st) != 0) {
            if (errno != ENOENT || !teile.isEmpty())
                throw nichtErstellt();
            fertig = kandidat; // a new file
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            fertig = kandidat;
            continue;
        }
        struct stat ordner {};
        if (++verweise > 40 || ::stat(fertig.isEmpty() ? "/" : fertig.constData(), &ordner) != 0)
            throw nichtErstellt();
        if (fremd(ordner, st))
            throw dateifehler::FremdeVerknuepfung(pfad, QFile::decodeName(kandidat));
        const QByteArray verweis = lesenVerweis(kandidat);
        if (verweis.isEmpty())
            throw nichtErstellt();
        if (verweis.startsWith('/'))
            fertig.clear();
        teile = verweis.split('/') + teile;
    }
    Ziel ziel;
    ziel.pfad = fertig.isEmpty() ? QByteArray("/") : fertig;
    ziel.vorhanden = ::lstat(ziel.pfad.constData(), &ziel.st) == 0;
    if (::stat(posix::ordnerVon(ziel.pfad).constData(), &ziel.ordner) != 0)
        throw nichtErstellt();
    return ziel;
}

void fremdeDateiAblehnen(const QString& pfad, const Ziel& ziel, const struct stat& st)
{
    if (fremd(ziel.ordner, st))
        throw dateifehler::FremdeDatei(pfad);
}

bool ersetzenVerweigert(const Ziel& ziel, const struct stat& st)
{
    const uid_t ich = ::geteuid();
    return (ziel.ordner.st_mode & S_ISVTX) && ich != 0 && ich != st.st_uid
           && ich != ziel.ordner.st_uid;
}

} // namespace dateien
