// borkan-cli's streaming next to the core's shift run over the same bytes, and the real
// program over a file.
#include "bench/Beispieltext.h"
#include "cli/EinAusgabe.h"
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "core/Dateiformat.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace borkan;

namespace {

constexpr std::size_t Groesse = std::size_t{64} << 20;
constexpr std::string_view Wort = "GEHEIMNISVOLLER SCHLUESSEL";

// 64 MiB of a German-looking code file, lines ending in CR LF.
const std::string& datei()
{
    static const std::string d = beispieltext(Groesse, "\r\n");
    return d;
}

Verschiebelauf lauf(std::string_view alphabet)
{
    const auto laenge = static_cast<int32_t>(alphabet.size());
    return Verschiebelauf(alphabet, laenge, ZahlenfolgeBilden(Wort, alphabet, laenge),
                          Verschluesseln);
}

// The yardstick: the core's shift in place over the same bytes in one call.
void BM_Verschiebelauf(benchmark::State& state, std::string_view alphabet)
{
    std::string puffer = datei();
    Verschiebelauf l = lauf(alphabet);
    for (auto _ : state) {
        l.Verschieben(puffer.data(), puffer.data() + puffer.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * puffer.size()));
}

// What borkan-cli does between reading and writing: pieces of Stueckgroesse through the
// file format reader, the shift and the CR LF writer, into one reused output buffer.
void BM_Strom(benchmark::State& state, std::string_view alphabet, bool utf8)
{
    const std::string& d = datei();
    std::string quelle = d;
    if (utf8) { // the same text as UTF-8, as a terminal would have it
        const QByteArray u = QString::fromLatin1(d.data(), qsizetype(d.size())).toUtf8();
        quelle.assign(u.constData(), std::size_t(u.size()));
    }
    std::string text;
    std::string ausgabe;
    for (auto _ : state) {
        DateiinhaltLeser leser;
        cli::Verschiebestrom strom(lauf(alphabet), utf8);
        for (std::size_t ab = 0; ab < quelle.size(); ab += cli::Stueckgroesse) {
            leser.Lesen(std::string_view(quelle).substr(ab, cli::Stueckgroesse), text);
            strom.verschieben(text, ausgabe);
            benchmark::DoNotOptimize(ausgabe.data());
            text.clear();
            ausgabe.clear();
        }
        strom.abschliessen(ausgabe);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * quelle.size()));
}

// The real program, reading a file and writing to /dev/null: start-up, system calls and all.
void BM_Programm(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.cod"));
    {
        QFile f(pfad);
        const std::string& d = datei();
        if (!f.open(QIODevice::WriteOnly) || f.write(d.data(), qint64(d.size())) != qint64(d.size()))
            state.SkipWithError("cannot write the sample file");
    }
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral(BORKAN_CLI),
                {QStringLiteral("verschluesseln"), QStringLiteral("-s"), QString::fromLatin1(Wort),
                 pfad});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            state.SkipWithError("borkan-cli failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * datei().size()));
}

// The peak resident memory of a running process after its exec, in KiB: a forked child's
// own usage counts the parent's pages, so it is read from /proc while the program runs.
long spitzeLesen(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = status.readAll();
    if (!text.startsWith("Name:\tborkan-cli"))
        return -1;
    const qsizetype ab = text.indexOf("VmHWM:");
    return ab < 0 ? -1 : text.mid(ab + 6).trimmed().split(' ').value(0).toLong();
}

// borkan-cli -o over a 1 GiB file: replaced by a rename, and written in place (a second
// name keeps it from being replaced), where the old bytes are first copied aside. Reports
// the program's peak memory, which must not grow with the file.
void BM_GrosseDateiSpeichern(benchmark::State& state, bool anOrt)
{
    QTemporaryDir ordner;
    const QByteArray eingabe = QFile::encodeName(ordner.filePath(QStringLiteral("klar.txt")));
    const QByteArray ziel = QFile::encodeName(ordner.filePath(QStringLiteral("ziel.cod")));
    const QByteArray zweiter = QFile::encodeName(ordner.filePath(QStringLiteral("zweiter.cod")));
    const QByteArray cache = QFile::encodeName(ordner.filePath(QStringLiteral("cache")));
    for (const QByteArray& name : {eingabe, ziel}) {
        QFile f(QFile::decodeName(name));
        const std::string& d = datei();
        if (!f.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the sample file");
        for (int i = 0; i < 16; ++i)
            f.write(d.data(), qint64(d.size()));
    }
    if (anOrt && ::link(ziel.constData(), zweiter.constData()) != 0)
        state.SkipWithError("cannot link");
    long spitze = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("XDG_CACHE_HOME", cache.constData(), 1);
            ::execl(BORKAN_CLI, BORKAN_CLI, "verschluesseln", "-s", "GEHEIMNIS", eingabe.constData(),
                    "-o", ziel.constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        for (;;) {
            spitze = std::max(spitze, spitzeLesen(pid));
            const pid_t fertig = ::waitpid(pid, &status, WNOHANG);
            if (fertig == pid || fertig < 0)
                break;
            ::usleep(5000);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("borkan-cli failed");
    }
    state.counters["Spitzenspeicher_MiB"] = double(spitze) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 16 * datei().size()));
}

} // namespace

BENCHMARK_CAPTURE(BM_GrosseDateiSpeichern, Ersetzen, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_GrosseDateiSpeichern, AnOrt, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Verschiebelauf, Standard, StandardAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Verschiebelauf, Erweitert, ErweitertAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Strom, Standard, StandardAlphabet, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Strom, Erweitert, ErweitertAlphabet, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Strom, ErweitertUtf8, ErweitertAlphabet, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Programm)->Unit(benchmark::kMillisecond)->UseRealTime();
