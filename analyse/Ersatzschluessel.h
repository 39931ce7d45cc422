#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key word that does what a lost one did: its number row under the alphabet is congruent
// to the lost row modulo the alphabet's length L at every place, so both shift every
// character alike.
//
// Why the construction is right. The ranking numbers the places of the alphabet's first
// character 1, 2, ... left to right, then those of the second, and so on. So a word is the
// same thing as an order of the ranks 1..m over its alphabet places cut into runs: the ranks
// of one character are consecutive and their places increase, and the word needs one
// character per run (a run may be split, never joined across a place further left). Any
// order whose places fall into at most L increasing runs is therefore some word, ranked
// exactly back to that order; and a real key word's own order is one with at most L runs,
// since it has at most L distinct alphabet characters. A row fixes, for every remainder
// modulo L other than 0, how many of the ranks 1..m leave it, hence m up to one choice
// (m = qL - 1 or qL when every nonzero remainder occurs q times); the places with 0 are the
// ranks that are multiples of L, the rest get a character outside the alphabet.
//
// What is left is which place of its remainder each rank takes. Taking greedily the leftmost
// free place to the right of the previous rank is not enough, nor is fixing the larger m:
// over "AB", the row 1 1 0 0 1 (of "BABAB", m = 5) gets three runs when rank 1 takes the
// first place, where "BABAB" shows two suffice; the row 0 0 1 1 (of "B-AB", m = 3) has no
// order in two runs with m = 4. Over the 26 capitals the greedy fails for most random key
// words of 200 places and more. So, for every admissible m, largest first (more places in
// the alphabet):
// 1. A scan builds the runs all at once, left to right (Ersatzschluessel.cpp says why the
//    runs it makes always chain, once connected); its word is ranked back and kept only
//    when it has the row.
// 2. Else a search, depth first over the ranks, each taking a free place of its remainder,
//    continuing the run (a place to the right) before opening a new one (a place to the
//    left; a new run to the right would only waste a character); a branch ends when it
//    needs more than L runs, and a state (rank, previous place, free places) that failed
//    once with no more runs used is not tried again. It covers every order, so it finds a
//    word whenever one exists, within its bounds (SuchSchritteHoechstens steps over all m,
//    a table of SuchSpeicherHoechstens bytes), which keep a row no key word can have from
//    holding a caller: under a second, a few megabytes. The table holds each failed state
//    as a 64-bit hash (Zobrist: one random word per free place, rank and previous place,
//    combined by exclusive or, so a step updates it at once); two states with one hash
//    would cost a branch, a chance of about one in 10^7 at the table's largest.
// Every word returned has the row. That a word comes back for every row a key word can have
// is checked against all key words up to 7 places over alphabets of 1 to 5 characters; for
// long rows it rests on the scan: random key words of thousands of places over the whole
// alphabet get one, but rows with many places outside the alphabet and more than about
// 200 places can still get nothing (the scan's choice which zeros are multiples of L is
// not yet optimal).
namespace analyse {

// A printable Windows-1252 character outside the alphabet, for the places that shift by 0:
// '-' where the alphabet lacks it (the standard alphabets), else the degree sign.
char ZeichenAusserhalb(std::string_view alphabet);

// verschiebungen: the shift of each key place, 0 to L - 1. The word uses at most L
// distinct alphabet characters. Nothing when no key word has such a row (the nonzero
// shifts must be those of the ranks 1 to m for some m, enough zeros left for the ranks
// that are multiples of L, and an order of the ranks in at most L runs).
std::optional<std::string> Ersatzschluesselwort(const std::vector<int32_t>& verschiebungen,
                                                std::string_view alphabet);

} // namespace analyse
