// The main window's heavy commands: Start over a large text, next to the cost of merely
// putting that text into an area, and generating and showing long key words. Each timed
// step includes the events that follow it (layout and paint), so that it ends when the
// window answers again. Then how soon the analysis window answers a key and a cancel while
// a code number search keeps every other core busy.
#include "ui/Analyse.h"
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/Textbereich.h"
#include "ui/befehle/Anwendung.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

// Notes when the first key press reaches a control.
class Tastenuhr : public QObject {
public:
    explicit Tastenuhr(const QElapsedTimer& uhr) : uhr_(uhr) {}
    qint64 angekommen = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && angekommen < 0)
            angekommen = uhr_.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer& uhr_;
};

template <class T>
T* imAnalysefenster(const char* name)
{
    return Analyse->findChild<T*>(QLatin1String(name));
}

// Events handled until `bedingung` holds; the nanoseconds since `uhr` started, or -1 after
// a minute.
template <class F>
qint64 abarbeitenBis(const QElapsedTimer& uhr, F bedingung)
{
    while (!bedingung()) {
        if (uhr.elapsed() > 60000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return uhr.nsecsElapsed();
}

// A search over every code number (for a beginning of the text's shape that no code number gives),
// then a key press for the length chart and a click on "Abbrechen": how long each waited for the
// window, and how long until the search's thread let go. The analysis window's promise is 200 ms
// for both.
void AnalyseAntwortetWaehrendDerSuche(benchmark::State& state)
{
    bereich("Eingabe")->setPlainText(QString(text().left(4000)));
    Analyse->codezahlbereichFuerTests(0, TAnalyse::GroessteCodezahl);
    Analyse->show();
    ereignisseAbarbeiten();
    imAnalysefenster<QLineEdit>("Anfang")->setText(QStringLiteral("ABC DEFGH IJKL MNOP"));
    auto* laengen = imAnalysefenster<QWidget>("Laengen");
    auto* zustand = imAnalysefenster<QLabel>("LabelZustand");
    double taste = 0, abbruch = 0, schlimmsteTaste = 0, schlimmsterAbbruch = 0;
    for (auto _ : state) {
        imAnalysefenster<QPushButton>("CodezahlSuchen")->click();
        QElapsedTimer uhr;
        uhr.start();
        if (abarbeitenBis(uhr,
                          [&] { return zustand->text().startsWith(QStringLiteral("Codezahlen")); })
            < 0)
            return state.SkipWithError(qPrintable(zustand->text()));
        Tastenuhr tastenuhr(uhr);
        laengen->installEventFilter(&tastenuhr);
        uhr.restart();
        QCoreApplication::postEvent(laengen,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        abarbeitenBis(uhr, [&] { return tastenuhr.angekommen >= 0; });
        laengen->removeEventFilter(&tastenuhr);
        if (tastenuhr.angekommen < 0)
            return state.SkipWithError("the key press never arrived");
        uhr.restart();
        imAnalysefenster<QPushButton>("Abbrechen")->click();
        const qint64 ende =
            abarbeitenBis(uhr, [&] { return zustand->text() == QStringLiteral("Abgebrochen."); });
        if (ende < 0)
            return state.SkipWithError("the search never ended");
        taste += tastenuhr.angekommen / 1e6;
        abbruch += ende / 1e6;
        schlimmsteTaste = std::max(schlimmsteTaste, tastenuhr.angekommen / 1e6);
        schlimmsterAbbruch = std::max(schlimmsterAbbruch, ende / 1e6);
    }
    Analyse->hide();
    state.counters["Taste_ms"] = benchmark::Counter(taste, benchmark::Counter::kAvgIterations);
    state.counters["Abbruch_ms"] = benchmark::Counter(abbruch, benchmark::Counter::kAvgIterations);
    state.counters["Taste_max_ms"] = schlimmsteTaste;
    state.counters["Abbruch_max_ms"] = schlimmsterAbbruch;
}
BENCHMARK(AnalyseAntwortetWaehrendDerSuche)->Iterations(20)->Unit(benchmark::kMillisecond);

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
