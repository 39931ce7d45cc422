#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

// Every number the analysis is tuned by, in one place, with what it trades. The figures
// that chose them are analyse_bench's (bench/README.md).
namespace analyse {

// --- the text ---

// Fewer alphabet characters than this carry too little to tell German from chance.
inline constexpr int64_t MindestzeichenAnalyse = 20;

// Only the text's first this many alphabet characters are analysed: the key runs on from
// the text's start, and this is far more than any key length tried needs.
inline constexpr int64_t HoechstzeichenAnalyse = 20000;

// And at most this many bytes of it, for a text with few alphabet characters (a letter of
// 20,000 capitals as written takes about 300 KB).
inline constexpr int64_t HoechstbytesAnalyse = 4 << 20;

// Under the 26 capitals a text is read as written (Lesart Gemischt, each capital in its
// context) when it holds at least this many small letters for each capital analysed; a text
// in capitals holds next to none, one as people write it a dozen.
inline constexpr int64_t GemischtKleineJeGrossbuchstabe = 1;

// --- the key lengths tried ---

// From 1 to a tenth of the analysed characters, but for short texts up to a third of them
// (at most LaengsterSchluesselKurzerTexte) and at least LaengsterSchluesselMindestens; never
// more than half: a place then holds two characters, too few to tell anything.
inline constexpr int32_t ZeichenJeSchluesselstelle = 10;
inline constexpr int64_t LaengsterSchluesselKurzerTexte = 300;
inline constexpr int32_t LaengsterSchluesselMindestens = 48;

// Scoring a length takes a pass over the analysed characters for each alphabet position:
// all lengths are scored while that stays within this many steps; beyond it the longer
// lengths are first sorted by how often their places repeat a character, and only the
// first Vorauswahl of them are scored.
inline constexpr double BewertungsBudget = 2e8;
inline constexpr std::size_t Vorauswahl = 64;

// Over the n-gram models the assignment's place scores (single characters) only guide: a
// length is assigned while its bound comes within this of the second best assigned (nats).
inline constexpr double TrennbarSpielraum = 20.0;

// Lengths up to this many times L are assigned by the Hungarian method, longer ones by
// moving places between shifts; and the assignments of one analysis take at most about
// this many steps (the Hungarian method n^3, the other n^2 L), the best two always.
inline constexpr int32_t UngarischBis = 2;
inline constexpr double ZuordnungsBudget = 1e8;

// --- the models ---

// Weight of the single-character estimate against a group's own counts: enough that a
// group seen a few times does not claim near certainty, little enough to keep the groups
// in charge.
inline constexpr double NgrammGlaettung = 2.0;

// The same for a capital's context against the next shorter one (held-out prose scores
// best from 1 to 2).
inline constexpr double KontextGlaettung = 1.0;

// --- the climb over the n-gram models ---

// Lengths climbed once from their assignment, by their n-gram score: all of them below
// `AlleKletternUnter` analysed characters (and all of them assigned), else this many.
inline constexpr int64_t AlleKletternUnter = 400;
inline constexpr int32_t ErsteKletterer = 12;

// Of those, only the ones whose assigned row's n-gram value comes within this many nats of
// the best one's, or within this share of it (the best two always): climbing gives a wrong
// length a few hundred nats, its assignment left it a multiple of that behind. The further
// tries, after the first climb, only within KletterAbstand (the best one always).
inline constexpr double KletterAbstand = 200.0;
inline constexpr double KletterAnteil = 0.5;

// Of those, the better half gets further tries, and of them the better half again, until
// one is left: each stage shares about as many tries among its lengths as a single length
// would get alone. A short text needs more tries than a long one, whose first peak is nearly
// always the top, and so does a long key whose places hold few characters each (up to two
// per place when they hold eight or fewer).
inline constexpr int32_t Kletterrunden(int64_t zeichen, int32_t laenge, std::size_t laengen)
{
    const int64_t mehr = 2 * laenge * std::min<int64_t>(8 * laenge, zeichen) / zeichen;
    const int64_t r =
        (48000 / zeichen + mehr) / static_cast<int64_t>(std::max<std::size_t>(laengen, 1));
    return static_cast<int32_t>(r < 3 ? 3 : r > 400 ? 400 : r);
}
// The stages of at most this many lengths climb each of them once more, from a row drawn
// at random (ranks on every place).
inline constexpr std::size_t NeustartBis = 2;

// How far below the peak it stands on the walk may go to cross a ridge (nats).
inline constexpr double KletterSpielraum = 3.0;

// --- the confidence (analyse/Zuversicht.h) ---

// Below this calibrated probability that the text is decrypted right, no key is reported.
inline constexpr double Zuversichtsschwelle = 0.5;

// The logistic model's weights per Lesart (Grossbuchstaben, Gemischt, Erweitert): constant,
// Guete, Abweichung, ln(1 + Vorsprung), ln characters per key place, Vorsprung per character.
// Fitted by tools/zuversicht_eichen.py over analyse_bench --eichen.
inline constexpr double ZuversichtVorsprungJeZeichenHoechstens = 3.0;
inline constexpr double ZuversichtsGewichte[3][6] = {
    {-4.5261, 4.0381, 9.4809, -0.2290, 1.6989, 4.0525},
    {-6.3764, 8.2334, 5.4286, -0.0189, 1.8612, 1.4768},
    {-2.6783, 1.2866, 9.5630, 0.7151, -0.0850, 2.1832},
};

// --- the equivalent key word ---

// How many states the search of one row may visit, and how many bytes its table of failed
// states may take: together under a second and a few megabytes.
inline constexpr int64_t SuchSchritteHoechstens = 1'000'000;
inline constexpr int64_t SuchSpeicherHoechstens = 16 << 20;

// --- the code number search ---

// The alphabet characters a known beginning needs at least; with fewer, chance matches
// swamp the search.
inline constexpr std::size_t MindestzeichenKrippe = 12;

// At most this many code numbers are kept: more mean the known beginning does not decide.
inline constexpr std::size_t KrippenTrefferHoechstens = 16;

// The code numbers a thread takes at a time (a few milliseconds' work, so that a cancel or
// too many found stop it soon), how often the search looks for a cancel, and how often it
// reports its progress (milliseconds).
inline constexpr int64_t SuchStueck = 1 << 16;
inline constexpr int32_t SuchAbbruchMs = 10;
inline constexpr int32_t SuchMeldungMs = 200;

} // namespace analyse
