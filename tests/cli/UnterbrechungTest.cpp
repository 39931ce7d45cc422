// borkan-cli ended by real signals in the middle of a large save, two saves of one file
// at once, a file-size limit on standard output and a non-blocking output pipe.
#include "tests/hilfen/Beobachtung.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"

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
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace hilfen;
using kindprozess::endeAbwarten;
using kindprozess::warten;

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

// Starts borkan-cli with its own HOME and cache folder; stdout and stderr go to the
// given descriptors (-1: /dev/null).
pid_t starten(const QStringList& argumente, const QString& heim, int aus = -1, int fehler = -1,
              const std::function<void()>& imKind = {})
{
    std::vector<std::string> argv{BORKAN_CLI};
    for (const QString& a : argumente)
        argv.push_back(a.toLocal8Bit().toStdString());
    const QByteArray h = systempfad(heim);
    const QByteArray cache = systempfad(heim + QStringLiteral("/.cache"));
    return kindprozess::starten(argv, aus, fehler, [&] {
        ::setenv("HOME", h.constData(), 1);
        ::setenv("XDG_CACHE_HOME", cache.constData(), 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        if (imKind)
            imKind();
    });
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
        QByteArray b = lesen(ref);
        QFile::remove(ref);
        return b;
    }

    // The target with its old bytes, ready for the way it is to be saved; false where
    // that way cannot be set up here.
    bool vorbereiten(Weg weg, const QByteArray& alt)
    {
        ::chmod(systempfad(ordner).constData(), 0755);
        QFile::remove(ziel);
        QFile::remove(zweiter);
        if (!anlegen(ziel, alt))
            return false;
        if (weg == Weg::HarterLink)
            return ::link(systempfad(ziel).constData(), systempfad(zweiter).constData()) == 0;
        if (weg == Weg::NurLesbarerOrdner) {
            // Another user who may write the file but not the folder; root may write all.
            if (::geteuid() != 0 || ::chmod(systempfad(basis.path()).constData(), 0755) != 0
                || !benutzerKannStarten())
                return false;
            return ::chown(systempfad(ziel).constData(), Benutzer, Benutzer) == 0
                   && ::chown(systempfad(heim).constData(), Benutzer, Benutzer) == 0
                   && ::chmod(systempfad(ordner).constData(), 0555) == 0;
        }
        return true;
    }

    // Whether the other user may run borkan-cli and read the input where they lie.
    bool benutzerKannStarten() const
    {
        const QByteArray von = systempfad(eingabe);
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
            if (!kindprozess::benutzerWerden(Benutzer, Benutzer))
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

    void TearDown() override { ::chmod(systempfad(ordner).constData(), 0755); }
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
    ASSERT_TRUE(anlegen(eingabe, text(16 * 1024 * 1024, 1)));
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
        ASSERT_EQ(lesen(ziel), neu);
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
                const QByteArray jetzt = lesen(ziel);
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
                    EXPECT_EQ(lesen(zweiter), jetzt);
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
        std::vector<std::string> argv{"/bin/sh"};
        for (const QString& a : args)
            argv.push_back(a.toLocal8Bit().toStdString());
        const QByteArray cache = systempfad(heim + QStringLiteral("/.cache"));
        const pid_t pid = kindprozess::starten(
            argv, -1, rohr[1], [&] { ::setenv("XDG_CACHE_HOME", cache.constData(), 1); });
        ::close(rohr[1]);
        warten(pid);
        char puffer[64] = {};
        const ssize_t r = ::read(rohr[0], puffer, sizeof puffer - 1);
        ::close(rohr[0]);
        ASSERT_GT(r, 0);
        gemeldet = puffer;
        if (gemeldet.endsWith("=143\n")) {
            EXPECT_EQ(lesen(ziel), alt);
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
    ASSERT_TRUE(anlegen(eingabe2, text(3 * 1024 * 1024 + 17, 3)));
    ASSERT_TRUE(anlegen(eingabe, text(3 * 1024 * 1024 + 17, 3)));
    const QByteArray b = ergebnis("ZWEITER");
    ASSERT_TRUE(anlegen(eingabe, text(4 * 1024 * 1024, 2)));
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
            const QByteArray jetzt = lesen(ziel);
            EXPECT_TRUE(jetzt == a || jetzt == b) << "a mixed file: " << kurz(jetzt).data();
            if (weg == Weg::HarterLink) {
                EXPECT_EQ(lesen(zweiter), jetzt);
            }
            keineReste(weg);
        }
    }
}

