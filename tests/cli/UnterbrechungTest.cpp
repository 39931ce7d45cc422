// borkan-cli ended by real signals in the middle of a large save, two saves of one file
// at once, a file-size limit on standard output and a non-blocking output pipe.
#include "tests/beobachtung/Prozess.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QByteArray n(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void anlegen(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::set<QString> eintraege(const QString& ordner)
{
    const QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    return {namen.begin(), namen.end()};
}

// Lines of capitals, different for each seed.
QByteArray text(qsizetype groesse, int saat)
{
    QByteArray b;
    b.reserve(groesse);
    std::uint32_t x = 2463534242u + std::uint32_t(saat);
    while (b.size() < groesse) {
        for (int i = 0; i < 70; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b += char('A' + x % 26);
        }
        b += "\r\n";
    }
    return b;
}

struct Lauf {
    pid_t pid = -1;
    int status = 0;
};

// Starts borkan-cli with its own HOME and cache folder; stdout and stderr go to the
// given descriptors (-1: /dev/null).
pid_t starten(const QStringList& argumente, const QString& heim, int aus = -1, int fehler = -1,
              const std::function<void()>& imKind = {})
{
    std::vector<QByteArray> args{QByteArray(BORKAN_CLI)};
    for (const QString& a : argumente)
        args.push_back(a.toLocal8Bit());
    const QByteArray h = n(heim);
    const QByteArray cache = n(heim + QStringLiteral("/.cache"));
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int leer = ::open("/dev/null", O_RDWR);
    ::dup2(leer, 0);
    ::dup2(aus >= 0 ? aus : leer, 1);
    ::dup2(fehler >= 0 ? fehler : leer, 2);
    ::setenv("HOME", h.constData(), 1);
    ::setenv("XDG_CACHE_HOME", cache.constData(), 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ})
        std::signal(s, SIG_DFL);
    if (imKind)
        imKind();
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int warten(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

enum class Weg { Ersetzen, HarterLink, NurLesbarerOrdner };
constexpr uid_t Benutzer = 65534;

class Unterbrechung : public testing::Test {
protected:
    QTemporaryDir basis;
    QString ordner = basis.filePath(QStringLiteral("ordner"));
    QString heim = basis.filePath(QStringLiteral("heim"));
    QString eingabe = basis.filePath(QStringLiteral("klar.txt"));
    QString ziel = ordner + QStringLiteral("/ziel.cod");
    QString zweiter = ordner + QStringLiteral("/zweiter.cod");

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkdir(ordner));
        ASSERT_TRUE(QDir().mkdir(heim));
    }

    QStringList aufruf(const char* wort, const QString& von) const
    {
        return {QStringLiteral("verschluesseln"),
                QStringLiteral("-s"),
                QLatin1String(wort),
                von,
                QStringLiteral("-o"),
                ziel};
    }

    // What borkan-cli writes for this key word, made by a run of its own.
    QByteArray ergebnis(const char* wort)
    {
        const QString ref = basis.filePath(QStringLiteral("ref.cod"));
        const pid_t pid = starten({QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                                   QLatin1String(wort), eingabe, QStringLiteral("-o"), ref},
                                  heim);
        const int status = warten(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QByteArray b = inhalt(ref);
        QFile::remove(ref);
        return b;
    }

    // The target with its old bytes, ready for the way it is to be saved; false where
    // that way cannot be set up here.
    bool vorbereiten(Weg weg, const QByteArray& alt)
    {
        ::chmod(n(ordner).constData(), 0755);
        QFile::remove(ziel);
        QFile::remove(zweiter);
        QFile f(ziel);
        if (!f.open(QIODevice::WriteOnly) || f.write(alt) != alt.size())
            return false;
        f.close();
        if (weg == Weg::HarterLink)
            return ::link(n(ziel).constData(), n(zweiter).constData()) == 0;
        if (weg == Weg::NurLesbarerOrdner) {
            // Another user who may write the file but not the folder; root may write all.
            if (::geteuid() != 0 || ::chmod(n(basis.path()).constData(), 0755) != 0
                || !benutzerKannStarten())
                return false;
            return ::chown(n(ziel).constData(), Benutzer, Benutzer) == 0
                   && ::chown(n(heim).constData(), Benutzer, Benutzer) == 0
                   && ::chmod(n(ordner).constData(), 0555) == 0;
        }
        return true;
    }

    // Whether the other user may run borkan-cli and read the input where they lie.
    bool benutzerKannStarten() const
    {
        const QByteArray von = n(eingabe);
        const pid_t pid = ::fork();
        if (pid == 0) {
            speicherer(Weg::NurLesbarerOrdner)();
            ::_exit(::access(BORKAN_CLI, X_OK) == 0 && ::access(von.constData(), R_OK) == 0 ? 0
                                                                                            : 1);
        }
        return warten(pid) == 0;
    }

    // What the saver's child does before it runs the program.
    static std::function<void()> speicherer(Weg weg)
    {
        if (weg != Weg::NurLesbarerOrdner)
            return {};
        return [] {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(Benutzer, Benutzer, Benutzer) != 0
                || ::setresuid(Benutzer, Benutzer, Benutzer) != 0)
                ::_exit(126);
        };
    }

    // Nothing beside the target (and its second name), nothing in the cache folder.
    void keineReste(Weg weg)
    {
        std::set<QString> erwartet{QStringLiteral("ziel.cod")};
        if (weg == Weg::HarterLink)
            erwartet.insert(QStringLiteral("zweiter.cod"));
        EXPECT_EQ(eintraege(ordner), erwartet);
        EXPECT_EQ(eintraege(heim + QStringLiteral("/.cache")), std::set<QString>{});
    }

    void TearDown() override { ::chmod(n(ordner).constData(), 0755); }
};

