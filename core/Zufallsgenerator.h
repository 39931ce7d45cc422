#pragma once
#include <chrono>
#include <cstdint>

// The program's one pseudo-random generator: a linear congruential generator over
// a single 32-bit word. Shuffled alphabets depend on every detail of it.
namespace borkan {

// The generator's step, written once: the state after `zustand`, and the number from 0 to
// n - 1 that a state gives (the upper 32 bits of state * n). The code number search replays
// shuffles with these two, so it cannot drift from the generator.
constexpr uint32_t NaechsterZustand(uint32_t zustand)
{
    return zustand * 134775813u + 1u;
}

constexpr uint32_t ZahlAusZustand(uint32_t zustand, uint32_t n)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(zustand) * n) >> 32);
}

class Zufallsgenerator {
public:
    // Milliseconds since midnight UTC of the given moment; the date takes no part.
    void StartwertAusUhrzeit(
        std::chrono::system_clock::time_point jetzt = std::chrono::system_clock::now());
    void StartwertSetzen(int32_t startwert);

    // Advances the state by one step, then gives a number from 0 to n - 1 (n >= 1).
    int32_t ZufallszahlZiehen(int32_t n);

    uint32_t Zufallszustand = 0;
};

} // namespace borkan
