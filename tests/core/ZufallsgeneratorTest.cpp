/*
 * Pins down the random generator bit for bit: how a seed becomes the state, how a draw advances it
 * and scales it to a range, and how a time of day becomes a seed. A draw first steps the state and
 * then takes the result from the new state, so the tests read Zufallszustand after each draw.
 * Expected values come from hand-worked tables, from shifts, or from a separate plain calculation
 * of the step.
 */
#include "core/Zufallsgenerator.h"

#include <gtest/gtest.h>

#include <random>

using namespace borkan;
using namespace std::chrono;

namespace {

// The step as plain arithmetic, to compare the generator with. The product is taken in 64 bits,
// where it cannot overflow, and the modulus 2^32 is written out instead of relying on wraparound.
uint32_t literalStep(uint32_t zustand)
{
    return static_cast<uint32_t>((uint64_t{zustand} * 134775813u + 1u) % 4294967296u);
}

} // namespace

TEST(Zufallsgenerator, StartwertSetzenBehaeltDieBits)
{
    // A negative seed keeps its two's complement bits, so -1 becomes 2^32 - 1.
    const std::pair<int32_t, uint32_t> faelle[] = {{0, 0u},
                                                   {815, 815u},
                                                   {-1, 4294967295u},
                                                   {INT32_MIN, 2147483648u},
                                                   {INT32_MAX, 2147483647u}};
    for (const auto& [startwert, zustand] : faelle) {
        Zufallsgenerator g;
        g.StartwertSetzen(startwert);
        EXPECT_EQ(g.Zufallszustand, zustand) << startwert;
    }
}

// Worked out by hand: from -1 the next state is 2^32 - 134775813 + 1 = 4160191484, about
// 0.9686 of 2^32; from 1 it is 134775814, and with the range 2^31 - 1 the product over 2^32
// is 134775814 / 2 less a fraction, so 67387906.
TEST(Zufallsgenerator, SchrittUndObereBitsDesProdukts)
{
    // The result is the new state times the range, divided by 2^32 and rounded down: from -1 with
    // range 26, 0.9686 * 26 is about 25.18, so 25.
    struct Fall {
        int32_t startwert;
        int32_t bereich;
        uint32_t neuerZustand;
        int32_t ergebnis;
    };
    const Fall faelle[] = {
        {0, 1, 1u, 0},
        {0, 26, 1u, 0},
        {0, INT32_MAX, 1u, 0},
        {1, 32, 134775814u, 1},
        {1, INT32_MAX, 134775814u, 67387906},
        {-1, 1, 4160191484u, 0},
        {-1, 2, 4160191484u, 1},
        {-1, 26, 4160191484u, 25},
        {-1, 104, 4160191484u, 100},
    };
    for (const auto& f : faelle) {
        Zufallsgenerator g;
        g.StartwertSetzen(f.startwert);
        EXPECT_EQ(g.ZufallszahlZiehen(f.bereich), f.ergebnis) << f.startwert << ", " << f.bereich;
        EXPECT_EQ(g.Zufallszustand, f.neuerZustand);
    }
}

// With the range 2^b the result is the new state's top b bits.
TEST(Zufallsgenerator, ZweierpotenzbereichGibtDieOberstenBits)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 engine(7);
    // 2^30 is the largest power of two an int32_t range can hold.
    for (int b = 0; b <= 30; ++b) {
        for (int versuch = 0; versuch < 50; ++versuch) {
            Zufallsgenerator g;
            g.Zufallszustand = static_cast<uint32_t>(engine());
            const int32_t r = g.ZufallszahlZiehen(int32_t{1} << b);
            // For b = 0 the shift would be by 32, which is undefined for a 32-bit value, so that
            // case is written out.
            EXPECT_EQ(static_cast<uint32_t>(r), b == 0 ? 0u : g.Zufallszustand >> (32 - b));
        }
    }
}

TEST(Zufallsgenerator, JedesZiehenEinSchrittGleichWelcherBereich)
{
    Zufallsgenerator g;
    // The generator is not seeded here, so this also expects a fresh one to start at state 0.
    uint32_t erwartet = 0;
    const int32_t bereiche[] = {1, 1, 2, 26, 104, INT32_MAX};
    for (int i = 0; i < 6000; ++i) {
        const int32_t n = bereiche[i % 6];
        const int32_t r = g.ZufallszahlZiehen(n);
        erwartet = literalStep(erwartet);
        ASSERT_EQ(g.Zufallszustand, erwartet) << "draw " << i;
        ASSERT_TRUE(r >= 0 && r < n) << r << " for range " << n;
        // Range 1 can only give 0, yet the draw must still advance the state, or all later draws
        // would shift.
        if (n == 1) {
            ASSERT_EQ(r, 0);
        }
    }
}

TEST(Zufallsgenerator, UhrStartwertSindMillisekundenSeitMitternachtUtc)
{
    struct Fall {
        milliseconds uhrzeit;
        uint32_t zustand;
    };
    const Fall faelle[] = {
        {0ms, 0u},
        {1ms, 1u},
        {12h + 34min + 56s + 789ms, 45296789u},
        {23h + 59min + 59s + 999ms, 86399999u},
    };
    const sys_days tage[] = {sys_days{1970y / January / 1},
                             sys_days{1969y / December / 31}, // before the epoch too
                             sys_days{2000y / February / 29}, sys_days{2026y / December / 30},
                             sys_days{2100y / March / 1}};
    for (const auto& f : faelle)
        for (const auto tag : tage) {
            Zufallsgenerator g;
            // A state other than 0 beforehand, so that the midnight row shows the seed was really
            // set.
            g.Zufallszustand = 12345;
            g.StartwertAusUhrzeit(tag + f.uhrzeit);
            EXPECT_EQ(g.Zufallszustand, f.zustand)
                << tag.time_since_epoch().count() << " days, " << f.uhrzeit.count() << " ms";
        }
}
