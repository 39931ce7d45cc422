/*
 * Asks the processor for its highest level, lets BORKAN_SIMD lower it and keeps the result for the
 * whole process. One table serves the names in both directions.
 */
#include "core/Befehlssatz.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace borkan {
namespace {

// Lowest level first: VorhandeneBefehlssaetze() returns them in this order.
constexpr std::array<std::pair<std::string_view, Befehlssatz>, 4> Namen{{
    {"scalar", Befehlssatz::Skalar},
    {"ssse3", Befehlssatz::Ssse3},
    {"avx2", Befehlssatz::Avx2},
    {"avx512", Befehlssatz::Avx512},
}};

} // namespace

Befehlssatz VorhandenerBefehlssatz()
{
#if defined(__x86_64__)
    // Needed in case a static initializer calls this before the runtime has set up its processor
    // data.
    __builtin_cpu_init();
    // The AVX2 and AVX-512 code is compiled with popcnt too, so without it SSSE3 is the most
    // allowed.
    if (!__builtin_cpu_supports("popcnt"))
        return __builtin_cpu_supports("ssse3") ? Befehlssatz::Ssse3 : Befehlssatz::Skalar;
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi")
        && __builtin_cpu_supports("avx512vbmi2"))
        return Befehlssatz::Avx512;
    if (__builtin_cpu_supports("avx2"))
        return Befehlssatz::Avx2;
    if (__builtin_cpu_supports("ssse3"))
        return Befehlssatz::Ssse3;
#endif
    return Befehlssatz::Skalar;
}

std::vector<Befehlssatz> VorhandeneBefehlssaetze()
{
    std::vector<Befehlssatz> stufen;
    for (const auto& [n, s] : Namen)
        if (s <= VorhandenerBefehlssatz())
            stufen.push_back(s);
    return stufen;
}

Befehlssatz GewaehlterBefehlssatz()
{
    // Initialized once, even with several threads; later changes to the variable have no effect.
    static const Befehlssatz stufe =
        BefehlssatzWaehlen(std::getenv("BORKAN_SIMD"), VorhandenerBefehlssatz());
    return stufe;
}

Befehlssatz BefehlssatzWaehlen(const char* wunsch, Befehlssatz vorhanden)
{
    const auto s = wunsch ? BefehlssatzAusName(wunsch) : std::nullopt;
    // With Avx2 present, "avx512" gives Avx2 and "scalar" gives Skalar.
    return s ? std::min(*s, vorhanden) : vorhanden;
}

std::optional<Befehlssatz> BefehlssatzAusName(std::string_view name)
{
    for (const auto& [n, s] : Namen)
        if (n == name)
            return s;
    return std::nullopt;
}

std::string_view BefehlssatzName(Befehlssatz stufe)
{
    for (const auto& [n, s] : Namen)
        if (s == stufe)
            return n;
    return {};
}

} // namespace borkan
