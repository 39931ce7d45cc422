#pragma once
#include <string>
#include <string_view>

// Text, code and key word files: the text of one area in Windows-1252, CR LF between lines.
// In memory a line break is a single '\n'.
namespace borkan {

// CR LF, lone CR and lone LF each become one line break; a NUL byte ends the text.
std::string TextAusDateiinhalt(std::string_view bytes);

// Every line break becomes CR LF; nothing is added or removed.
std::string DateiinhaltAusText(std::string_view text);

} // namespace borkan
