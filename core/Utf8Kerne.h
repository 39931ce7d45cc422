#pragma once
// What the UTF-8 codec's sources share: where a vector loop stopped, a byte written by the
// table, and the kernels of the levels that have files of their own. Only for the codec.
#include <array>
#include <cstdint>
#include <cstring>

namespace borkan::utf8::kern {

// Where a vector loop stopped; returned, not written through pointers, so that the
// compiler need not fear that a char store changes them.
struct Stand {
    const unsigned char* quelle;
    char* ziel;
};

// Each core byte as it goes into a UTF-8 file: its character's sequence in the low three
// bytes in memory order, so that one unaligned store of four writes it, and the sequence's
// length in the high byte. A line break is CR LF, or LF alone for bytes that have their CRs.
const std::array<uint32_t, 256>& tabelle(bool umbruchAlsCrLf);

// One core byte as UTF-8 by its entry: the sequence in the low three bytes in memory order,
// its length in the high byte.
inline void schreiben(const std::array<uint32_t, 256>& r, unsigned char b, char*& ziel)
{
    const uint32_t folge = r[b];
    std::memcpy(ziel, &folge, 4);
    ziel += folge >> 24;
}

// ASCII, U+00A0..U+00FF and the euro sign to core bytes, 64 bytes at a time, while they last.
Stand zuKernbytesAvx512(const unsigned char* p, const unsigned char* ende, char* ziel);

// Core bytes to UTF-8 by the entries `r`, 64 at a time, while no NUL comes.
Stand zurueckAvx512(bool umbruchAlsCrLf, const unsigned char* k, const unsigned char* ende,
                    char* ziel, const std::array<uint32_t, 256>& r);

} // namespace borkan::utf8::kern
