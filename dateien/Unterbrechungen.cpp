#include "dateien/Unterbrechungen.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace dateien {
namespace {

constexpr int Signale[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t anstehend = 0;
int laufende = 0;
bool eigenerHandler[3] = {};
int rohr[2] = {-1, -1};

extern "C" void merken(int signal)
{
    anstehend = signal;
    [[maybe_unused]] const auto n = ::write(rohr[1], "", 1);
}

} // namespace

Unterbrechungen::Unterbrechungen()
{
    if (laufende++ > 0)
        return;
    if (::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0)
        rohr[0] = rohr[1] = -1;
    for (int i = 0; i < 3; ++i) {
        struct sigaction bisher {};
        if (::sigaction(Signale[i], nullptr, &bisher) != 0 || (bisher.sa_flags & SA_SIGINFO)
            || bisher.sa_handler != SIG_DFL)
            continue;
        struct sigaction neu {};
        neu.sa_handler = merken; // no SA_RESTART
        sigemptyset(&neu.sa_mask);
        eigenerHandler[i] = ::sigaction(Signale[i], &neu, nullptr) == 0;
    }
}

Unterbrechungen::~Unterbrechungen()
{
    if (--laufende > 0)
        return;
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
        ::raise(s);
    }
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
