#pragma once
#include <cstddef>
#include <vector>

// The assignment problem: hand each of n rows one of n columns, every column once, at the
// least total cost. Hungarian method with potentials, O(n^3).
namespace borkan {

// kosten: n * n values, row-major. Result: the column of each row.
std::vector<std::size_t> GuenstigsteZuordnung(const std::vector<double>& kosten, std::size_t n);

} // namespace borkan
