#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 straight to the core's bytes and back, for text that streams.
namespace utf8 {

// Appends one byte for each character of `utf8` as kodierenMitNul gives it, NUL for each one
// Windows-1252 lacks, whose UTF-8 goes to `fremd`. Returns how many bytes of `utf8` that
// read: it stops before the first NUL byte and before the first bytes that are not a
// well-formed sequence, for what those become is QStringDecoder's to say.
std::size_t utf8FuerKern(std::string_view utf8, std::string& bytes, std::string& fremd);

// Appends the UTF-8 file bytes of the core's result `bytes`: line breaks as CR LF, and the
// characters of `fremd` back at the NULs in their order.
void utf8Zurueck(std::string_view bytes, std::string_view fremd, std::string& ausgabe);

} // namespace utf8
