/*
 * Times two jobs that draw on a Zufallsgenerator, shuffling an alphabet and making a very long key
 * word, and hands each result to DoNotOptimize so that the work can't be dropped.
 */
#include "core/Alphabete.h"
#include "core/Mischen.h"

#include <benchmark/benchmark.h>

using namespace borkan;

namespace {

void BM_AlphabetMischen(benchmark::State& state, std::string_view basis)
{
    Zufallsgenerator generator;
    int32_t codezahl = 0;
    for (auto _ : state) {
        // Start values run 0, 1, 2 and so on; setting them is part of the measured time.
        generator.StartwertSetzen(codezahl++);
        Alphabet alphabet = AlphabetMischen(generator, basis);
        benchmark::DoNotOptimize(alphabet.data());
    }
}

void BM_SchluesselwortErzeugen(benchmark::State& state)
{
    const auto length = static_cast<int32_t>(state.range(0));
    Zufallsgenerator generator;
    generator.StartwertSetzen(815);
    for (auto _ : state) {
        std::string word = SchluesselwortErzeugen(generator, ErweitertAlphabet, 104, length);
        benchmark::DoNotOptimize(word.data());
    }
    // Counts characters, not words, so the rate reads as characters per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_AlphabetMischen, Standard, StandardAlphabet);
BENCHMARK_CAPTURE(BM_AlphabetMischen, Erweitert, ErweitertAlphabet);
BENCHMARK(BM_SchluesselwortErzeugen)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
