// A file system for tests that mirrors a folder and fails one step the way a sick disk
// or a network share does: the sync, the close that reports pending writes, the rename,
// a write (no space), or creating a file; or, as a broken disk or driver does, reports
// every write as whole but stores one byte less (kurz); or stalls every write until the
// writer is interrupted by a signal, as a disk that hangs (haengt).
//
//   fehlerdateisystem QUELLE EINHAENGEPUNKT
//                     fsync|flush|rename|write|kurz|haengt|create|create+fsync
//
// create+fsync: a folder that takes no new file on a disk whose every sync fails.
//
// Runs in the foreground until it is unmounted or gets SIGTERM.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
std::string quelle;
std::string schritt;
} // namespace

// Each operation on the mirrored folder; named as FUSE names them.
namespace op {

std::string echt(const char* pfad)
{
    return quelle + pfad;
}

int fehler(int r)
{
    return r < 0 ? -errno : r;
}

// The page cache off, so that each write reaches write() here.
void* init(fuse_conn_info*, fuse_config* einstellung)
{
    einstellung->direct_io = 1;
    // A file removed while still open goes at once, as on a disk. Else libfuse keeps it as
    // .fuse_hidden... until its release, which reaches this helper only some time after
    // the saver's close has returned, and a test that looks at once finds it.
    einstellung->hard_remove = 1;
    return nullptr;
}

int getattr(const char* pfad, struct stat* st, fuse_file_info*)
{
    return fehler(::lstat(echt(pfad).c_str(), st));
}

int access(const char* pfad, int maske)
{
    return fehler(::access(echt(pfad).c_str(), maske));
}

int readdir(const char* pfad, void* puffer, fuse_fill_dir_t fuellen, off_t, fuse_file_info*,
            fuse_readdir_flags)
{
    DIR* d = ::opendir(echt(pfad).c_str());
    if (!d)
        return -errno;
    while (dirent* e = ::readdir(d))
        fuellen(puffer, e->d_name, nullptr, 0, fuse_fill_dir_flags(0));
    ::closedir(d);
    return 0;
}

int open(const char* pfad, fuse_file_info* fi)
{
    const int fd = ::open(echt(pfad).c_str(), fi->flags);
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int create(const char* pfad, mode_t modus, fuse_file_info* fi)
{
    if (schritt == "create" || schritt == "create+fsync")
        return -EACCES;
    const int fd = ::open(echt(pfad).c_str(), fi->flags | O_CREAT, modus);
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int read(const char*, char* puffer, size_t n, off_t ab, fuse_file_info* fi)
{
    return fehler(static_cast<int>(::pread(static_cast<int>(fi->fh), puffer, n, ab)));
}

int write(const char*, const char* puffer, size_t n, off_t ab, fuse_file_info* fi)
{
    if (schritt == "write")
        return -ENOSPC;
    if (schritt == "haengt") {
        // Until the kernel passes on that the writer got a signal.
        while (!fuse_interrupted()) {
            const timespec weile{0, 10'000'000};
            ::nanosleep(&weile, nullptr);
        }
        return -EINTR;
    }
    if (schritt == "kurz") {
        const ssize_t r = ::pwrite(static_cast<int>(fi->fh), puffer, n > 0 ? n - 1 : 0, ab);
        return r < 0 ? -errno : static_cast<int>(n);
    }
    return fehler(static_cast<int>(::pwrite(static_cast<int>(fi->fh), puffer, n, ab)));
}

// What close() reports; where writes are cached, this is where they can fail last.
int flush(const char*, fuse_file_info*)
{
    if (schritt == "flush")
        return -EIO;
    return 0;
}

int release(const char*, fuse_file_info* fi)
{
    ::close(static_cast<int>(fi->fh));
    return 0;
}

int fsync(const char*, int, fuse_file_info* fi)
{
    if (schritt == "fsync" || schritt == "create+fsync")
        return -EIO;
    return fehler(::fsync(static_cast<int>(fi->fh)));
}

int rename(const char* von, const char* nach, unsigned int flags)
{
    if (flags != 0)
        return -EINVAL;
    if (schritt == "rename")
        return -EIO;
    return fehler(::rename(echt(von).c_str(), echt(nach).c_str()));
}

int unlink(const char* pfad)
{
    return fehler(::unlink(echt(pfad).c_str()));
}

int mkdir(const char* pfad, mode_t modus)
{
    return fehler(::mkdir(echt(pfad).c_str(), modus));
}

int rmdir(const char* pfad)
{
    return fehler(::rmdir(echt(pfad).c_str()));
}

int truncate(const char* pfad, off_t groesse, fuse_file_info* fi)
{
    if (fi)
        return fehler(::ftruncate(static_cast<int>(fi->fh), groesse));
    return fehler(::truncate(echt(pfad).c_str(), groesse));
}

int chmod(const char* pfad, mode_t modus, fuse_file_info* fi)
{
    if (fi)
        return fehler(::fchmod(static_cast<int>(fi->fh), modus));
    return fehler(::chmod(echt(pfad).c_str(), modus));
}

int utimens(const char* pfad, const timespec zeiten[2], fuse_file_info*)
{
    return fehler(::utimensat(AT_FDCWD, echt(pfad).c_str(), zeiten, AT_SYMLINK_NOFOLLOW));
}

int statfs(const char* pfad, struct statvfs* st)
{
    return fehler(::statvfs(echt(pfad).c_str(), st));
}

} // namespace op

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s QUELLE EINHAENGEPUNKT SCHRITT\n", argv[0]);
        return 2;
    }
    quelle = argv[1];
    schritt = argv[3];
    fuse_operations tabelle{};
    tabelle.init = op::init;
    tabelle.getattr = op::getattr;
    tabelle.access = op::access;
    tabelle.readdir = op::readdir;
    tabelle.open = op::open;
    tabelle.create = op::create;
    tabelle.read = op::read;
    tabelle.write = op::write;
    tabelle.flush = op::flush;
    tabelle.release = op::release;
    tabelle.fsync = op::fsync;
    tabelle.rename = op::rename;
    tabelle.unlink = op::unlink;
    tabelle.mkdir = op::mkdir;
    tabelle.rmdir = op::rmdir;
    tabelle.truncate = op::truncate;
    tabelle.chmod = op::chmod;
    tabelle.utimens = op::utimens;
    tabelle.statfs = op::statfs;
    // In the foreground; single-threaded, but for a stalled write, beside which the
    // interruption and every other request must still be read.
    const bool einzeln = schritt != "haengt";
    char* args[] = {argv[0],
                    argv[2],
                    const_cast<char*>("-f"),
                    const_cast<char*>("-o"),
                    const_cast<char*>("fsname=fehlerdateisystem"),
                    const_cast<char*>("-s"),
                    nullptr};
    return fuse_main(einzeln ? 6 : 5, args, &tabelle, nullptr);
}
