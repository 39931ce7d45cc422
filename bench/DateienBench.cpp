// Run with QT_QPA_PLATFORM=offscreen.
#include "core/Dateiformat.h"
#include "ui/Textbereich.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdint>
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

// The save commands' path from the area's text: encode, then write through QSaveFile.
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
BENCHMARK(BM_BereichFuellen)
    ->ArgNames({"MB", "Zeile", "Umbruch"})
    ->Args({1, 80, 0})->Args({4, 80, 0})->Args({16, 80, 0})->Args({32, 80, 0})
    ->Args({16, 80, 1})->Args({16, 4096, 0})->Args({1, 1000000, 0})->Args({1, 1000000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// One jump of the scroll bar, to the end and back, with the repaint the user waits for.
void BM_BereichRollen(benchmark::State& state)
{
    const QString text = bereichstext(state.range(0), state.range(1));
    QPlainTextEdit bereich;
    bereich.resize(293, 254);
    bereich.setLineWrapMode(state.range(2) ? QPlainTextEdit::WidgetWidth
                                           : QPlainTextEdit::NoWrap);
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
BENCHMARK(BM_BereichRollen)
    ->ArgNames({"MB", "Zeile", "Umbruch"})
    ->Args({16, 80, 0})->Args({32, 80, 0})->Args({16, 80, 1})->Args({1, 1000000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
