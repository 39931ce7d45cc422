#pragma once
// Runs a step in a forked child: a resource limit or a dropped user stays in the child,
// and a step that blocks is killed at its deadline instead of hanging the suite.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <exception>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kindprozess {

inline constexpr char Erfolg[] = "<erfolg>";

// What the step reported: Erfolg, or the message of what it threw; "<Signal N>" when the
// child died; nothing when it was still running at the deadline.
inline std::optional<std::string>
ausfuehren(const std::function<void()>& schritt,
           std::chrono::milliseconds frist = std::chrono::seconds(20))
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
    while (!fertig) {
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
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!fertig)
        return std::nullopt;
    if (WIFSIGNALED(status))
        return "<Signal " + std::to_string(WTERMSIG(status)) + ">";
    return bericht;
}

} // namespace kindprozess

// Called by the safe writer at the moments where another process could act (the test
// build defines the writer's hook in Pruefhaken.cpp); empty: nothing happens.
namespace pruefhaken {
inline std::function<void(const std::string& schritt, const std::string& pfad)> tun;
} // namespace pruefhaken
