#include "core/Zufallsgenerator.h"

namespace borkan {

void Zufallsgenerator::StartwertAusUhrzeit(std::chrono::system_clock::time_point jetzt)
{
    using namespace std::chrono;
    constexpr int64_t msProTag = 24LL * 60 * 60 * 1000;
    int64_t ms = duration_cast<milliseconds>(jetzt.time_since_epoch()).count() % msProTag;
    if (ms < 0)
        ms += msProTag;
    Zufallszustand = static_cast<uint32_t>(ms);
}

void Zufallsgenerator::StartwertSetzen(int32_t startwert)
{
    Zufallszustand = static_cast<uint32_t>(startwert);
}

int32_t Zufallsgenerator::ZufallszahlZiehen(int32_t n)
{
    Zufallszustand = NaechsterZustand(Zufallszustand);
    return static_cast<int32_t>(ZahlAusZustand(Zufallszustand, static_cast<uint32_t>(n)));
}

} // namespace borkan
