/*
 * Adjusts the environment variables that Qt and D-Bus read, and takes care of a temporary runtime
 * folder for the run. Laufordner creates the folder only if the user has no private one, records
 * its path in a static buffer and registers the removal for the program's end. Destructor, static
 * method and registered callback all end in the same removal, which finds the folder through that
 * buffer. Both the bus and the folder must be settled before the application object exists.
 */
#include "ui/umgebung/Laufumgebung.h"

#include "dateien/Unterbrechungen.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace laufumgebung {
namespace {

// A plain array, so that a signal handler can read the path without allocating; empty means there
// is nothing to remove.
char ordner[PATH_MAX] = {}; // the run's own runtime folder, if it has one

// Empties a folder with async-signal-safe calls only, so that a signal handler may do it.
void leeren(int fd, int tiefe)
{
    alignas(dirent64) char puffer[4096];
    // Ends after a pass that removed nothing, so an entry that cannot be deleted does not keep it
    // running.
    for (bool weg = true; weg;) { // again from the start: removing shifts the listing
        weg = false;
        ::lseek(fd, 0, SEEK_SET);
        // The bare system call fills the buffer on the stack, whereas opendir would allocate
        // memory.
        for (long n; (n = ::syscall(SYS_getdents64, fd, puffer, sizeof puffer)) > 0;) {
            for (long ab = 0; ab < n;) {
                const auto* e = reinterpret_cast<const dirent64*>(puffer + ab);
                ab += e->d_reclen;
                const char* name = e->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                if (::unlinkat(fd, name, 0) == 0) {
                    weg = true;
                    continue;
                }
                // Levels 0 to 8 give at most nine nested calls, about 36 KiB of buffers on the
                // stack. O_NOFOLLOW keeps the descent out of linked folders.
                const int drin =
                    tiefe < 8 ? ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                              : -1;
                if (drin >= 0) {
                    leeren(drin, tiefe + 1);
                    ::close(drin);
                    weg = ::unlinkat(fd, name, AT_REMOVEDIR) == 0 || weg;
                }
            }
        }
    }
}

void entfernen()
{
    // A second call does no harm: the folder is gone by then, so open and rmdir simply fail.
    if (ordner[0] == '\0')
        return;
    const int fd = ::open(ordner, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        leeren(fd, 0);
        ::close(fd);
    }
    ::rmdir(ordner);
}

// The user's own folder that nobody else may enter.
bool privat(const QByteArray& pfad)
{
    // lstat makes a symbolic link fail the folder test; the mask 077 rejects any right for group
    // or others, so 0700 passes and 0750 does not.
    struct stat st {};
    return pfad.startsWith('/') && ::lstat(pfad.constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

void ohneEigenenBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (privat(laufzeit) && ::stat((laufzeit + "/bus").constData(), &st) == 0
        && S_ISSOCK(st.st_mode))
        return;
    // Any non-empty address keeps the library from looking for a bus or starting one; this one
    // names no usable transport.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

Laufordner::Laufordner()
{
    if (privat(qgetenv("XDG_RUNTIME_DIR")))
        return;
    QByteArray tmp = qgetenv("TMPDIR");
    if (!tmp.startsWith('/'))
        tmp = "/tmp";
    QByteArray vorlage = tmp + "/borkan-XXXXXX";
    // mkdtemp replaces the X's in place and creates the folder with mode 0700. The length test
    // leaves room for the terminating null.
    if (vorlage.size() >= PATH_MAX || ::mkdtemp(vorlage.data()) == nullptr)
        return;
    // The path must be in place before the removal is registered, as the callback reads it from
    // there.
    std::memcpy(ordner, vorlage.constData(), std::size_t(vorlage.size()) + 1);
    qputenv("XDG_RUNTIME_DIR", vorlage);
    dateien::beimBeendenAufraeumen(entfernen);
}

Laufordner::~Laufordner()
{
    entfernen();
}

void Laufordner::entfernen()
{
    laufumgebung::entfernen();
}

} // namespace laufumgebung
