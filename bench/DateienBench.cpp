// Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include "core/Dateiformat.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"
#include "ui/Borkanverfahren.h"
#include "ui/bedienelemente/Kapazitaet.h"
#include "ui/bedienelemente/Reihen.h"
#include "ui/bedienelemente/Textbereich.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string>
#include <string_view>

namespace {

constexpr qsizetype ZehnMB = 10 * 1000 * 1000;

// Windows-1252 text without NUL in lines of `zeilenlaenge` characters and CR LF.
QByteArray beispielinhalt(qsizetype groesse, qsizetype zeilenlaenge)
{
    QByteArray b;
    b.reserve(groesse);
    std::uint32_t x = 12345;
    qsizetype spalte = 0;
    while (b.size() < groesse) {
        if (spalte == zeilenlaenge) {
            b.append("\r\n");
            spalte = 0;
            continue;
        }
        x = x * 1103515245u + 12345u;
        char c = static_cast<char>(0x20 + (x >> 16) % 0xE0); // printable, umlauts too
        b.append(c);
        ++spalte;
    }
    b.truncate(groesse);
    return b;
}

// Text for an area without the capacity check, which these sizes are to inform.
QString bereichstext(qsizetype mb, qsizetype zeilenlaenge)
{
    const QByteArray b = beispielinhalt(mb * 1000 * 1000, zeilenlaenge);
    return zeichensatz::dekodieren(
        borkan::TextAusDateiinhalt(std::string_view(b.constData(), b.size())));
}

struct Datei {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("zehn.cod"));
    QByteArray inhalt = beispielinhalt(ZehnMB, 80);
    Datei()
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            qFatal("cannot write the sample file");
    }
};

Datei& datei()
{
    static Datei d;
    return d;
}

void BM_QFileLesen(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(datei().pfad);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.SetBytesProcessed(state.iterations() * ZehnMB);
}
BENCHMARK(BM_QFileLesen)->Unit(benchmark::kMillisecond);

// lesen and textAusInhalt, as the load commands run them before filling the area.
void BM_DateiLaden(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(textdatei::textAusInhalt(textdatei::lesen(datei().pfad)));
    state.SetBytesProcessed(state.iterations() * ZehnMB);
}
BENCHMARK(BM_DateiLaden)->Unit(benchmark::kMillisecond);

// Times filling an emptied, shown area with what `text` gives, painted once.
template <typename Text>
void fuellenMessen(benchmark::State& state, QPlainTextEdit& bereich, Text text)
{
    for (auto _ : state) {
        state.PauseTiming();
        bereich.clear();
        QApplication::processEvents();
        state.ResumeTiming();
        textbereich::setzen(&bereich, text());
        bereich.viewport()->repaint();
    }
}

// The whole load command without its dialog: into a shown area, painted once.
void BM_DateiLadenInsBereich(benchmark::State& state)
{
    QPlainTextEdit bereich;
    bereich.resize(293, 254);
    bereich.setLineWrapMode(QPlainTextEdit::NoWrap);
    bereich.show();
    fuellenMessen(state, bereich,
                  [] { return textdatei::textAusInhalt(textdatei::lesen(datei().pfad)); });
    state.SetBytesProcessed(state.iterations() * ZehnMB);
}
BENCHMARK(BM_DateiLadenInsBereich)->Unit(benchmark::kMillisecond);

void BM_QFileSchreiben(benchmark::State& state)
{
    const QString ziel = datei().ordner.filePath(QStringLiteral("roh.cod"));
    for (auto _ : state) {
        QFile f(ziel);
        f.open(QIODevice::WriteOnly);
        f.write(datei().inhalt);
    }
    state.SetBytesProcessed(state.iterations() * ZehnMB);
}
BENCHMARK(BM_QFileSchreiben)->Unit(benchmark::kMillisecond);

// The save commands' path from the area's text: encode, then write through SichereDatei
// (temporary file beside the target, fsync, rename).
void BM_DateiSpeichern(benchmark::State& state)
{
    const QString ziel = datei().ordner.filePath(QStringLiteral("gespeichert.cod"));
    QPlainTextEdit bereich;
    bereich.setPlainText(textdatei::textAusInhalt(datei().inhalt));
    for (auto _ : state)
        textdatei::schreiben(ziel, textdatei::inhaltAusText(textbereich::text(&bereich)));
    state.SetBytesProcessed(state.iterations() * ZehnMB);
}
BENCHMARK(BM_DateiSpeichern)->Unit(benchmark::kMillisecond);

