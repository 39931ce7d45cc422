/*
 * Maps characters to positions counted from 1 and back; the search is linear.
 */
#include "core/Alphabete.h"

#include "core/Fehler.h"

namespace borkan {

int32_t ZeichenPosition(std::string_view alphabet, char c)
{
    const auto p = alphabet.find(c);
    return p == std::string_view::npos ? 0 : static_cast<int32_t>(p) + 1;
}

char ZeichenAn(std::string_view alphabet, int32_t position)
{
    // Values below 1 are refused first, so the cast never sees a negative.
    if (position < 1 || static_cast<std::size_t>(position) > alphabet.size())
        throw Bereichsfehler();
    return alphabet[static_cast<std::size_t>(position) - 1];
}

} // namespace borkan
