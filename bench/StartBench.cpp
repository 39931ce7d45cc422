// Time from starting the process to the first painted main window, for the program's
// start-up (its five windows) and for a bare Qt window with a menu and a text area, in
// the same run. Each iteration starts this program anew in one of the two roles, so the
// figure holds everything a user waits for: loading Qt, the application object, the
// windows, the first paint. The child reports its thread count at that moment.
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/befehle/Anwendung.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

extern char** environ;

namespace {

constexpr int Meldekanal = 3; // the child's end of the pipe

// Reports the thread count on the pipe once anything in the main window has been painted
// for the first time; the zero timer fires after that whole paint has been flushed. The
// main window is asked for at each paint, so the filter can be in place before it exists.
class ErstesBild : public QObject {
public:
    explicit ErstesBild(std::function<QWidget*()> fenster) : fenster(std::move(fenster))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !gemeldet && o->isWidgetType()
            && static_cast<QWidget*>(o)->window() == fenster()) {
            gemeldet = true;
            QTimer::singleShot(0, [] {
                const int threads =
                    static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                         .size());
                if (write(Meldekanal, &threads, sizeof threads) != sizeof threads)
                    std::perror("write");
                QCoreApplication::exit(0); // quit() would run the close query
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<QWidget*()> fenster;
    bool gemeldet = false;
};

// The program's own start, the main routine's call.
int programmStarten(int argc, char** argv)
{
    Anwendung app(argc, argv);
    ErstesBild bild([] { return Borkan; });
    return ProgrammAusfuehren(app);
}

int leeresFensterStarten(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    QMenu* datei = fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("&Laden"));
    datei->addAction(QStringLiteral("&Speichern"));
    datei->addAction(QStringLiteral("&Beenden"));
    fenster.setCentralWidget(new QPlainTextEdit);
    fenster.resize(640, 620);
    ErstesBild bild([&fenster] { return &fenster; });
    fenster.show();
    return app.exec();
}

struct Ergebnis {
    double sekunden = 0;
    int laeufe = 0;
    int threads = 0;
};
std::map<std::string, Ergebnis> ergebnisse;

// One start of this program in the role `rolle`, timed until it reports its first paint.
void Start(benchmark::State& state, const char* rolle)
{
    Ergebnis& e = ergebnisse[rolle]; // over every run, repetitions included
    for (auto _ : state) {
        int kanal[2];
        if (pipe2(kanal, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe2");
            return;
        }
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, kanal[1], Meldekanal);
        // Qt's start-up notes would drown the table; a failed child shows in its status.
        posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char name[] = "start_bench";
        char schalter[] = "--rolle";
        std::string r = rolle;
        char* args[] = {name, schalter, r.data(), nullptr};

        const auto anfang = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int fehler = posix_spawn(&pid, "/proc/self/exe", &aktionen, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&aktionen);
        close(kanal[1]);
        int threads = 0;
        const bool gemeldet =
            fehler == 0 && read(kanal[0], &threads, sizeof threads) == sizeof threads;
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
        close(kanal[0]);
        int status = 0;
        if (fehler == 0)
            waitpid(pid, &status, 0);
        if (!gemeldet || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not show its window");
            return;
        }
        state.SetIterationTime(dauer.count());
        e.sekunden += dauer.count();
        ++e.laeufe;
        e.threads = threads;
    }
    state.counters["threads"] = e.threads;
}
BENCHMARK_CAPTURE(Start, Borkan, "borkan")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, LeeresFenster, "leer")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--rolle") == 0)
        return std::strcmp(argv[2], "borkan") == 0 ? programmStarten(argc, argv)
                                                   : leeresFensterStarten(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Ergebnis& b = ergebnisse["borkan"];
    const Ergebnis& l = ergebnisse["leer"];
    if (b.laeufe > 0 && l.laeufe > 0) {
        const double mb = 1000 * b.sekunden / b.laeufe;
        const double ml = 1000 * l.sekunden / l.laeufe;
        std::printf("Bis zum ersten Bild: Borkan %.1f ms (%d Threads), leeres Fenster %.1f ms "
                    "(%d Threads), Verhältnis %.2f\n",
                    mb, b.threads, ml, l.threads, mb / ml);
    }
    return 0;
}
