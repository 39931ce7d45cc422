#include "bench/Beispieltext.h"
#include "core/Alphabete.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <numeric>
#include <random>

using namespace borkan;

namespace {

constexpr std::size_t textBytes = std::size_t{64} << 20;

// 64 MiB of German-looking text.
const std::string& text()
{
    static const std::string text = beispieltext(textBytes, "\n");
    return text;
}

void BM_Verschieben(benchmark::State& state, std::string_view alphabet)
{
    std::string buffer = text();
    const auto length = static_cast<int32_t>(alphabet.size());
    const Zahlenfolge row = ZahlenfolgeBilden("GEHEIMNISVOLLER SCHLUESSEL", alphabet, length);
    Verschiebelauf run(alphabet, length, row, Verschluesseln);
    for (auto _ : state) {
        run.Verschieben(buffer.data(), buffer.data() + buffer.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

// Floor: moving the bytes at all.
void BM_Memcpy(benchmark::State& state)
{
    const std::string& source = text();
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
    std::shuffle(table.begin(), table.end(), std::mt19937(2));
    for (auto _ : state) {
        for (char& c : buffer)
            c = static_cast<char>(table[static_cast<unsigned char>(c)]);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}

} // namespace

BENCHMARK_CAPTURE(BM_Verschieben, Standard, StandardAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Verschieben, Erweitert, ErweitertAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uebersetzungstabelle)->Unit(benchmark::kMillisecond);
