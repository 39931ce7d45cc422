#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// The assignment problem: hand each of the first k rows a column of its own at the least
// total cost, for every k at once. Hungarian method with potentials (shortest augmenting
// paths): rows join one at a time and after each the rows so far are assigned at least
// cost, so all k together take O(k^2 * spalten).
namespace analyse {

// kosten: zeilen * spalten values, row-major, zeilen <= spalten. After row k - 1 has joined,
// schritt(k, summe, spalteVon) gets the least total of rows 0 to k - 1 and the column of
// each (spalteVon has k entries).
void SchrittweiseZuordnen(
    const std::vector<double>& kosten, std::size_t zeilen, std::size_t spalten,
    const std::function<void(std::size_t, double, const std::vector<std::size_t>&)>& schritt);

} // namespace analyse