// Filling a shown area as a load command does, by size in MB and line length.
void BM_BereichFuellen(benchmark::State& state)
{
    const QString text = bereichstext(state.range(0), state.range(1));
    const bool umbrechen = state.range(2) != 0;
    QPlainTextEdit bereich;
    bereich.resize(293, 254);
    bereich.setLineWrapMode(umbrechen ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    bereich.show();
    fuellenMessen(state, bereich, [&] { return text; });
}
// clang-format off
BENCHMARK(BM_BereichFuellen)
    ->ArgNames({"MB", "Zeile", "Umbruch"})
    ->Args({1, 80, 0})->Args({4, 80, 0})->Args({16, 80, 0})->Args({32, 80, 0})
    ->Args({16, 80, 1})->Args({16, 4096, 0})->Args({1, 1000000, 0})->Args({1, 1000000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(3);
// clang-format on

// One jump of the scroll bar, to the end and back, with the repaint the user waits for.
void BM_BereichRollen(benchmark::State& state)
{
    const QString text = bereichstext(state.range(0), state.range(1));
    QPlainTextEdit bereich;
    bereich.resize(293, 254);
    bereich.setLineWrapMode(state.range(2) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    bereich.show();
    textbereich::setzen(&bereich, text);
    QApplication::processEvents();
    QScrollBar* leiste = bereich.verticalScrollBar();
    bool ende = false;
    for (auto _ : state) {
        ende = !ende;
        leiste->setValue(ende ? leiste->maximum() : 0);
        bereich.viewport()->repaint();
    }
}
// clang-format off
BENCHMARK(BM_BereichRollen)
    ->ArgNames({"MB", "Zeile", "Umbruch"})
    ->Args({16, 80, 0})->Args({32, 80, 0})->Args({16, 80, 1})->Args({1, 1000000, 1})
    ->Unit(benchmark::kMillisecond);
// clang-format on

// Resident memory of the process in bytes: now, or at its peak since spitzeZuruecksetzen().
qint64 speicher(const char* feld)
{
    std::ifstream status("/proc/self/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind(feld, 0) == 0)
            return std::stoll(zeile.substr(std::string(feld).size())) * 1024;
    return -1;
}

void spitzeZuruecksetzen()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QPlainTextEdit* bereichNach(int64_t nummer)
{
    const char* name = nummer == 0 ? "Eingabe" : "Schluesselwort";
    return Borkan->findChild<QPlainTextEdit*>(QLatin1String(name));
}

// Empties the area and gives the memory back, so that the next peak is the fill's own.
void leeren(QPlainTextEdit* bereich)
{
    bereich->clear();
    QApplication::processEvents();
    malloc_trim(0);
}

// Measured 2026-12-30, Release, 15 cores at 2.25 GHz, other builds running (ms, MiB):
//   empty lines, input area      1 Mi: 2643 ms 480 MiB   2 Mi: 5215 ms 888   4 Mi: 12279 ms 1776
//   16 Mi characters, input area, lines of 64: 960 ms 150; 4 Ki: 132 ms 34; 64 Ki: 1039 ms 35;
//     256 Ki: 3939 ms 44; 1 Mi: 12391 ms 114; one line: 6382 ms 648
//   the same, key word area (a long line held as one line per row), lines of 256 Ki:
//     1156 ms 95; 1 Mi: 939 ms 99; one line of 4 Mi: 210 ms 32; 8 Mi: 451 ms 47;
//     16 Mi: 935 ms 111
//   worst accepted file: input area 2470 ms 266 MiB, key word area 1765 ms 230 MiB
// What a text costs in an area of the main window: `Zeilen` lines of `Laenge` characters
// into the input area (0, no wrapping) or the key word area (1, wrapping anywhere), the
// time until it is painted and the peak of resident memory above what was there before.
void BM_BereichKosten(benchmark::State& state)
{
    const qsizetype zeilen = state.range(0);
    const qsizetype laenge = state.range(1);
    QPlainTextEdit* bereich = bereichNach(state.range(2));
    double spitze = 0;
    for (auto _ : state) {
        state.PauseTiming();
        leeren(bereich);
        QString text = (QString(laenge, QLatin1Char('A')) + QLatin1Char('\n')).repeated(zeilen);
        spitzeZuruecksetzen();
        const qint64 vorher = speicher("VmRSS:");
        state.ResumeTiming();
        textbereich::setzen(bereich, text);
        bereich->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        spitze = double(speicher("VmHWM:") - vorher);
        text.clear();
        leeren(bereich);
        state.ResumeTiming();
    }
    state.counters["MiB"] = spitze / (1024 * 1024);
    state.counters["B_je_Zeile"] = spitze / double(zeilen);
    state.counters["B_je_Zeichen"] = spitze / double(zeilen * (laenge + 1));
}
// clang-format off
BENCHMARK(BM_BereichKosten)
    ->ArgNames({"Zeilen", "Laenge", "Bereich"})
    // What a line costs: empty lines, in both kinds of area.
    ->Args({1 << 20, 0, 0})->Args({2 << 20, 0, 0})->Args({4 << 20, 0, 0})
    ->Args({1 << 20, 0, 1})->Args({4 << 20, 0, 1})
    // What a character costs: 16 Mi of them in lines of 16 to 16 Mi characters.
    ->Args({1 << 20, 15, 0})->Args({1 << 18, 63, 0})->Args({4096, 4095, 0})
    ->Args({1024, 16383, 0})->Args({256, 65535, 0})->Args({64, 262143, 0})
    ->Args({16, (1 << 20) - 1, 0})->Args({1, (16 << 20) - 1, 0})
    ->Args({1 << 20, 15, 1})->Args({1 << 18, 63, 1})->Args({4096, 4095, 1})
    ->Args({256, 65535, 1})->Args({64, 262143, 1})->Args({16, (1 << 20) - 1, 1})
    ->Args({1, (4 << 20) - 1, 1})->Args({1, (8 << 20) - 1, 1})->Args({1, (16 << 20) - 1, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
// clang-format on

// The worst file each kind of area accepts, loaded as the load command does: every
// bound reached at once, the longest lines first so that they are what is shown. The
// key word area holds a long line as one line per row, so there the rows are the lines.
QByteArray schlimmsteDatei(qsizetype proReihe)
{
    constexpr qsizetype Zeilen = kapazitaet::Zeilen;
    // Every line ends in a break, which counts as a character.
    qsizetype frei = kapazitaet::Zeichen - Zeilen;
    const qsizetype laengste = proReihe > 0 ? frei : kapazitaet::ZeileUngebrochen;
    QByteArray b;
    b.reserve(2 * kapazitaet::Zeichen);
    qsizetype zeilen = 0;
    while (frei > 0) {
        const qsizetype n = std::min(frei, laengste);
        b += QByteArray(n, 'A') + "\r\n";
        frei -= n;
        zeilen += proReihe > 0 ? (n + proReihe - 1) / proReihe : 1;
    }
    b += QByteArray("\r\n").repeated(std::max<qsizetype>(0, Zeilen - zeilen));
    return b;
}

void BM_SchlimmsteDatei(benchmark::State& state)
{
    QPlainTextEdit* bereich = bereichNach(state.range(0));
    const int proReihe = reihen::reihenLaenge(bereich);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("schlimmste.txt"));
    {
        QFile f(pfad);
        const QByteArray inhalt = schlimmsteDatei(proReihe);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            qFatal("cannot write the sample file");
    }
    double spitze = 0;
    for (auto _ : state) {
        state.PauseTiming();
        leeren(bereich);
        spitzeZuruecksetzen();
        const qint64 vorher = speicher("VmRSS:");
        state.ResumeTiming();
        const QString text = textdatei::textAusInhalt(textdatei::lesen(pfad));
        kapazitaet::pruefen(text, proReihe);
        textbereich::setzen(bereich, text);
        bereich->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        spitze = double(speicher("VmHWM:") - vorher);
        leeren(bereich);
        state.ResumeTiming();
    }
    state.counters["MiB"] = spitze / (1024 * 1024);
}
// clang-format off
BENCHMARK(BM_SchlimmsteDatei)
    ->ArgName("Umbrochen")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->Iterations(2);
// clang-format on

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Borkan = new TBorkan;
    Borkan->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete Borkan;
    return 0;
}
