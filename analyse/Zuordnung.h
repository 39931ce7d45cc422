#pragma once
#include <cstddef>
#include <cstdint>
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

// The same problem where a row's cost depends only on its type, and the rows of a type are
// given by counts: places take shifts, and `anzahl` of them must take shift s. Here k joins
// the ranks 1..k of a key row to the places: rank r takes shift r mod l, so after k ranks
// each shift s != 0 is held by the ranks 1..k of its remainder and shift 0 by the rest.
// From one k to the next one more place takes shift k mod l and one fewer shift 0 (none when
// k is a multiple of l): the cheapest way is a shortest path over the l shifts, a place
// moving from each to the next (successive shortest paths, so each k's assignment is the
// best for its counts). O(n (n l + l^2)) over all k, where the Hungarian method for ranks
// as rows takes O(n^3).
//
// wert: n * l values, row-major, place p with shift s (higher is better). After rank k has
// joined, schritt(k, summe, schiebung) gets the best total and each place's shift; first
// for k = 0, every place at shift 0.
void SchrittweiseVerteilen(
    const std::vector<double>& wert, std::size_t n, std::size_t l,
    const std::function<void(std::size_t, double, const std::vector<uint32_t>&)>& schritt);

} // namespace analyse
