#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The key number row: the key word's characters numbered in the order of the alphabet.
namespace borkan {

// Entries 1 to n belong to the key word's characters; entry 0 is unused and stays 0.
using Zahlenfolge = std::vector<int32_t>;

// Numbers the key word's characters that belong to the first `alphabetLaenge` characters
// of the alphabet 1, 2, 3 ... by alphabet position, equal characters left to right;
// all others get 0. Throws Bereichsfehler when alphabetLaenge exceeds the alphabet.
Zahlenfolge ZahlenfolgeBilden(std::string_view schluesselwort, std::string_view alphabet,
                              int32_t alphabetLaenge);

// Entries 1 to n, each right-aligned in a field one wider than the digits of n.
std::string ZahlenfolgeZeile(const Zahlenfolge& zahlenfolge, int32_t n);

// The width of one field of that line: the digits of n plus one.
int32_t FeldBreite(int32_t n);

// Fields `erstes` to `erstes + anzahl - 1` of that line, exactly as it holds them.
// Throws Bereichsfehler for fields outside 1 to n.
std::string ZahlenfolgeFelder(const Zahlenfolge& zahlenfolge, int32_t n, int32_t erstes,
                              int32_t anzahl);

} // namespace borkan
