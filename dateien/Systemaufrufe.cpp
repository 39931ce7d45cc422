/*
 * Reads, writes, copies and compares byte ranges, waits for locks, and makes parts of file names.
 * Each read and write names its offset, so a descriptor's own position neither matters nor moves.
 * kopieren() and beginntMit() go through lesen() and allesSchreiben() in pieces of at most 1 MiB.
 * Where a call is interrupted, `pruefen` either throws, which ends the whole operation, or
 * returns, and the call is repeated.
 */
#include "dateien/Systemaufrufe.h"

#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace dateien::posix {
namespace {

// The piece in which whole files are copied and compared.
constexpr qint64 Kopiergroesse = 1024 * 1024;

} // namespace

bool allesSchreiben(int fd, const char* daten, qint64 anzahl, qint64 ab, const Pruefen& pruefen)
{
    rlimit grenze{};
    // Checked before the first byte: with a limit of 1000 and `ab` 900, 100 bytes pass, while 101
    // fail with nothing written.
    if (anzahl > 0 && ::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(ab + anzahl) > grenze.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    while (anzahl > 0) {
        const ssize_t n = ::pwrite(fd, daten, static_cast<size_t>(anzahl), ab);
        // EINTR means that nothing was transferred, so the same range is tried again.
        if (n < 0 && errno == EINTR) {
            pruefen();
            continue;
        }
        if (n <= 0)
            return false;
        // A write may take only part; the three move together, so the rest goes right behind it.
        daten += n;
        anzahl -= n;
        ab += n;
    }
    return true;
}

qint64 lesen(int fd, char* daten, qint64 anzahl, qint64 ab, const Pruefen& pruefen)
{
    qint64 gelesen = 0;
    while (gelesen < anzahl) {
        const ssize_t n =
            ::pread(fd, daten + gelesen, static_cast<size_t>(anzahl - gelesen), ab + gelesen);
        if (n < 0 && errno == EINTR) {
            pruefen();
            continue;
        }
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        gelesen += n;
    }
    return gelesen;
}

bool kopieren(int von, int nach, qint64 anzahl, const Pruefen& pruefen)
{
    const std::unique_ptr<char[]> puffer(new char[Kopiergroesse]);
    for (qint64 ab = 0; ab < anzahl;) {
        // Calls on a local disk may never be interrupted, so the save is also asked before each
        // piece.
        pruefen();
        const qint64 n =
            lesen(von, puffer.get(), std::min(Kopiergroesse, anzahl - ab), ab, pruefen);
        // No bytes before `anzahl` is reached means the source is shorter than expected, which is
        // a failure, not a short copy.
        if (n <= 0 || !allesSchreiben(nach, puffer.get(), n, ab, pruefen))
            return false;
        ab += n;
    }
    return true;
}

bool beginntMit(int fd, qint64 groesse, int praefix, qint64 praefixGroesse)
{
    if (praefixGroesse > groesse)
        return false;
    const std::unique_ptr<char[]> a(new char[Kopiergroesse]), b(new char[Kopiergroesse]);
    // The comparison cannot be given up: an interrupted read is simply repeated. A read error
    // counts as a difference.
    const Pruefen nichts = [] {};
    for (qint64 ab = 0; ab < praefixGroesse;) {
        const qint64 n = std::min(Kopiergroesse, praefixGroesse - ab);
        if (lesen(fd, a.get(), n, ab, nichts) != n || lesen(praefix, b.get(), n, ab, nichts) != n
            || std::memcmp(a.get(), b.get(), size_t(n)) != 0)
            return false;
        ab += n;
    }
    return true;
}

QByteArray ordnerVon(const QByteArray& pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    // "/a/b" gives "/a", "/a" gives "/", and "a" gives ".".
    return schnitt <= 0 ? QByteArray(schnitt == 0 ? "/" : ".") : pfad.left(schnitt);
}

QByteArray dateiname(const QByteArray& pfad, int platz)
{
    QByteArray name = pfad.mid(pfad.lastIndexOf('/') + 1);
    return name.size() > NAME_MAX - platz ? QByteArray("borkan") : name;
}

QByteArray zufall(int laenge)
{
    static constexpr char Zeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray rest(laenge, '\0');
    // Letters and digits only, so the result can stand in any file name; the -1 leaves out the
    // array's closing NUL.
    for (char& c : rest)
        c = Zeichen[QRandomGenerator::global()->bounded(int(sizeof Zeichen - 1))];
    return rest;
}

mode_t aktuelleUmask()
{
    // umask() tells the old value only by setting a new one, so the second call puts it back.
    const mode_t maske = ::umask(077);
    ::umask(maske);
    return maske;
}

bool gleicheDatei(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sperren(int fd, int fristMs, const Pruefen& pruefen)
{
    using Uhr = std::chrono::steady_clock;
    const auto ende = Uhr::now() + std::chrono::milliseconds(fristMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        // Asked before the clock, so giving up wins over the time limit. The lock itself is tried
        // first, even with a limit of 0.
        pruefen();
        if (Uhr::now() >= ende) {
            // errno may be EINTR here or changed by `pruefen`.
            errno = EWOULDBLOCK;
            return false;
        }
        ::poll(nullptr, 0, 10);
    }
    return true;
}

} // namespace dateien::posix
