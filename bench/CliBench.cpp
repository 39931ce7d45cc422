// borkan-cli's streaming next to the core's shift run over the same bytes, and the real
// program over 256 MiB files in CR LF, LF and lone CR lines, each run paired with cat over
// the same file and a copy of as many bytes in memory, the floors, so that the ratios hold
// whatever the machine does meanwhile. BORKAN_SIMD holds the level down (for the program
// too); BORKAN_CLI names another borkan-cli to time, to compare two builds in one run.
#include "bench/Beispieltext.h"
#include "cli/EinAusgabe.h"
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "core/Befehlssatz.h"
#include "core/Dateiformat.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "dateien/Zeichensatz.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace borkan;

namespace {

constexpr std::size_t Groesse = std::size_t{64} << 20;
constexpr std::string_view Wort = "GEHEIMNISVOLLER SCHLUESSEL";

// 64 MiB of a German-looking code file, lines ending in CR LF, in LF or in a lone CR.
const std::string& datei(std::string_view zeilenende = "\r\n")
{
    static const std::string crLf = beispieltext(Groesse, "\r\n"),
                             nurLf = beispieltext(Groesse, "\n"),
                             nurCr = beispieltext(Groesse, "\r");
    return zeilenende == "\n" ? nurLf : zeilenende == "\r" ? nurCr : crLf;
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

// The same text as UTF-8, as a terminal would have it.
std::string alsUtf8(std::string_view windows1252)
{
    const QByteArray u = zeichensatz::dekodieren(windows1252).toUtf8();
    return std::string(u.constData(), std::size_t(u.size()));
}

// What borkan-cli does between reading and writing: pieces of Stueckgroesse, their line
// breaks converted and their bytes shifted into one reused output buffer.
void BM_Strom(benchmark::State& state, std::string_view alphabet, bool utf8,
              std::string_view zeilenende)
{
    const std::string quelle = utf8 ? alsUtf8(datei(zeilenende)) : datei(zeilenende);
    state.SetLabel(std::string(BefehlssatzName(GewaehlterBefehlssatz())));
    for (auto _ : state) {
        cli::Verschiebestrom strom(lauf(alphabet), utf8);
        for (std::size_t ab = 0; ab < quelle.size(); ab += cli::Stueckgroesse)
            benchmark::DoNotOptimize(
                strom.verschieben(std::string_view(quelle).substr(ab, cli::Stueckgroesse)).data());
        benchmark::DoNotOptimize(strom.abschliessen().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * quelle.size()));
}

// The 256 MiB sample files, in CR LF, LF and lone CR lines, the same text in capitals and
// as UTF-8, and a key word of ten million characters, written once into a folder of their
// own for the programs below.
struct Dateien {
    QTemporaryDir ordner;
    QString crLf, lf, cr, grossbuchstaben, utf8CrLf, utf8Lf, utf8Cr, wort;

    Dateien()
    {
        const std::size_t n = std::size_t{256} << 20;
        std::string d = beispieltext(n, "\r\n");
        crLf = schreiben("crlf.cod", d);
        wort = schreiben("wort.swd", std::string_view(d).substr(0, 10'000'000));
        utf8CrLf = schreiben("crlf.txt", alsUtf8(d));
        for (char& c : d)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        grossbuchstaben = schreiben("gross.cod", d);
        d = beispieltext(n, "\n");
        lf = schreiben("lf.cod", d);
        utf8Lf = schreiben("lf.txt", alsUtf8(d));
        d = beispieltext(n, "\r");
        cr = schreiben("cr.cod", d);
        utf8Cr = schreiben("cr.txt", alsUtf8(d));
    }

    QString schreiben(const char* name, std::string_view inhalt)
    {
        const QString pfad = ordner.filePath(QString::fromLatin1(name));
        QFile f(pfad);
        // On the disk before the timings begin: else its writing back runs beside them.
        if (!f.open(QIODevice::WriteOnly)
            || f.write(inhalt.data(), qint64(inhalt.size())) != qint64(inhalt.size()) || !f.flush()
            || ::fsync(f.handle()) != 0)
            std::abort();
        return pfad;
    }
};

Dateien& dateien()
{
    static Dateien d;
    return d;
}

// The borkan-cli to time: this build's, or BORKAN_CLI's.
QString programm()
{
    const QString anderes = qEnvironmentVariable("BORKAN_CLI");
    return anderes.isEmpty() ? QStringLiteral(BORKAN_CLI) : anderes;
}

// Runs a program with its output to /dev/null, as a user's shell would; false if it failed.
bool starten(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programm, argumente);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void laufen(benchmark::State& state, const QString& programm, const QStringList& argumente,
            const QString& eingabe)
{
    const qint64 bytes = QFileInfo(eingabe).size();
    for (auto _ : state)
        if (!starten(programm, argumente))
            state.SkipWithError("the program failed");
    state.SetBytesProcessed(state.iterations() * bytes);
}

double sekunden(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n == 0 ? 0 : n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// The program over `eingabe`, each run beside cat over the same file and a copy of as many
// bytes in memory (read once and written once, the memory's floor). The time is the
// program's; x_cat and x_speicher are the medians of the runs' ratios to their pair.
void paarweise(benchmark::State& state, const QStringList& argumente, const QString& eingabe)
{
    const auto bytes = static_cast<std::size_t>(QFileInfo(eingabe).size());
    std::string von(bytes, 'a'), nach(bytes, 'b');
    std::vector<double> zuCat, zuSpeicher, cat, speicher;
    using Uhr = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t = Uhr::now();
        if (!starten(QStringLiteral("cat"), {eingabe}))
            state.SkipWithError("cat failed");
        const double c = sekunden(Uhr::now() - t);
        t = Uhr::now();
        std::memcpy(nach.data(), von.data(), bytes);
        benchmark::ClobberMemory();
        const double m = sekunden(Uhr::now() - t);
        t = Uhr::now();
        if (!starten(programm(), argumente))
            state.SkipWithError("the program failed");
        const double p = sekunden(Uhr::now() - t);
        state.SetIterationTime(p);
        zuCat.push_back(p / c);
        zuSpeicher.push_back(p / m);
        cat.push_back(c);
        speicher.push_back(m);
    }
    state.counters["x_cat"] = median(zuCat);
    state.counters["x_speicher"] = median(zuSpeicher);
    state.counters["cat_ms"] = median(cat) * 1e3;
    state.counters["speicher_ms"] = median(speicher) * 1e3;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetLabel(std::string(BefehlssatzName(GewaehlterBefehlssatz())));
}

// Floor: cat, reading the file and writing it to /dev/null.
void BM_Cat(benchmark::State& state)
{
    laufen(state, QStringLiteral("cat"), {dateien().crLf}, dateien().crLf);
}

// Floor: a plain read loop in pieces of 128 KiB, as cat reads.
void BM_Leseschleife(benchmark::State& state)
{
    const QByteArray pfad = QFile::encodeName(dateien().crLf);
    std::string puffer(128 * 1024, '\0');
    int64_t gelesen = 0;
    for (auto _ : state) {
        const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
        ssize_t n;
        while ((n = ::read(fd, puffer.data(), puffer.size())) > 0)
            gelesen += n;
        ::close(fd);
        benchmark::DoNotOptimize(puffer.data());
    }
    state.SetBytesProcessed(gelesen);
}

// Floor: copying the bytes in memory once.
void BM_Memcpy(benchmark::State& state)
{
    const std::string& quelle = datei();
    std::string ziel(quelle.size(), '\0');
    for (auto _ : state) {
        std::memcpy(ziel.data(), quelle.data(), quelle.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * quelle.size()));
}

// The real program over 256 MiB: start-up, system calls and all. `art` names the alphabet
// and its text (Standard, Grossbuchstaben, Erweitert, ErweitertGemischt, ErweitertUtf8),
// `zeilen` the line breaks (CrLf, Lf, Cr).
void BM_Programm(benchmark::State& state, const char* art, const char* zeilen)
{
    const Dateien& d = dateien();
    const std::string_view a = art, z = zeilen;
    QStringList argumente{QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                          QString::fromLatin1(Wort)};
    QString eingabe = z == "Lf" ? d.lf : z == "Cr" ? d.cr : d.crLf;
    if (a == "Grossbuchstaben")
        eingabe = d.grossbuchstaben;
    if (a.starts_with("Erweitert"))
        argumente << QStringLiteral("-a") << QStringLiteral("erweitert");
    if (a == "ErweitertGemischt")
        argumente << QStringLiteral("-c") << QStringLiteral("4711");
    if (a == "ErweitertUtf8") {
        argumente << QStringLiteral("--utf8");
        eingabe = z == "Lf" ? d.utf8Lf : z == "Cr" ? d.utf8Cr : d.utf8CrLf;
    }
    paarweise(state, argumente << eingabe, eingabe);
}

// Start-up and one line: what a small text costs.
void BM_ProgrammStart(benchmark::State& state)
{
    const QString klein = dateien().ordner.filePath(QStringLiteral("klein.cod"));
    {
        QFile f(klein);
        if (!f.open(QIODevice::WriteOnly) || f.write("HALLO WELT\r\n") != 12)
            state.SkipWithError("cannot write the sample file");
    }
    laufen(
        state, programm(),
        {QStringLiteral("verschluesseln"), QStringLiteral("-s"), QString::fromLatin1(Wort), klein},
        klein);
}

// The number row of a key word of ten million characters, read from a key file.
void BM_Zahlenfolge(benchmark::State& state, const char* alphabet)
{
    laufen(state, programm(),
           {QStringLiteral("zahlenfolge"), QStringLiteral("-a"), QString::fromLatin1(alphabet),
            QStringLiteral("-S"), dateien().wort},
           dateien().wort);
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
            ::execl(BORKAN_CLI, BORKAN_CLI, "verschluesseln", "-s", "GEHEIMNIS",
                    eingabe.constData(), "-o", ziel.constData(), static_cast<char*>(nullptr));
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
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_GrosseDateiSpeichern, AnOrt, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_Verschiebelauf, Standard, StandardAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Verschiebelauf, Erweitert, ErweitertAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Leseschleife)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgrammStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Zahlenfolge, Standard, "standard")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Zahlenfolge, Erweitert, "erweitert")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The stream and the program for each alphabet and kind of line break, the program in seven
// paired runs.
const bool registriert = [] {
    for (const auto& [zeilen, ende] :
         {std::pair{"CrLf", "\r\n"}, std::pair{"Lf", "\n"}, std::pair{"Cr", "\r"}})
        for (const auto& [art, alphabet, utf8] :
             {std::tuple{"Standard", StandardAlphabet, false},
              std::tuple{"Erweitert", ErweitertAlphabet, false},
              std::tuple{"ErweitertUtf8", ErweitertAlphabet, true}})
            benchmark::RegisterBenchmark((std::string("BM_Strom/") + art + "/" + zeilen).c_str(),
                                         BM_Strom, alphabet, utf8, std::string_view(ende))
                ->Unit(benchmark::kMillisecond);
    const std::pair<const char*, const char*> programme[] = {
        {"Standard", "CrLf"},      {"Standard", "Lf"},
        {"Standard", "Cr"},        {"Grossbuchstaben", "CrLf"},
        {"Erweitert", "CrLf"},     {"Erweitert", "Lf"},
        {"Erweitert", "Cr"},       {"ErweitertGemischt", "CrLf"},
        {"ErweitertUtf8", "CrLf"}, {"ErweitertUtf8", "Lf"},
        {"ErweitertUtf8", "Cr"}};
    for (const auto& [art, zeilen] : programme)
        benchmark::RegisterBenchmark((std::string("BM_Programm/") + art + "/" + zeilen).c_str(),
                                     BM_Programm, art, zeilen)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(7);
    return true;
}();
