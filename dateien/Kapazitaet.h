#pragma once
#include <QString>

// How much text an area may be given, in characters and in lines, so that showing it
// stays within a few seconds and well under 1 GiB (figures: bench/DateienBench.cpp).
namespace kapazitaet {

// An area pays for every line, about 450 bytes and 3 us, and for every character of the
// lines it lays out for the screen, about 1 us and up to 45 bytes each. Characters in
// short lines cost little; a long line costs in full whenever it is shown.
inline constexpr qsizetype Zeichen = 16 * 1024 * 1024;
inline constexpr qsizetype Zeilen = 1024 * 1024;

// An area that does not wrap lays out a dozen lines a screen, each in full; one that
// wraps lays out the one long line it shows.
enum class Darstellung { Ungebrochen, Umbrochen };
inline constexpr qsizetype ZeileUngebrochen = 128 * 1024;
inline constexpr qsizetype ZeileUmbrochen = 8 * 1024 * 1024;

// Throws dateifehler::ZuGross for a text beyond any of the bounds.
void pruefen(const QString& text, Darstellung darstellung);

} // namespace kapazitaet
