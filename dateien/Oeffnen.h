#pragma once
#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>

namespace dateien {

// open(2), tried again when a signal interrupts it; never inherited by a child process,
// never the controlling terminal. -1 with errno on failure.
inline int posixOeffnen(const char* pfad, int flags, mode_t modus = 0)
{
    int fd;
    do
        fd = ::open(pfad, flags | O_CLOEXEC | O_NOCTTY, modus);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace dateien
