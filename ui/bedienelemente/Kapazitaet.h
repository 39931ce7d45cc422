#pragma once
#include "dateien/Textdatei.h"

#include <QString>

// How much text an area may be given, in characters and in lines, so that showing it
// stays within a few seconds and well under 1 GiB (figures: bench/DateienBench.cpp).
// A rule of the window's text areas: borkan-cli reads and writes files of any size.
namespace kapazitaet {

// An area pays for every line it holds, about 450 bytes and 2.8 us, and for every
// character of the lines it lays out for the screen, about 1 us and up to 45 bytes each;
// characters in lines that are not shown cost some 2.5 bytes. So short lines are cheap
// in any number of characters, and a long line costs in full whenever it is shown. With
// these bounds the worst file loads in about 3 s and under 500 MiB; at 1 Mi lines it
// took 6.3 s.
inline constexpr qsizetype Zeichen = textdatei::Kapazitaet;
inline constexpr qsizetype Zeilen = 512 * 1024;

// An area that does not wrap lays out the dozen lines of a screen, each in full (a
// dozen lines of 256 Ki characters: 3.9 s).
inline constexpr qsizetype ZeileUngebrochen = 128 * 1024;

// Throws dateifehler::ZuGross for a text beyond any of the bounds. `proReihe` is 0 for
// an area that does not wrap; for one that wraps, the characters of one of its rows: it
// holds a long line as one short line per row
// (ui/bedienelemente/Schluesselwortbereich.h), so rows count as lines there and a line
// may be as long as the characters allow.
void pruefen(const QString& text, qsizetype proReihe);

} // namespace kapazitaet
