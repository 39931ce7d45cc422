#pragma once
#include "core/Zahlenfolge.h"

#include <cstdint>
#include <string>

// The number row's display line broken into rows of whole fields, so that the fields
// line up in columns from row to row.
namespace borkan {

// Whole fields of `feldBreite` characters that fit into `zeichen` characters; at least
// one, so that an area too narrow for a field still shows every field.
int32_t FelderProReihe(int64_t zeichen, int32_t feldBreite);

// Rows of a line of n fields broken after every `felderProReihe` fields; none for n = 0.
int64_t ZahlenfolgeReihenAnzahl(int32_t n, int32_t felderProReihe);

// Row `index` (0 to the count minus 1): the next `felderProReihe` fields of the line, the
// last row the rest. Throws Bereichsfehler for a row outside the count.
std::string ZahlenfolgeReihe(const Zahlenfolge& zahlenfolge, int32_t n, int32_t felderProReihe,
                             int64_t index);

} // namespace borkan
