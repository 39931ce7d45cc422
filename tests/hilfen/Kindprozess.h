#pragma once
// Child processes of a test: a step in a forked child, a program started with the
// descriptors it needs, waiting for either, another user's rights, and another process
// that holds a file's lock.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kindprozess {

inline constexpr char Erfolg[] = "<erfolg>";

// Runs a step in a forked child: a resource limit or a dropped user stays in the child,
// and a step that blocks is killed at its deadline instead of hanging the suite.
// What the step reported: Erfolg, or the message of what it threw; "<Signal N>" when the
// child died; nothing when it was still running at the deadline.
std::optional<std::string> ausfuehren(const std::function<void()>& schritt,
                                      std::chrono::milliseconds frist = std::chrono::seconds(20));

// Starts the step in a forked child and returns at once: the child ends with status 0 when
// the step returned and 1 when it threw.
pid_t abspalten(const std::function<void()>& schritt);

// Starts the program argv[0] in a child, standard input from /dev/null, standard output
// and errors to the given descriptors (-1: /dev/null), SIGINT, SIGTERM, SIGHUP and SIGXFSZ
// at their defaults; `imKind` runs in the child right before the program.
pid_t starten(const std::vector<std::string>& argv, int aus = -1, int fehler = -1,
              const std::function<void()>& imKind = {});

// The child's status once it has ended; -1 when there is no such child.
int warten(pid_t pid);

// The same, killing the child after `grenze`: a guard against a hang, far above what ending
// takes. -1 when it had to be killed.
int endeAbwarten(pid_t pid, std::chrono::milliseconds grenze);

// Makes this process the user `uid` with the group `gid` and these supplementary groups;
// false where it may not (only root may).
bool benutzerWerden(uid_t uid, gid_t gid, const std::vector<gid_t>& gruppen = {});

// Another process that holds the exclusive lock (flock) of a file, opened read-only, as
// this user or as `benutzer`, until freigeben() or its end.
class Sperre {
public:
    explicit Sperre(const std::string& pfad, std::optional<uid_t> benutzer = std::nullopt);
    ~Sperre() { freigeben(); }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    // Whether the other process holds the lock: false when it could not take it.
    bool gehalten() const { return gehalten_; }
    // Lets the lock go; true once the other process has ended.
    bool freigeben();

private:
    pid_t halter_ = -1;
    int frei_ = -1; // closed: the holder lets go
    bool gehalten_ = false;
};

} // namespace kindprozess
