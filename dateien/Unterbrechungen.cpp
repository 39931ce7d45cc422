#include "dateien/Unterbrechungen.h"

#include <csignal>

namespace dateien {
namespace {

constexpr int Signale[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t anstehend = 0;
int laufende = 0;
bool eigenerHandler[3] = {};

extern "C" void merken(int signal)
{
    anstehend = signal;
}

} // namespace

Unterbrechungen::Unterbrechungen()
{
    if (laufende++ > 0)
        return;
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
    if (const int s = anstehend) {
        anstehend = 0;
        ::raise(s);
    }
}

bool unterbrechungAnstehend()
{
    return anstehend != 0;
}

} // namespace dateien
