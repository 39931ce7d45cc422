/*
 * Holds signals back while at least one guard lives. The first guard installs merken() and opens a
 * pipe; merken() notes the signal in a flag and wakes whoever polls the pipe; the last guard
 * undoes both and then delivers the signal. The state is global because a signal handler can reach
 * nothing else.
 */
#include "dateien/Unterbrechungen.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace dateien {
namespace {

constexpr int Signale[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t anstehend = 0;
std::atomic<int> laufende = 0;
bool eigenerHandler[3] = {};
bool dauerhaft[3] = {}; // beimBeendenAufraeumen's, which stays
int rohr[2] = {-1, -1};
void (*aufraeumen)() = nullptr;

void beenden(int signal)
{
    if (aufraeumen)
        aufraeumen();
    // With the default action back, the program ends by the signal itself, as its parent process
    // sees.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

extern "C" void merken(int signal)
{
    if (laufende == 0) { // only beimBeendenAufraeumen's handler is left
        beenden(signal);
        return;
    }
    anstehend = signal;
    // The pipe does not block, so a full one cannot hang the handler; the flag already holds the
    // signal.
    [[maybe_unused]] const auto n = ::write(rohr[1], "", 1);
}

bool uebernehmen(int signal)
{
    struct sigaction bisher {};
    if (::sigaction(signal, nullptr, &bisher) != 0 || (bisher.sa_flags & SA_SIGINFO)
        || bisher.sa_handler != SIG_DFL)
        return false;
    struct sigaction neu {};
    neu.sa_handler = merken; // no SA_RESTART
    sigemptyset(&neu.sa_mask);
    return ::sigaction(signal, &neu, nullptr) == 0;
}

} // namespace

Unterbrechungen::Unterbrechungen()
{
    if (laufende++ > 0)
        return;
    if (::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0)
        rohr[0] = rohr[1] = -1;
    for (int i = 0; i < 3; ++i)
        eigenerHandler[i] = !dauerhaft[i] && uebernehmen(Signale[i]);
}

Unterbrechungen::~Unterbrechungen()
{
    if (--laufende > 0)
        return;
    // Handlers go before the pipe, so merken() does not write to a closed descriptor.
    for (int i = 0; i < 3; ++i) {
        if (eigenerHandler[i])
            std::signal(Signale[i], SIG_DFL);
        eigenerHandler[i] = false;
    }
    for (int& fd : rohr) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    if (const int s = anstehend) {
        anstehend = 0;
        beenden(s);
    }
}

void beimBeendenAufraeumen(void (*tun)())
{
    // Set first, since a signal may come as soon as the handlers stand.
    aufraeumen = tun;
    for (int i = 0; i < 3; ++i)
        dauerhaft[i] = uebernehmen(Signale[i]);
}

bool unterbrechungAnstehend()
{
    return anstehend != 0;
}

int unterbrechungsFd()
{
    return rohr[0];
}

} // namespace dateien
