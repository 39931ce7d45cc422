#pragma once
#include "core/Befehlssatz.h"

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 straight to the core's bytes and back, for text that streams. Every call takes the
// level of vector instructions as the shift run does (GewaehlterBefehlssatz() for the
// processor's); every level gives the same bytes.
namespace borkan::utf8 {

// Appends one byte for each character of `utf8` as kodierenMitNul gives it, NUL for each one
// Windows-1252 lacks, whose UTF-8 goes to `fremd`. Returns how many bytes of `utf8` that
// read: it stops before the first NUL byte and before the first bytes that are not a
// well-formed sequence, for what those become is QStringDecoder's to say.
std::size_t utf8FuerKern(std::string_view utf8, std::string& bytes, std::string& fremd,
                         Befehlssatz stufe);

// The same into `ziel`, which has room for utf8FuerKernPlatz() bytes, without filling them
// first.
struct Kernbytes {
    std::size_t gelesen, geschrieben;
};
constexpr std::size_t utf8FuerKernPlatz(std::size_t utf8Bytes)
{
    return utf8Bytes + 64; // room for the last store of sixty-four
}
Kernbytes utf8FuerKernNach(std::string_view utf8, char* ziel, std::string& fremd,
                           Befehlssatz stufe);

// Appends the UTF-8 file bytes of the core's result `bytes`: line breaks as CR LF (or as
// they stand, for bytes whose breaks are CR LF already), and the characters of `fremd`
// back at the NULs in their order.
void utf8Zurueck(std::string_view bytes, std::string_view fremd, std::string& ausgabe,
                 bool umbruchAlsCrLf, Befehlssatz stufe);

// The same into `ziel`, which has room for utf8ZurueckPlatz() bytes, without filling them
// first; returns how many it wrote.
std::size_t utf8ZurueckPlatz(std::string_view bytes, std::string_view fremd);
std::size_t utf8ZurueckNach(std::string_view bytes, std::string_view fremd, char* ziel,
                            bool umbruchAlsCrLf, Befehlssatz stufe);

} // namespace borkan::utf8
