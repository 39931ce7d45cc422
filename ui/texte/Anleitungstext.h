#pragma once
#include <string>
#include <string_view>
#include <vector>

// The text of the instructions window, without any window.
namespace anleitung {

// The 15 lines in Windows-1252. The worked example is computed by the cipher core from
// the key word and the text over the standard alphabet, so it can never disagree with
// what Start shows for them.
std::vector<std::string> zeilen(std::string_view schluesselwort, std::string_view text);

} // namespace anleitung
