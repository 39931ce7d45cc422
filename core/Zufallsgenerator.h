#pragma once
#include <chrono>
#include <cstdint>

// The program's one pseudo-random generator: a linear congruential generator over
// a single 32-bit word. Shuffled alphabets depend on every detail of it.
namespace borkan {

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