QByteArray kurz(const QByteArray& b)
{
    return QByteArray::number(b.size()) + " "
           + QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex().left(12);
}

const std::pair<Weg, const char*> Wege[] = {{Weg::Ersetzen, "renamed"},
                                            {Weg::HarterLink, "in place: hard link"},
                                            {Weg::NurLesbarerOrdner, "in place: read-only folder"}};

// SIGINT, SIGTERM and SIGHUP at moments spread over a whole save, on the rename path and
// on the in-place path (a hard link, or another user's read-only folder, keeps the file
// from being replaced): the target holds the old or the new bytes, never a mix, nothing
// is left behind, and the program ends by the signal, as a shell reports with 130, 143
// and 129. The moments are shares of the bytes a whole save writes, counted in the same
// run, so that they fall into the save on a machine of any speed.
TEST_F(Unterbrechung, SignaleWaehrendEinesGrossenSpeicherns)
{
    anlegen(eingabe, text(16 * 1024 * 1024, 1));
    const QByteArray neu = ergebnis("GEHEIMNIS");
    const QByteArray alt = ergebnis("ANDERS");
    ASSERT_GT(neu.size(), 1000000);
    long long ersetzenGesamt = -1;

    for (const auto& [weg, name] : Wege) {
        SCOPED_TRACE(name);
        if (!vorbereiten(weg, alt)) {
            std::printf("%s: left out here\n", name);
            continue;
        }
        // What a whole save writes (on the in-place path the copy of the old bytes too).
        const pid_t ganz = starten(aufruf("GEHEIMNIS", eingabe), heim, -1, 2, speicherer(weg));
        const long long gesamt = beobachtung::geschriebenBisZumEnde(ganz);
        ASSERT_EQ(warten(ganz), 0);
        ASSERT_EQ(inhalt(ziel), neu);
        if (gesamt < 0)
            GTEST_SKIP() << "the kernel counts no written bytes here (/proc/PID/io)";
        ASSERT_GE(gesamt, neu.size());
        if (weg == Weg::Ersetzen)
            ersetzenGesamt = gesamt;

        // Moments in twelfths of the bytes, the last one with all written (the sync and
        // the rename left); for SIGTERM also in thirds of twelfths near the end, where a
        // file written in place gets its last bytes.
        std::vector<std::pair<int, int>> momente; // signal, moment in 36ths of the bytes
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            for (int schritt = 0; schritt <= 12; ++schritt)
                momente.emplace_back(signal, schritt * 3);
        if (weg != Weg::Ersetzen)
            for (int schritt = 28; schritt < 36; ++schritt)
                momente.emplace_back(SIGTERM, schritt);
        int altGeblieben = 0;
        for (const auto& [signal, moment] : momente) {
            SCOPED_TRACE(std::to_string(signal) + " at " + std::to_string(moment) + "/36");
            // The watcher may be off the processor while the rest of the save runs: then
            // the moment is tried again.
            bool getroffen = false;
            for (int versuch = 0; versuch < 5 && !getroffen; ++versuch) {
                ASSERT_TRUE(vorbereiten(weg, alt));
                const pid_t pid =
                    starten(aufruf("GEHEIMNIS", eingabe), heim, -1, 2, speicherer(weg));
                beobachtung::warteAufBytes(pid, gesamt * moment / 36);
                ::kill(pid, signal);
                const int status = warten(pid);
                const QByteArray jetzt = inhalt(ziel);
                if (WIFSIGNALED(status)) {
                    EXPECT_EQ(WTERMSIG(status), signal);
                    getroffen = true;
                } else {
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                }
                EXPECT_TRUE(jetzt == alt || jetzt == neu)
                    << "a mixed file: " << kurz(jetzt).data() << " old " << kurz(alt).data()
                    << " new " << kurz(neu).data();
                altGeblieben += jetzt == alt;
                if (weg == Weg::HarterLink) {
                    EXPECT_EQ(inhalt(zweiter), jetzt);
                }
                keineReste(weg);
            }
            // With all bytes written only the sync and the rename are left, which a fast
            // disk may end before any signal comes.
            if (moment < 36) {
                EXPECT_TRUE(getroffen) << "the save ended before the signal, five times";
            }
        }
        EXPECT_GE(altGeblieben, 3);
    }

    // As a shell sees it (a shell's background job ignores SIGINT): SIGTERM once a third of
    // the bytes are written, tried again where the save ended before the shell's signal.
    ASSERT_GT(ersetzenGesamt, 0);
    const QString skript = QStringLiteral("\"$0\" \"$@\" & p=$!; w=0; "
                                          "while [ \"$w\" -lt %1 ] && kill -0 $p 2>/dev/null; do "
                                          "while read -r k v; do [ \"$k\" = wchar: ] && w=$v; done "
                                          "</proc/$p/io 2>/dev/null; done; "
                                          "kill -TERM $p; wait $p; echo =$? >&2")
                               .arg(ersetzenGesamt / 3);
    QStringList args{QStringLiteral("-c"), skript, QStringLiteral(BORKAN_CLI)};
    args << aufruf("GEHEIMNIS", eingabe);
    QByteArray gemeldet;
    for (int versuch = 0; versuch < 5 && !gemeldet.endsWith("=143\n"); ++versuch) {
        ASSERT_TRUE(vorbereiten(Weg::Ersetzen, alt));
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(rohr[1], 2);
            std::vector<QByteArray> a{"/bin/sh"};
            for (const QString& s : args)
                a.push_back(s.toLocal8Bit());
            std::vector<char*> argv;
            for (QByteArray& s : a)
                argv.push_back(s.data());
            argv.push_back(nullptr);
            ::setenv("XDG_CACHE_HOME", n(heim + QStringLiteral("/.cache")).constData(), 1);
            ::execv("/bin/sh", argv.data());
            ::_exit(127);
        }
        ::close(rohr[1]);
        warten(pid);
        char puffer[64] = {};
        const ssize_t r = ::read(rohr[0], puffer, sizeof puffer - 1);
        ::close(rohr[0]);
        ASSERT_GT(r, 0);
        gemeldet = puffer;
        if (gemeldet.endsWith("=143\n")) {
            EXPECT_EQ(inhalt(ziel), alt);
        } else {
            EXPECT_EQ(gemeldet, "=0\n");
        }
        keineReste(Weg::Ersetzen);
    }
    EXPECT_TRUE(gemeldet.endsWith("=143\n")) << gemeldet.constData();
}

