#pragma once
#include <QByteArray>

#include <sys/types.h>

// Who may do what with the new file: what the old one allowed, or for a new file what
// creating it plainly would have given.
namespace dateien::rechte {

// Every extended attribute of the old file (its ACL among them) onto the new one, and
// an ACL that the folder's default ACL gave the new file and the old did not have taken
// away again; false where one of them cannot be set. A file system without attributes
// has none to carry.
bool attributeUebertragen(int alt, int neu);

// What open(O_CREAT, 0666) would give a file in `ordner`: the folder's default ACL,
// masked by 0666 as the system masks it, else 0666 less the umask.
bool wieNeuAngelegt(int fd, const QByteArray& ordner);

// The mode; where the file system cannot hold modes (FAT: ENOSYS, EPERM), the file keeps
// the one the file system gives every file, and that is no failure.
bool modusSetzen(int fd, mode_t modus);

} // namespace dateien::rechte
