/*
 * Measures the throughput of the shift at each instruction set level, with plain and shuffled
 * alphabets, and of rewriting line breaks as CR LF. The shift benchmarks share one helper, which
 * prepares a private copy of the sample text, the number row and the run before the timed loop,
 * then shifts that same buffer again and again. A memory copy and a table lookup over the same
 * text give floors to compare with. The macros at the end register one benchmark per level; a
 * level above the processor's own is reported as skipped before any text is prepared.
 */
#include "bench/Beispieltext.h"
#include "core/Alphabete.h"
#include "core/Befehlssatz.h"
#include "core/Dateiformat.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "core/Zufallsgenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <numeric>
#include <random>

using namespace borkan;

namespace {

constexpr std::size_t textBytes = std::size_t{64} << 20;

// 64 MiB of German-looking text.
const std::string& text()
{
    // Built on first use and then kept, so the callers fetch it before their timed loop and its
    // cost stays out of the figures.
    static const std::string text = beispieltext(textBytes, "\n");
    return text;
}

// The same in capitals: under the standard alphabet nearly every letter shifts.
const std::string& capitals()
{
    static const std::string t = [] {
        std::string s = text();
        // Only the bytes of a to z change, for example 'g' (103) to 'G' (103 - 97 + 65 = 71). The
        // length stays the same, so both texts give comparable rates.
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    }();
    return t;
}

// The fixed start value makes every run of the program measure the same shuffled alphabet.
Alphabet shuffled(std::string_view basis)
{
    Zufallsgenerator g;
    g.StartwertSetzen(815);
    return AlphabetMischen(g, basis);
}

void verschieben(benchmark::State& state, std::string_view alphabet, Befehlssatz stufe,
                 bool inCapitals, std::size_t bytes)
{
    // The comparison relies on the levels of Befehlssatz being declared in ascending order.
    // Leaving here keeps instructions the processor doesn't know from being executed.
    if (stufe > VorhandenerBefehlssatz()) {
        state.SkipWithError("the processor lacks this level");
        return;
    }
    // substr makes a copy, which the shift may overwrite while the shared text stays as it is for
    // later benchmarks. A count beyond the end is cut to the text's length.
    std::string buffer = (inCapitals ? capitals() : text()).substr(0, bytes);
    const auto length = static_cast<int32_t>(alphabet.size());
    const Zahlenfolge row = ZahlenfolgeBilden("GEHEIMNISVOLLER SCHLUESSEL", alphabet, length);
    Verschiebelauf run(alphabet, length, row, Verschluesseln);
    for (auto _ : state) {
        // Works in place: from the second pass on, the input is the output of the pass before.
        run.Verschieben(buffer.data(), buffer.data() + buffer.size(), stufe);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

void BM_Verschieben(benchmark::State& state, std::string_view alphabet, Befehlssatz stufe,
                    bool inCapitals)
{
    verschieben(state, alphabet, stufe, inCapitals, textBytes);
}

// 32 KiB that stay in the first-level cache: the shift's own cost, without the memory's.
// borkan-cli shifts its pieces in parts of this order.
void BM_VerschiebenImCache(benchmark::State& state, std::string_view alphabet, Befehlssatz stufe)
{
    verschieben(state, alphabet, stufe, false, std::size_t{32} << 10);
}

// Floor: moving the bytes at all.
void BM_Memcpy(benchmark::State& state)
{
    const std::string& source = text();
    // Filling the target writes to its memory once before the clock starts, so first-touch page
    // faults don't count as copying.
    std::string target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

// Floor: one table lookup per byte, with no key index to carry.
void BM_Uebersetzungstabelle(benchmark::State& state)
{
    std::string buffer = text();
    std::array<unsigned char, 256> table;
    std::iota(table.begin(), table.end(), 0);
    // A permutation of all 256 values, so repeated passes over the same buffer never merge
    // different bytes into one. The fixed seed gives the same table in each run.
    std::shuffle(table.begin(), table.end(), std::mt19937(2));
    for (auto _ : state) {
        // The cast to unsigned char is needed because char may be signed, and a byte from 128 up
        // would then give a negative index.
        for (char& c : buffer)
            c = static_cast<char>(table[static_cast<unsigned char>(c)]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

// The line breaks of 64 KiB pieces (borkan-cli's) written as CR LF, from each kind of break:
// a text in CR LF lines has nothing to change, one in LF lines or CR lines a byte per line.
void BM_Umbrueche(benchmark::State& state, const char* zeilenende, Befehlssatz stufe)
{
    if (stufe > VorhandenerBefehlssatz()) {
        state.SkipWithError("the processor lacks this level");
        return;
    }
    constexpr std::size_t Stueck = 64 * 1024;
    // As borkan-cli has them: just read, in the second-level cache.
    const std::string quelle = beispieltext(std::size_t{256} << 10, zeilenende);
    // Written half a page away from the bytes read, as borkan-cli does.
    constexpr std::size_t Seite = 4096;
    // One spare page on top of the room for a piece, because z starts up to 4095 bytes into the
    // buffer.
    std::string ziel(Umbruchwandler::Platz(Stueck) + Seite, '\0');
    const auto abstand = reinterpret_cast<std::uintptr_t>(ziel.data())
                         - reinterpret_cast<std::uintptr_t>(quelle.data());
    // Moves z so that its distance from the source is 2048 modulo 4096. With a remainder of 3000,
    // 2048 - 3000 wraps around and gives 3144 modulo 4096, and 3000 + 3144 = 6144 = 4096 + 2048.
    // The wrap does no harm because 4096 divides the range of the unsigned type. Pieces start at
    // multiples of 64 KiB, so the distance holds for each of them.
    char* const z = ziel.data() + (Seite / 2 - abstand % Seite) % Seite;
    for (auto _ : state) {
        // A new converter for each pass, used for all its pieces in order. Each piece is written
        // to z again, over the one before.
        Umbruchwandler wandler(stufe);
        for (std::size_t ab = 0; ab < quelle.size(); ab += Stueck)
            benchmark::DoNotOptimize(
                wandler.Wandeln(std::string_view(quelle).substr(ab, Stueck), z));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * quelle.size()));
}

// Kept at namespace scope because the benchmarks take the alphabet as a string_view, which needs
// the characters to outlive the run.
const Alphabet standardShuffled = shuffled(StandardAlphabet);
const Alphabet erweitertShuffled = shuffled(ErweitertAlphabet);

} // namespace

// Every level for one alphabet and text; a level the processor lacks reports so.
#define BORKAN_LEVELS(name, alphabet, capitals)                                                    \
    BENCHMARK_CAPTURE(BM_Verschieben, name / avx512, alphabet, Befehlssatz::Avx512, capitals)      \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinWarmUpTime(0.3);                                                                      \
    BENCHMARK_CAPTURE(BM_Verschieben, name / avx2, alphabet, Befehlssatz::Avx2, capitals)          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinWarmUpTime(0.3);                                                                      \
    BENCHMARK_CAPTURE(BM_Verschieben, name / ssse3, alphabet, Befehlssatz::Ssse3, capitals)        \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinWarmUpTime(0.3);                                                                      \
    BENCHMARK_CAPTURE(BM_Verschieben, name / scalar, alphabet, Befehlssatz::Skalar, capitals)      \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinWarmUpTime(0.3)

// The slash in the name is no division: BENCHMARK_CAPTURE only turns it into text for the
// benchmark's name. The last entry has no semicolon, so the line that uses the macro supplies it.
#define BORKAN_IN_CACHE(name, alphabet)                                                            \
    BENCHMARK_CAPTURE(BM_VerschiebenImCache, name / avx512, alphabet, Befehlssatz::Avx512);        \
    BENCHMARK_CAPTURE(BM_VerschiebenImCache, name / avx2, alphabet, Befehlssatz::Avx2);            \
    BENCHMARK_CAPTURE(BM_VerschiebenImCache, name / ssse3, alphabet, Befehlssatz::Ssse3);          \
    BENCHMARK_CAPTURE(BM_VerschiebenImCache, name / scalar, alphabet, Befehlssatz::Skalar)

BORKAN_LEVELS(Standard, StandardAlphabet, false);
BORKAN_LEVELS(StandardCapitals, StandardAlphabet, true);
BORKAN_LEVELS(StandardShuffled, standardShuffled, false);
BORKAN_LEVELS(Erweitert, ErweitertAlphabet, false);
BORKAN_LEVELS(ErweitertShuffled, erweitertShuffled, false);
BORKAN_IN_CACHE(Standard, StandardAlphabet);
BORKAN_IN_CACHE(StandardShuffled, standardShuffled);
BORKAN_IN_CACHE(Erweitert, ErweitertAlphabet);
BORKAN_IN_CACHE(ErweitertShuffled, erweitertShuffled);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uebersetzungstabelle)->Unit(benchmark::kMillisecond);
#define BORKAN_BREAKS(name, zeilenende)                                                            \
    BENCHMARK_CAPTURE(BM_Umbrueche, name / avx2, zeilenende, Befehlssatz::Avx2);                   \
    BENCHMARK_CAPTURE(BM_Umbrueche, name / ssse3, zeilenende, Befehlssatz::Ssse3);                 \
    BENCHMARK_CAPTURE(BM_Umbrueche, name / scalar, zeilenende, Befehlssatz::Skalar)
BORKAN_BREAKS(CrLf, "\r\n");
BORKAN_BREAKS(Lf, "\n");
BORKAN_BREAKS(Cr, "\r");
