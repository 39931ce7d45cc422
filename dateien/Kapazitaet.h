#pragma once
#include <QString>

// How much text an area may be given, in characters and in lines, so that showing it
// stays within a few seconds and well under 1 GiB (figures: bench/DateienBench.cpp).
namespace kapazitaet {

// An area pays for every line, about 450 bytes and 2.8 us, and for every character of the
// lines it lays out for the screen, about 1 us and up to 45 bytes each; characters in
// lines that are not shown cost some 2.5 bytes. So short lines are cheap in any number
// of characters, and a long line costs in full whenever it is shown. With these bounds
// the worst file loads in about 3 s and under 500 MiB; at 1 Mi lines it took 6.3 s.
inline constexpr qsizetype Zeichen = 16 * 1024 * 1024;
inline constexpr qsizetype Zeilen = 512 * 1024;

// An area that does not wrap lays out the dozen lines of a screen, each in full (a
// dozen lines of 256 Ki characters: 3.9 s); one that wraps lays out the line it shows
// (4 Mi characters: 1.8 s and 170 MiB, 8 Mi: 3.2 s, 16 Mi: 6.5 s and 720 MiB).
enum class Darstellung { Ungebrochen, Umbrochen };
inline constexpr qsizetype ZeileUngebrochen = 128 * 1024;
inline constexpr qsizetype ZeileUmbrochen = 4 * 1024 * 1024;

// Throws dateifehler::ZuGross for a text beyond any of the bounds.
void pruefen(const QString& text, Darstellung darstellung);

} // namespace kapazitaet
