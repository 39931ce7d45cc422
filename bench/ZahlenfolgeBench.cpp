#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The row of ten million entries as borkan-cli writes it, 65,536 fields at a time.
void BM_ZahlenfolgeFelder(benchmark::State& state)
{
    constexpr int32_t n = 10'000'000;
    const Zahlenfolge row = ZahlenfolgeBilden(keyWordWithRepeats(n), ErweitertAlphabet, 104);
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int32_t first = 1; first <= n; first += 1 << 16) {
            const std::string fields =
                ZahlenfolgeFelder(row, n, first, std::min(1 << 16, n - first + 1));
            bytes += fields.size();
            benchmark::DoNotOptimize(fields.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

} // namespace

BENCHMARK(BM_ZahlenfolgeFelder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZahlenfolgeBilden)
    ->RangeMultiplier(10)
    ->Range(1'000, 10'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
