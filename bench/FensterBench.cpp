// The main window's heavy commands: Start over a large text, next to the cost of merely
// putting that text into an area, and generating and showing long key words. Each timed
// step includes the events that follow it (layout and paint), so that it ends when the
// window answers again.
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/befehle/Anwendung.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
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

const QString& text()
{
    static const QString t = grosserText();
    return t;
}

QPlainTextEdit* bereich(const char* name)
{
    return Borkan->findChild<QPlainTextEdit*>(QLatin1String(name));
}

void ausloesen(const char* befehl)
{
    Borkan->findChild<QAction*>(QLatin1String(befehl))->trigger();
}

void ereignisseAbarbeiten()
{
    QCoreApplication::processEvents();
}

// Runs "&generieren" as the menu does, answering its code number dialog with `laenge`.
void generieren(int64_t laenge)
{
    QTimer::singleShot(0, [laenge] {
        QWidget* dialog = QApplication::activeModalWidget();
        dialog->findChild<QLineEdit*>()->setText(QString::number(laenge));
        static_cast<QDialog*>(dialog)->accept();
    });
    ausloesen("generieren");
    ereignisseAbarbeiten();
}

// The floor: a 10 MB text into an area, as Start's output or a loaded file.
void TextInBereichSetzen(benchmark::State& state)
{
    for (auto _ : state) {
        bereich("Ausgabe")->setPlainText(text());
        ereignisseAbarbeiten();
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(TextInBereichSetzen)->Unit(benchmark::kMillisecond)->MinTime(2);

void StartUeberGrossenText(benchmark::State& state)
{
    bereich("Eingabe")->setPlainText(text());
    bereich("Schluesselwort")->setPlainText(QStringLiteral("KALTERWINDUEBERDENFELDERN\n"));
    for (auto _ : state) {
        ausloesen("Start");
        ereignisseAbarbeiten();
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(StartUeberGrossenText)->Unit(benchmark::kMillisecond)->MinTime(2);

// "&generieren" with a length, through its dialog: draw the key word and show it.
void GenerierenUndZeigen(benchmark::State& state)
{
    for (auto _ : state)
        generieren(state.range(0));
}
BENCHMARK(GenerierenUndZeigen)
    ->Arg(4711)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Start right after "&generieren" made a key word of this length: the number row area
// gets its row.
void StartNachGenerieren(benchmark::State& state)
{
    bereich("Eingabe")->setPlainText(
        QStringLiteral("ISOLIERUNGUNDWIRKUNGDESNERVENGIFTESAPSIEBEN\n"));
    generieren(state.range(0));
    for (auto _ : state) {
        ausloesen("Start");
        ereignisseAbarbeiten();
    }
}
BENCHMARK(StartNachGenerieren)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One key press inside a key word of 10,000,000 characters, at `state.range(0)` per cent
// of its length: typing a letter, then Backspace, each with the events that follow
// (the re-flow of the rows and the repaint), so that the line keeps its length.
void TippenInLangerZeile(benchmark::State& state)
{
    QPlainTextEdit* s = bereich("Schluesselwort");
    static const QString wort = [] {
        QString w(10'000'000, Qt::Uninitialized);
        for (qsizetype i = 0; i < w.size(); ++i)
            w[i] = QChar(char16_t(u'A' + (i * 7) % 26));
        return w;
    }();
    if (textbereich::text(s) != wort)
        textbereich::setzen(s, wort);
    s->setFocus();
    QTextCursor c = s->textCursor();
    c.setPosition(std::max(0, int(s->document()->characterCount() * state.range(0) / 100) - 1));
    s->setTextCursor(c);
    ereignisseAbarbeiten();
    const auto taste = [s](int key, const QString& text) {
        QKeyEvent druecken(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(s, &druecken);
        QKeyEvent loslassen(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(s, &loslassen);
        s->viewport()->repaint();
        ereignisseAbarbeiten();
    };
    for (auto _ : state) {
        taste(Qt::Key_X, QStringLiteral("X"));
        taste(Qt::Key_Backspace, QString());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    if (textbereich::text(s) != wort)
        state.SkipWithError("the key word changed");
}
BENCHMARK(TippenInLangerZeile)
    ->ArgName("Prozent")
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Anwendung app(argc, argv);
    FensterErzeugen();
    Borkan->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Spitzenspeicher des Prozesses: %.1f MiB\n", r.ru_maxrss / 1024.0);
    FensterZerstoeren();
    return 0;
}