// Two saves of the same file at once, with different texts, again and again: the file
// ends as one of the two whole texts, on every path.
TEST_F(Unterbrechung, ZweiGleichzeitigeSpeicherungen)
{
    const QString eingabe2 = basis.filePath(QStringLiteral("klar2.txt"));
    anlegen(eingabe2, text(3 * 1024 * 1024 + 17, 3));
    anlegen(eingabe, text(3 * 1024 * 1024 + 17, 3));
    const QByteArray b = ergebnis("ZWEITER");
    anlegen(eingabe, text(4 * 1024 * 1024, 2));
    const QByteArray a = ergebnis("ERSTER");
    const QByteArray alt = text(5 * 1024 * 1024, 4);
    for (const auto& [weg, name] : Wege) {
        SCOPED_TRACE(name);
        if (!vorbereiten(weg, alt)) {
            std::printf("%s: left out here\n", name);
            continue;
        }
        for (int runde = 0; runde < 12; ++runde) {
            const pid_t p1 = starten(aufruf("ERSTER", eingabe), heim, -1, 2, speicherer(weg));
            const pid_t p2 = starten(aufruf("ZWEITER", eingabe2), heim, -1, 2, speicherer(weg));
            EXPECT_EQ(warten(p1), 0);
            EXPECT_EQ(warten(p2), 0);
            const QByteArray jetzt = inhalt(ziel);
            EXPECT_TRUE(jetzt == a || jetzt == b) << "a mixed file: " << kurz(jetzt).data();
            if (weg == Weg::HarterLink) {
                EXPECT_EQ(inhalt(zweiter), jetzt);
            }
            keineReste(weg);
        }
    }
}

