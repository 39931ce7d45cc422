/*
 * Answers each question about a process from a fresh read of /proc or a waitid() call and stores
 * nothing between calls. The waits pass WNOWAIT, so an ended child stays a zombie whose /proc
 * entry can still be read and which can be reaped later.
 */
#include "tests/hilfen/Beobachtung.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace beobachtung {

namespace {

std::string datei(pid_t pid, const char* name)
{
    return "/proc/" + std::to_string(pid) + "/" + name;
}

} // namespace

long long geschrieben(pid_t pid)
{
    std::ifstream io(datei(pid, "io"));
    std::string name;
    long long wert = 0;
    while (io >> name >> wert)
        if (name == "wchar:")
            return wert;
    return -1;
}

bool beendet(pid_t pid)
{
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        if (errno != EINTR)
            return true;
    // While the child still runs, WNOHANG makes waitid() return 0 as well, but si_pid stays 0 and
    // so differs from pid.
    return info.si_pid == pid;
}

long long geschriebenBisZumEnde(pid_t pid)
{
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0)
        if (errno != EINTR)
            return -1;
    return geschrieben(pid);
}

long systemaufruf(pid_t pid)
{
    std::ifstream aufruf(datei(pid, "syscall"));
    long nummer = -1;
    if (!(aufruf >> nummer))
        return -1; // "running"
    return nummer;
}

bool wartetInPoll(pid_t pid)
{
    const long nummer = systemaufruf(pid);
#ifdef SYS_poll
    if (nummer == SYS_poll)
        return true;
#endif
    return nummer == SYS_ppoll;
}

bool faengt(pid_t pid, int signal)
{
    std::ifstream status(datei(pid, "status"));
    // Signal n is bit n - 1 of this hex mask: for SIGTERM, 15, a mask of 4000 shifted right by 14
    // gives 1.
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("SigCgt:", 0) == 0)
            return (std::stoull(zeile.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

} // namespace beobachtung
