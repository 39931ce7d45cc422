#pragma once
// What a running child process is doing, read from /proc: how many bytes it has written
// and whether it waits in poll(). Tests take their moments from these, not from a clock,
// so that they hold on a machine of any speed and under any load.
#include <cerrno>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

namespace beobachtung {

// The bytes the process has handed to write(), pwrite() and their kin so far; -1 where
// the kernel does not say (the process is reaped, or the kernel keeps no such count).
inline long long geschrieben(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    long long wert = 0;
    while (io >> name >> wert)
        if (name == "wchar:")
            return wert;
    return -1;
}

// Whether the process has ended; it stays a zombie, for waitpid() and for geschrieben().
inline bool beendet(pid_t pid)
{
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        if (errno != EINTR)
            return true;
    return info.si_pid == pid;
}

// All the bytes a whole run writes: waits for its end and leaves it to waitpid().
inline long long geschriebenBisZumEnde(pid_t pid)
{
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0)
        if (errno != EINTR)
            return -1;
    return geschrieben(pid);
}

// Waits until the process has written at least `bytes`; false when it ended first.
// Spins, yielding only: a save of a few milliseconds must not pass while this sleeps.
inline bool warteAufBytes(pid_t pid, long long bytes)
{
    while (!beendet(pid)) {
        if (geschrieben(pid) >= bytes)
            return true;
        std::this_thread::yield();
    }
    return false;
}

// Whether the process (its main thread) waits in poll() or ppoll() right now: it found
// its pipe full or empty and waits for the other side.
inline bool wartetInPoll(pid_t pid)
{
    std::ifstream aufruf("/proc/" + std::to_string(pid) + "/syscall");
    long nummer = -1;
    if (!(aufruf >> nummer))
        return false; // "running"
#ifdef SYS_poll
    if (nummer == SYS_poll)
        return true;
#endif
    return nummer == SYS_ppoll;
}

// Waits until wartetInPoll() holds; false when the process ended first.
inline bool warteAufPoll(pid_t pid)
{
    while (!beendet(pid)) {
        if (wartetInPoll(pid))
            return true;
        std::this_thread::yield();
    }
    return false;
}

} // namespace beobachtung