// A shell's ulimit -f leaves SIGXFSZ at its default, which would end the program at the
// limit: it reports the failed write instead.
TEST_F(Unterbrechung, DateigrenzeAufDerStandardausgabe)
{
    ASSERT_TRUE(anlegen(eingabe, text(300000, 5)));
    const QString aus = basis.filePath(QStringLiteral("aus.cod"));
    for (const rlim_t grenze : {rlim_t(1000), rlim_t(65536), rlim_t(200000)}) {
        SCOPED_TRACE(grenze);
        const int fd = ::open(systempfad(aus).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QString fehlerdatei = basis.filePath(QStringLiteral("fehler.txt"));
        const int fe =
            ::open(systempfad(fehlerdatei).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
        EXPECT_EQ(lesen(fehlerdatei), "Stream-Schreibfehler.\n");
        EXPECT_LE(QFileInfo(aus).size(), qint64(grenze));
    }
}

// A pipe set non-blocking by the reader's side fills up; the program waits for it.
TEST_F(Unterbrechung, NichtBlockierendeAusgabe)
{
    const QByteArray klar = text(2 * 1024 * 1024, 6);
    ASSERT_TRUE(anlegen(eingabe, klar));
    const QByteArray erwartet = [&] {
        const QString ref = basis.filePath(QStringLiteral("ref.cod"));
        warten(starten({QStringLiteral("verschluesseln"), QStringLiteral("-s"),
                        QStringLiteral("GEHEIMNIS"), eingabe, QStringLiteral("-o"), ref},
                       heim));
        return lesen(ref);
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
    ASSERT_TRUE(anlegen(eingabe, klar));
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
        return beobachtung::warteBis(pid, [&] {
            int imRohr = -1;
            return ::ioctl(schreiben, FIONREAD, &imRohr) == 0 && imRohr == 0
                   && beobachtung::wartetInPoll(pid);
        });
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
    EXPECT_TRUE(hilfen::lesen(aus) == hilfen::lesen(ref));
}

// Until the process has taken over this signal: the safe writer's handler is in place, so
// its save has begun.
void warteAufHandler(pid_t pid, int signal)
{
    beobachtung::warteBis(pid, [&] { return beobachtung::faengt(pid, signal); });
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
            warteAufHandler(pid, signal);
            ::kill(pid, signal);
            const int status = endeAbwarten(pid, std::chrono::seconds(20));
            ::close(rohr[1]);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(hilfen::lesen(ziel), "ALT\r\n");
            keineReste(weg);
        }
    }
}

// Another program holds the lock of a file that is written in place: borkan-cli gives up
// after a few seconds with the message and status 1, or at once by a signal that comes
// while it waits; the file keeps its old bytes either way.
TEST_F(Unterbrechung, SperreEinesAnderenProgramms)
{
    ASSERT_TRUE(anlegen(eingabe, "KLAR\r\n"));
    ASSERT_TRUE(vorbereiten(Weg::HarterLink, "ALT\r\n"));
    const kindprozess::Sperre sperre(systempfad(ziel).toStdString());
    ASSERT_TRUE(sperre.gehalten());

    const QString fehler = basis.filePath(QStringLiteral("fehler.txt"));
    const int fd = ::open(systempfad(fehler).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int status =
        endeAbwarten(starten(aufruf("WORT", eingabe), heim, -1, fd), std::chrono::seconds(60));
    ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(lesen(fehler), "Datei " + systempfad(ziel)
                                 + " kann nicht erstellt werden: sie wird von einem anderen "
                                   "Programm benutzt.\n");
    EXPECT_EQ(lesen(ziel), "ALT\r\n");

    const pid_t pid = starten(aufruf("WORT", eingabe), heim);
    warteAufHandler(pid, SIGTERM);
    ::kill(pid, SIGTERM);
    status = endeAbwarten(pid, std::chrono::seconds(20));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(lesen(ziel), "ALT\r\n");
    keineReste(Weg::HarterLink);
}

} // namespace
