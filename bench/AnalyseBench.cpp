// borkan-cli analysieren's core over the grid of key lengths and text lengths: which share
// of the cases it solves (at least 98 % of the alphabet characters right) and how long one
// case takes on one core. The table comes first; then Google Benchmark times a few cases.
//
//   analyse_bench [--faelle=N] [--kerne=K] [--ohne-tabelle] [Google Benchmark flags]
#include "../tests/analyse/Prosa.h"

#include "core/Alphabete.h"
#include "analyse/Analyse.h"
#include "analyse/Ersatzschluessel.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

using namespace borkan;

namespace {

const int Schluessellaengen[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 30, 40};
const int64_t Textlaengen[] = {50, 100, 200, 400, 800, 1600, 3200};

struct Fall {
    std::string klar, geheim;
};

Fall fallBauen(std::string_view alphabet, const std::string& prosa, int laenge, int64_t zeichen,
               unsigned saat)
{
    std::mt19937 zufall(saat);
    Fall f;
    f.klar = textStueck(zufall, prosa, alphabet, zeichen);
    std::uniform_int_distribution<std::size_t> wahl(0, alphabet.size() - 1);
    std::string wort;
    for (int i = 0; i < laenge; ++i)
        wort += alphabet[wahl(zufall)];
    const auto l = static_cast<int32_t>(alphabet.size());
    f.geheim = f.klar;
    Verschiebelauf(alphabet, l, ZahlenfolgeBilden(wort, alphabet, l), Verschluesseln)
        .Verschieben(f.geheim.data(), f.geheim.data() + f.geheim.size());
    return f;
}

bool geloest(std::string_view alphabet, const Fall& f, const Analyseergebnis& e)
{
    const auto wort = Ersatzschluesselwort(e.verschiebungen, alphabet);
    if (!wort)
        return false;
    const auto l = static_cast<int32_t>(alphabet.size());
    std::string klar = f.geheim;
    Verschiebelauf(alphabet, l, ZahlenfolgeBilden(*wort, alphabet, l), Entschluesseln)
        .Verschieben(klar.data(), klar.data() + klar.size());
    int64_t alle = 0, richtig = 0;
    for (std::size_t i = 0; i < klar.size(); ++i)
        if (ZeichenPosition(alphabet, f.klar[i]) > 0) {
            ++alle;
            richtig += klar[i] == f.klar[i];
        }
    return richtig * 100 >= alle * 98;
}

std::string prosaFuer(std::string_view alphabet)
{
    const std::string prosa = prosaLesen(BORKAN_PROSA);
    return alphabet.size() == StandardAlphabet.size() ? grossGeschrieben(prosa) : prosa;
}

struct Zelle {
    int geloest = 0;
    std::vector<double> zeiten;
};

void tabelle(const char* name, std::string_view alphabet, int faelle, unsigned kerne)
{
    const std::string prosa = prosaFuer(alphabet);
    std::map<std::pair<int, int64_t>, Zelle> zellen;
    std::vector<std::tuple<int, int64_t, int>> auftraege;
    for (const int n : Schluessellaengen)
        for (const int64_t z : Textlaengen)
            for (int f = 0; f < faelle; ++f)
                auftraege.emplace_back(n, z, f);
    std::vector<std::pair<bool, double>> ergebnisse(auftraege.size());
    std::atomic<std::size_t> naechster{0};
    std::vector<std::thread> faeden;
    for (unsigned k = 0; k < kerne; ++k)
        faeden.emplace_back([&] {
            for (std::size_t i; (i = naechster++) < auftraege.size();) {
                const auto [n, z, f] = auftraege[i];
                const Fall fall = fallBauen(alphabet, prosa, n, z,
                                            static_cast<unsigned>(n * 100000 + z * 10 + f));
                const auto anfang = std::chrono::steady_clock::now();
                const Analyseergebnis e = SchluesselAnalysieren(fall.geheim, alphabet);
                const double s =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang)
                        .count();
                ergebnisse[i] = {geloest(alphabet, fall, e), s};
            }
        });
    for (auto& t : faeden)
        t.join();
    std::vector<double> alleZeiten;
    int alleGeloest = 0;
    for (std::size_t i = 0; i < auftraege.size(); ++i) {
        Zelle& c = zellen[{std::get<0>(auftraege[i]), std::get<1>(auftraege[i])}];
        c.geloest += ergebnisse[i].first;
        c.zeiten.push_back(ergebnisse[i].second);
        alleZeiten.push_back(ergebnisse[i].second);
        alleGeloest += ergebnisse[i].first;
    }
    std::printf("\n%s: solved/cases, median and max seconds per case (%d cases per cell)\n", name,
                faelle);
    std::printf("key \\ chars");
    for (const int64_t z : Textlaengen)
        std::printf(" | %17lld", static_cast<long long>(z));
    std::printf("\n");
    for (const int n : Schluessellaengen) {
        std::printf("%11d", n);
        for (const int64_t z : Textlaengen) {
            Zelle& c = zellen[{n, z}];
            std::sort(c.zeiten.begin(), c.zeiten.end());
            std::printf(" | %2d/%-2d %5.2f %5.2f", c.geloest, faelle, c.zeiten[c.zeiten.size() / 2],
                        c.zeiten.back());
        }
        std::printf("\n");
    }
    // The shortest text from which every case of every longer text is solved, too.
    auto abWann = [&](int von, int bis) {
        int64_t ab = -1;
        for (auto it = std::rbegin(Textlaengen); it != std::rend(Textlaengen); ++it) {
            bool alle = true;
            for (const int n : Schluessellaengen)
                if (n >= von && n <= bis)
                    alle = alle && zellen[{n, *it}].geloest == faelle;
            if (!alle)
                break;
            ab = *it;
        }
        return ab;
    };
    std::sort(alleZeiten.begin(), alleZeiten.end());
    std::printf(
        "solved in every case from: keys 3-12: %lld, 20: %lld, 30: %lld, 40: %lld characters\n",
        static_cast<long long>(abWann(3, 12)), static_cast<long long>(abWann(20, 20)),
        static_cast<long long>(abWann(30, 30)), static_cast<long long>(abWann(40, 40)));
    std::printf("whole grid: %.1f %% solved, median %.2f s, slowest %.2f s\n",
                100.0 * alleGeloest / static_cast<double>(auftraege.size()),
                alleZeiten[alleZeiten.size() / 2], alleZeiten.back());
    std::fflush(stdout);
}

