#pragma once
// What a running child process is doing, read from /proc: how many bytes it has written,
// which system call it waits in, which signals it has taken over. Tests take their moments
// from these, not from a clock, so that they hold on a machine of any speed and under any
// load.
#include <sys/types.h>
#include <thread>

namespace beobachtung {

// The bytes the process has handed to write(), pwrite() and their kin so far; -1 where
// the kernel does not say (the process is reaped, or the kernel keeps no such count).
long long geschrieben(pid_t pid);

// Whether the process has ended; it stays a zombie, for waitpid() and for geschrieben().
bool beendet(pid_t pid);

// All the bytes a whole run writes: waits for its end and leaves it to waitpid().
long long geschriebenBisZumEnde(pid_t pid);

// The number of the system call the process (its main thread) waits in right now; -1
// while it runs or when /proc does not say.
long systemaufruf(pid_t pid);

// Whether it waits in poll() or ppoll(): it found its pipe full or empty and waits for
// the other side.
bool wartetInPoll(pid_t pid);

// Whether it has taken over this signal with a handler of its own.
bool faengt(pid_t pid, int signal);

// Waits until `bedingung` holds; false when the process ended first. Spins, yielding
// only: a save of a few milliseconds must not pass while this sleeps.
template <class Bedingung>
bool warteBis(pid_t pid, Bedingung bedingung)
{
    while (!beendet(pid)) {
        if (bedingung())
            return true;
        std::this_thread::yield();
    }
    return false;
}

// Until the process has written at least `bytes`.
inline bool warteAufBytes(pid_t pid, long long bytes)
{
    return warteBis(pid, [&] { return geschrieben(pid) >= bytes; });
}

// Until it waits in poll().
inline bool warteAufPoll(pid_t pid)
{
    return warteBis(pid, [&] { return wartetInPoll(pid); });
}

} // namespace beobachtung