// A shell's ulimit -f leaves SIGXFSZ at its default, which would end the program at the
// limit: it reports the failed write instead.
TEST_F(Unterbrechung, DateigrenzeAufDerStandardausgabe)
{
    anlegen(eingabe, text(300000, 5));
    const QString aus = basis.filePath(QStringLiteral("aus.cod"));
    for (const rlim_t grenze : {rlim_t(1000), rlim_t(65536), rlim_t(200000)}) {
        SCOPED_TRACE(grenze);
        const int fd = ::open(n(aus).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QString fehlerdatei = basis.filePath(QStringLiteral("fehler.txt"));
        const int fe = ::open(n(fehlerdatei).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const pid_t pid = starten(
            {QStringLiteral("verschluesseln"), QStringLiteral("-s"), QStringLiteral("B"), eingabe},
            heim, fd, fe, [grenze] {
                const rlimit r{grenze, grenze};
                ::setrlimit(RLIMIT_FSIZE, &r);
            });
        ::close(fd);
        ::close(fe);
        const int status = warten(pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(inhalt(fehlerdatei), "Stream-Schreibfehler.\n");
        EXPECT_LE(QFileInfo(aus).size(), qint64(grenze));
    }
}

// A pipe set non-blocking by the reader's side fills up; the program waits for it.
TEST_F(Unterbrechung, NichtBlockierendeAusgabe)
{
    const QByteArray klar = text(2 * 1024 * 1024, 6);
    anlegen(eingabe, klar);
    const QByteArray erwartet = [&] {
        const QString ref = basis.filePath(QStringLiteral("ref.cod"));
        warten(starten({QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                        QStringLiteral("GEHEIMNIS"), eingabe, QStringLiteral("-o"), ref},
                       heim));
        return inhalt(ref);
    }();
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    ASSERT_EQ(::fcntl(rohr[1], F_SETFL, ::fcntl(rohr[1], F_GETFL) | O_NONBLOCK), 0);
    const pid_t pid = starten({QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                               QStringLiteral("GEHEIMNIS"), eingabe},
                              heim, rohr[1]);
    ::close(rohr[1]);
    // Slower than the writer: the reader comes once the program has found the pipe full
    // and waits for it, and lets it fill up again every 256 KiB.
    ASSERT_TRUE(beobachtung::warteAufPoll(pid)) << "the program never waited for the pipe";
    QByteArray gelesen;
    char puffer[4096];
    for (ssize_t r; (r = ::read(rohr[0], puffer, sizeof puffer)) != 0;) {
        if (r < 0 && errno == EINTR)
            continue;
        ASSERT_GT(r, 0);
        gelesen.append(puffer, r);
        if (gelesen.size() % (256 * 1024) < 4096)
            beobachtung::warteAufPoll(pid);
    }
    ::close(rohr[0]);
    EXPECT_EQ(warten(pid), 0);
    EXPECT_EQ(gelesen.size(), erwartet.size());
    EXPECT_TRUE(gelesen == erwartet);
}

// The same on the input side: a non-blocking pipe that has nothing yet is waited for,
// and what comes later is read.
TEST_F(Unterbrechung, NichtBlockierendeEingabe)
{
    const QByteArray klar = text(256 * 1024, 7);
    anlegen(eingabe, klar);
    const QString ref = basis.filePath(QStringLiteral("ref.cod"));
    warten(starten({QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                    QStringLiteral("GEHEIMNIS"), eingabe, QStringLiteral("-o"), ref},
                   heim));
    const QString aus = basis.filePath(QStringLiteral("aus.cod"));
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    ASSERT_EQ(::fcntl(rohr[0], F_SETFL, ::fcntl(rohr[0], F_GETFL) | O_NONBLOCK), 0);
    const int lesen = rohr[0], schreiben = rohr[1];
    // The child keeps no writing end of its own, or it would never see the end.
    const pid_t pid = starten({QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                               QStringLiteral("GEHEIMNIS"), QStringLiteral("-o"), aus},
                              heim, -1, -1, [lesen, schreiben] {
                                  ::dup2(lesen, 0);
                                  ::close(schreiben);
                              });
    ::close(rohr[0]);
    // The program finds the pipe empty first, then gets the text in parts. Should it have
    // given up, the writes fail instead of ending this test by SIGPIPE.
    const auto vorher = std::signal(SIGPIPE, SIG_IGN);
    // Once all it was given is read and it waits in poll() again.
    const auto leerGelesen = [&, schreiben = rohr[1]] {
        while (!beobachtung::beendet(pid)) {
            int imRohr = -1;
            if (::ioctl(schreiben, FIONREAD, &imRohr) == 0 && imRohr == 0
                && beobachtung::wartetInPoll(pid))
                return true;
            std::this_thread::yield();
        }
        return false;
    };
    EXPECT_TRUE(leerGelesen()) << "the program never waited for the empty pipe";
    for (qsizetype ab = 0; ab < klar.size(); ab += 64 * 1024) {
        const QByteArray teil = klar.mid(ab, 64 * 1024);
        for (qsizetype g = 0; g < teil.size();) {
            const ssize_t w = ::write(rohr[1], teil.constData() + g, std::size_t(teil.size() - g));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
            g += w;
        }
        leerGelesen();
    }
    ::close(rohr[1]);
    std::signal(SIGPIPE, vorher);
    EXPECT_EQ(warten(pid), 0);
    EXPECT_TRUE(inhalt(aus) == inhalt(ref));
}

// Whether the process has taken over this signal: the safe writer's handler is in place,
// so its save has begun.
bool faengt(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("SigCgt:", 0) == 0)
            return (std::stoull(zeile.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Waits for the process to end, killing it after `grenze`: a guard against a hang, far
// above what ending takes. -1 when it had to be killed.
int endeAbwarten(pid_t pid, std::chrono::seconds grenze)
{
    const auto ende = std::chrono::steady_clock::now() + grenze;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > ende) {
            ::kill(pid, SIGKILL);
            warten(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// A line comes through a pipe that then stays open, as from a program that pauses: a
// signal while borkan-cli waits for more ends it at once, by that signal, and the file
// keeps its old bytes, on both ways of saving.
TEST_F(Unterbrechung, SignalWaehrendDieEingabeWartet)
{
    for (const auto& [weg, name] : {Wege[0], Wege[1]}) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(name) + ", signal " + std::to_string(signal));
            ASSERT_TRUE(vorbereiten(weg, "ALT\r\n"));
            int rohr[2];
            ASSERT_EQ(::pipe(rohr), 0);
            const int lesen = rohr[0], schreiben = rohr[1];
            const pid_t pid =
                starten(aufruf("GEHEIMNIS", QStringLiteral("-")), heim, -1, -1, [lesen, schreiben] {
                    ::dup2(lesen, 0);
                    ::close(schreiben);
                });
            ::close(rohr[0]);
            ASSERT_EQ(::write(rohr[1], "x\n", 2), 2);
            while (!faengt(pid, signal) && ::waitpid(pid, nullptr, WNOHANG) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::kill(pid, signal);
            const int status = endeAbwarten(pid, std::chrono::seconds(20));
            ::close(rohr[1]);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(inhalt(ziel), "ALT\r\n");
            keineReste(weg);
        }
    }
}

// Another program holds the lock of a file that is written in place: borkan-cli gives up
// after a few seconds with the message and status 1, or at once by a signal that comes
// while it waits; the file keeps its old bytes either way.
TEST_F(Unterbrechung, SperreEinesAnderenProgramms)
{
    anlegen(eingabe, "KLAR\r\n");
    ASSERT_TRUE(vorbereiten(Weg::HarterLink, "ALT\r\n"));
    int gesperrt[2], frei[2];
    ASSERT_EQ(::pipe(gesperrt), 0);
    ASSERT_EQ(::pipe(frei), 0);
    const pid_t halter = ::fork();
    ASSERT_GE(halter, 0);
    if (halter == 0) {
        ::close(frei[1]);
        const int fd = ::open(n(ziel).constData(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(gesperrt[1], "x", 1) != 1)
            ::_exit(4);
        char x;
        [[maybe_unused]] const auto r = ::read(frei[0], &x, 1);
        ::_exit(0);
    }
    ::close(gesperrt[1]);
    ::close(frei[0]);
    char x;
    ASSERT_EQ(::read(gesperrt[0], &x, 1), 1);

    const QString fehler = basis.filePath(QStringLiteral("fehler.txt"));
    const int fd = ::open(n(fehler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int status =
        endeAbwarten(starten(aufruf("WORT", eingabe), heim, -1, fd), std::chrono::seconds(60));
    ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(inhalt(fehler), "Datei " + n(ziel)
                                  + " kann nicht erstellt werden: sie wird von einem anderen "
                                    "Programm benutzt.\n");
    EXPECT_EQ(inhalt(ziel), "ALT\r\n");

    const pid_t pid = starten(aufruf("WORT", eingabe), heim);
    while (!faengt(pid, SIGTERM) && ::waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(pid, SIGTERM);
    status = endeAbwarten(pid, std::chrono::seconds(20));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(inhalt(ziel), "ALT\r\n");
    keineReste(Weg::HarterLink);

    ::close(frei[1]);
    warten(halter);
    ::close(gesperrt[0]);
}

} // namespace
