/*
 * Runs steps and programs in forked children, so that a hang, a crash or a change of user stays
 * out of the calling process. ausfuehren() collects a report through a pipe under a deadline and
 * reaps its child itself, while abspalten() and starten() hand back a pid that the caller has to
 * reap, for instance with warten() or endeAbwarten(). Sperre keeps a file lock in a child of its
 * own, with one pipe to announce the lock and another whose closing ends it.
 */
#include "tests/hilfen/Kindprozess.h"

#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kindprozess {

std::optional<std::string> ausfuehren(const std::function<void()>& schritt,
                                      std::chrono::milliseconds frist)
{
    int rohr[2];
    if (::pipe(rohr) != 0)
        return "<pipe>";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "<fork>";
    if (pid == 0) {
        ::close(rohr[0]);
        std::string bericht = Erfolg;
        try {
            schritt();
        } catch (const std::exception& e) {
            bericht = e.what();
        }
        const char* p = bericht.data();
        std::size_t rest = bericht.size();
        while (rest > 0) {
            const ssize_t n = ::write(rohr[1], p, rest);
            if (n <= 0)
                break;
            p += n;
            rest -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string bericht;
    const auto ende = std::chrono::steady_clock::now() + frist;
    bool fertig = false;
    // The pipe is drained before the child is waited for: a report larger than the pipe holds
    // would otherwise block the child in write() while the parent waits for its end.
    while (!fertig) {
        // The cast rounds down, so with 0.6 ms left the count is 0 and the step counts as timed
        // out.
        const auto bleibt = std::chrono::duration_cast<std::chrono::milliseconds>(
            ende - std::chrono::steady_clock::now());
        if (bleibt.count() <= 0)
            break;
        pollfd p{rohr[0], POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(bleibt.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        char puffer[4096];
        const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
        if (n > 0)
            bericht.append(puffer, static_cast<std::size_t>(n));
        else
            fertig = true;
    }
    ::close(rohr[0]);
    if (!fertig)
        ::kill(pid, SIGKILL);
    const int status = warten(pid);
    if (!fertig)
        return std::nullopt;
    if (WIFSIGNALED(status))
        return "<Signal " + std::to_string(WTERMSIG(status)) + ">";
    return bericht;
}

// The child never returns into the caller's code. It leaves through _exit(), which skips the exit
// handlers and unflushed stdio buffers copied from the parent.
pid_t abspalten(const std::function<void()>& schritt)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            schritt();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    return pid;
}

pid_t starten(const std::vector<std::string>& argv, int aus, int fehler,
              const std::function<void()>& imKind)
{
    // Made before the fork: the child only hands them on.
    std::vector<std::string> kopie = argv;
    // These pointers lead into the strings of kopie, which must stay unchanged until execv(); the
    // fork gives the child both at the same addresses.
    std::vector<char*> zeiger;
    for (std::string& a : kopie)
        zeiger.push_back(a.data());
    zeiger.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int leer = ::open("/dev/null", O_RDWR);
    ::dup2(leer, 0);
    ::dup2(aus >= 0 ? aus : leer, 1);
    ::dup2(fehler >= 0 ? fehler : leer, 2);
    // An ignored signal stays ignored across execv(), so the default action is restored here.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
        std::signal(s, SIG_DFL);
    // Runs after the redirection and the signal reset, so the callback can override either for the
    // new program.
    if (imKind)
        imKind();
    ::execv(zeiger[0], zeiger.data());
    ::_exit(127);
}

int warten(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

int endeAbwarten(pid_t pid, std::chrono::milliseconds grenze)
{
    const auto ende = std::chrono::steady_clock::now() + grenze;
    int status = 0;
    // A result of 0 means the child is still running. Past the limit it is killed and reaped, so
    // -1 leaves no zombie behind.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > ende) {
            ::kill(pid, SIGKILL);
            warten(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

bool benutzerWerden(uid_t uid, gid_t gid, const std::vector<gid_t>& gruppen)
{
    // The user ID goes last, since a process that has given up root may no longer change its
    // groups. Setting the real, effective and saved IDs together leaves no way back.
    return ::setgroups(gruppen.size(), gruppen.data()) == 0 && ::setresgid(gid, gid, gid) == 0
           && ::setresuid(uid, uid, uid) == 0;
}

Sperre::Sperre(const std::string& pfad, std::optional<uid_t> benutzer)
{
    int gesperrt[2], frei[2];
    // Without O_CLOEXEC a program started meanwhile would inherit the write end of frei, and
    // closing frei_ would no longer wake the holder.
    if (::pipe2(gesperrt, O_CLOEXEC) != 0)
        return;
    if (::pipe2(frei, O_CLOEXEC) != 0) {
        ::close(gesperrt[0]);
        ::close(gesperrt[1]);
        return;
    }
    halter_ = ::fork();
    if (halter_ == 0) {
        ::close(frei[1]);
        ::close(gesperrt[0]);
        if (benutzer && !benutzerWerden(*benutzer, *benutzer))
            ::_exit(3);
        const int fd = ::open(pfad.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(gesperrt[1], "x", 1) != 1)
            ::_exit(4);
        char x;
        // Nothing is ever written to this pipe: read() returns once its write end is closed, which
        // also happens when the parent dies, and the holder's exit drops the lock.
        [[maybe_unused]] const auto r = ::read(frei[0], &x, 1); // until it is let go
        ::_exit(0);
    }
    ::close(gesperrt[1]);
    ::close(frei[0]);
    frei_ = frei[1];
    char x;
    // If the holder fails before it has the lock, it exits without writing, so read() gives 0 and
    // gehalten_ becomes false.
    gehalten_ = halter_ > 0 && ::read(gesperrt[0], &x, 1) == 1;
    ::close(gesperrt[0]);
}

bool Sperre::freigeben()
{
    if (frei_ >= 0)
        ::close(frei_);
    frei_ = -1;
    if (halter_ <= 0)
        return false;
    // Waiting for the holder's end makes sure that the lock is gone on return; a second call finds
    // halter_ at -1 and gives false.
    const bool beendet = warten(halter_) != -1;
    halter_ = -1;
    return beendet;
}

} // namespace kindprozess
