#pragma once
#include <atomic>
#include <functional>

// What long work tells its caller and how the caller stops it: the analysis and the code
// number search run for seconds to minutes, and the window runs them off its own thread.
namespace analyse {

struct Rueckmeldung {
    // The share done, 0 to 1, now and then; the last call of a finished run gives 1. Called
    // on the thread that runs the work.
    std::function<void(double)> fortschritt;
    // Set by the caller, from any thread, to stop the work soon (within a fraction of a
    // second); the work then ends with Befund::Abgebrochen.
    const std::atomic<bool>* abbrechen = nullptr;

    bool Abgebrochen() const { return abbrechen && abbrechen->load(std::memory_order_relaxed); }
    void Melden(double anteil) const
    {
        if (fortschritt)
            fortschritt(anteil);
    }
};

} // namespace analyse
