#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace borkan;

namespace {

// Drawn from the extended alphabet and a few bytes outside it, so that every character
// repeats many times: the case that makes the step-by-step ranking quadratic.
std::string keyWordWithRepeats(std::size_t length)
{
    const std::string pool = std::string(ErweitertAlphabet) + "\t\x01\xE9\xFF";
    std::mt19937 engine(static_cast<unsigned>(length));
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::string word(length, '\0');
    for (char& c : word)
        c = pool[pick(engine)];
    return word;
}

void BM_ZahlenfolgeBilden(benchmark::State& state)
{
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string word = keyWordWithRepeats(length);
    for (auto _ : state) {
        Zahlenfolge row = ZahlenfolgeBilden(word, ErweitertAlphabet, 104);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_ZahlenfolgeBilden)
    ->RangeMultiplier(10)
    ->Range(1'000, 10'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