void BM_Analysieren(benchmark::State& state, std::string_view alphabet)
{
    const std::string prosa = prosaFuer(alphabet);
    const Fall f = fallBauen(alphabet, prosa, static_cast<int>(state.range(0)), state.range(1), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(SchluesselAnalysieren(f.geheim, alphabet));
    state.counters["geloest"] = geloest(alphabet, f, SchluesselAnalysieren(f.geheim, alphabet));
}

BENCHMARK_CAPTURE(BM_Analysieren, Standard, StandardAlphabet)
    ->Args({12, 200})
    ->Args({40, 400})
    ->Args({12, 3200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Analysieren, Erweitert, ErweitertAlphabet)
    ->Args({12, 100})
    ->Args({40, 200})
    ->Args({12, 3200})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    int faelle = 5;
    unsigned kerne = 1;
    bool ohneTabelle = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--faelle=", 9) == 0)
            faelle = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--kerne=", 8) == 0)
            kerne = static_cast<unsigned>(std::max(1, std::atoi(argv[i] + 8)));
        else if (std::strcmp(argv[i], "--ohne-tabelle") == 0)
            ohneTabelle = true;
        else
            rest.push_back(argv[i]);
    }
    if (!ohneTabelle) {
        std::printf("Aims: Standard solved in every case from 50 / 100 / 200 / 400 characters "
                    "(keys 3-12 / 20 / 30 / 40), Erweitert from 50 / 100 / 100 / 200; whole grid "
                    ">= 95 %% solved, median <= 1 s, slowest <= 10 s per case on one core.\n");
        tabelle("Standard", StandardAlphabet, faelle, kerne);
        tabelle("Erweitert", ErweitertAlphabet, faelle, kerne);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
