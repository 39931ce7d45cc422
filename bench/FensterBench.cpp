// The main window's heavy commands: Start over a large text, next to the cost of merely
// putting that text into an area, and generating and showing key words.
#include "ui/Borkanverfahren.h"
#include "core/Mischen.h"
#include "ui/Fehleranzeige.h"
#include "dateien/Zeichensatz.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

// 100,000 lines, 10 MB: mixed capitals, small letters and signs.
QString grosserText()
{
    const QString zeile = QStringLiteral(
        "DER KALTE WIND WEHT UEBER DIE FELDER, und die Nacht ist lang: 1234567890 ABCDEFGHIJKLMN"
        "OPQRSTUVW");
    QString t;
    t.reserve(100000 * (zeile.size() + 1));
    for (int i = 0; i < 100000; ++i)
        t += zeile + QLatin1Char('\n');
    return t;
}

QPlainTextEdit* bereich(const char* name)
{
    return Borkan->findChild<QPlainTextEdit*>(QLatin1String(name));
}

void starten()
{
    Borkan->findChild<QAction*>(QStringLiteral("Start"))->trigger();
}

const QString& text()
{
    static const QString t = grosserText();
    return t;
}

void TextInBereichSetzen(benchmark::State& state)
{
    for (auto _ : state) {
        bereich("Ausgabe")->setPlainText(text());
        benchmark::DoNotOptimize(bereich("Ausgabe")->document());
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(TextInBereichSetzen)->Unit(benchmark::kMillisecond)->MinTime(2);

void StartUeberGrossenText(benchmark::State& state)
{
    bereich("Eingabe")->setPlainText(text());
    bereich("Schluesselwort")->setPlainText(QStringLiteral("KALTERWINDUEBERDENFELDERN"));
    for (auto _ : state) {
        starten();
        benchmark::DoNotOptimize(bereich("Ausgabe")->document());
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(StartUeberGrossenText)->Unit(benchmark::kMillisecond)->MinTime(2);

// Start right after "&generieren" made the longest key word: its number row fills the
// number row area.
void StartMitLaengstemSchluesselwort(benchmark::State& state)
{
    borkan::Zufallsgenerator generator;
    const std::string wort = borkan::SchluesselwortErzeugen(
        generator, borkan::StandardAlphabet, 26, TBorkan::MaxSchluesselwortLaenge);
    bereich("Schluesselwort")->setPlainText(zeichensatz::dekodieren(wort) + QLatin1Char('\n'));
    bereich("Eingabe")->setPlainText(QStringLiteral("ISOLIERUNGUNDWIRKUNGDESNERVENGIFTESAPSIEBEN\n"));
    for (auto _ : state) {
        starten();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(StartMitLaengstemSchluesselwort)->Unit(benchmark::kMillisecond)->Iterations(2);

// What "&generieren" does after the dialog: draw the key word and show it.
void SchluesselwortZeigen(benchmark::State& state)
{
    const auto laenge = static_cast<int32_t>(state.range(0));
    borkan::Zufallsgenerator generator;
    for (auto _ : state) {
        const std::string wort =
            borkan::SchluesselwortErzeugen(generator, borkan::StandardAlphabet, 26, laenge);
        bereich("Schluesselwort")->setPlainText(zeichensatz::dekodieren(wort) + QLatin1Char('\n'));
        QCoreApplication::processEvents(); // layout and paint of the wrapped line
    }
}
BENCHMARK(SchluesselwortZeigen)
    ->Arg(4711)
    ->Arg(TBorkan::MaxSchluesselwortLaenge)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Anwendung app(argc, argv);
    Borkan = new TBorkan;
    Borkan->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Spitzenspeicher des Prozesses: %.1f MiB\n", r.ru_maxrss / 1024.0);
    delete Borkan;
    return 0;
}
