// Saving onto a file system that fails the steps no limit or full disk reaches: the
// sync, the close that reports what is still pending, the rename, creating the file.
#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "tests/dateien/Kindprozess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <set>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QByteArray AlterInhalt = "ALTER INHALT\r\n";

struct Fall {
    const char* schritt;
    bool vorhanden;
    qsizetype groesse;
};

dev_t geraet(const QString& pfad)
{
    struct stat st {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

class Fehlerdateisystem : public testing::TestWithParam<std::tuple<const char*, bool, qsizetype>> {
protected:
    static Fall fall()
    {
        const auto [schritt, vorhanden, groesse] = GetParam();
        return {schritt, vorhanden, groesse};
    }

    QTemporaryDir basis;
    QString quelle = basis.filePath(QStringLiteral("quelle"));
    QString punkt = basis.filePath(QStringLiteral("punkt"));
    pid_t pid = -1;
    bool eingehaengt = false;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkdir(quelle));
        ASSERT_TRUE(QDir().mkdir(punkt));
        if (fall().vorhanden) {
            QFile f(quelle + QStringLiteral("/ziel.cod"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(AlterInhalt);
        }
        const QByteArray q = QFile::encodeName(quelle), p = QFile::encodeName(punkt);
        char* argv[] = {const_cast<char*>(FEHLERDATEISYSTEM), const_cast<char*>(q.constData()),
                        const_cast<char*>(p.constData()), const_cast<char*>(fall().schritt),
                        nullptr};
        ASSERT_EQ(::posix_spawn(&pid, FEHLERDATEISYSTEM, nullptr, nullptr, argv, environ), 0);
        // Until the mount shows or the helper gives up; the deadline is only for a helper
        // that hangs.
        const auto ende = std::chrono::steady_clock::now() + 60s;
        while (!(eingehaengt = geraet(punkt) != geraet(basis.path()))
               && std::chrono::steady_clock::now() < ende && ::waitpid(pid, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(10ms);
        if (!eingehaengt)
            GTEST_SKIP() << "no FUSE file system can be mounted here";
    }

    void TearDown() override
    {
        // Without root, the FUSE helper takes the mount down.
        if (eingehaengt && ::umount2(QFile::encodeName(punkt).constData(), MNT_DETACH) != 0
            && std::system(("fusermount3 -uz '" + punkt.toStdString() + "'").c_str()) != 0)
            ADD_FAILURE() << "cannot unmount " << punkt.toStdString();
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST_P(Fehlerdateisystem, LaesstDieDateiWieSieWar)
{
    const Fall fall = this->fall();
    const QString ziel = punkt + QStringLiteral("/ziel.cod");
    QByteArray neu(fall.groesse, 'N');
    const auto bericht = kindprozess::ausfuehren([&] { textdatei::schreiben(ziel, neu); }, 20s);
    ASSERT_TRUE(bericht) << "save still running after 20 s";

    const std::string schritt = fall.schritt;
    // A folder that takes no new file leaves the direct write over the file itself, and
    // nothing to write cannot fail to be written. Bytes that a disk drops while it reports
    // them written show in the size before the rename.
    const bool direkt = (schritt == "create" && fall.vorhanden)
                        || ((schritt == "write" || schritt == "kurz") && fall.groesse == 0);
    std::string erwartet = dateifehler::Schreibfehler().what();
    if (direkt)
        erwartet = kindprozess::Erfolg;
    else if (schritt == "rename" || schritt == "create")
        erwartet = dateifehler::NichtErstellt(ziel).what();
    EXPECT_EQ(*bericht, erwartet);

    QFile f(quelle + QStringLiteral("/ziel.cod"));
    const QByteArray jetzt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    EXPECT_EQ(jetzt, direkt ? neu : fall.vorhanden ? AlterInhalt : QByteArray("<fehlt>"));
    const QStringList namen = QDir(quelle).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    EXPECT_EQ(namen,
              fall.vorhanden || direkt ? QStringList{QStringLiteral("ziel.cod")} : QStringList{});
}

// Written in place, and neither the new nor the old bytes can be synced: the message
// names the private copy that still holds the old bytes, and the copy stays.
class SyncLosesDateisystem : public Fehlerdateisystem {};

TEST_P(SyncLosesDateisystem, NenntDieKopieDerAltenBytes)
{
    const QString ziel = punkt + QStringLiteral("/ziel.cod");
    const auto bericht = kindprozess::ausfuehren(
        [&] { textdatei::schreiben(ziel, QByteArray(fall().groesse, 'N')); }, 20s);
    ASSERT_TRUE(bericht) << "save still running after 20 s";
    const std::string anfang = "Stream-Schreibfehler: der alte Inhalt der Datei "
                               + ziel.toStdString()
                               + " konnte nicht wiederhergestellt werden, er liegt in ";
    ASSERT_EQ(bericht->substr(0, anfang.size()), anfang);
    const QString kopie = QString::fromStdString(bericht->substr(anfang.size()));
    EXPECT_TRUE(
        kopie.startsWith(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/borkan/")))
        << kopie.toStdString();
    QFile f(kopie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << kopie.toStdString();
    EXPECT_EQ(f.readAll(), AlterInhalt);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kopie).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    f.remove();
    QDir().rmdir(QFileInfo(kopie).path());
}

INSTANTIATE_TEST_SUITE_P(Groessen, SyncLosesDateisystem,
                         testing::Combine(testing::Values("create+fsync"), testing::Values(true),
                                          testing::Values(qsizetype(5), qsizetype(300000))),
                         [](const auto& info) { return std::to_string(std::get<2>(info.param)); });

// A disk that hangs in the middle of a save: a signal ends the program at once, by that
// signal, and the file keeps its old bytes with nothing beside it.
class HaengendesDateisystem : public Fehlerdateisystem {};

TEST_P(HaengendesDateisystem, SignalBeendetDasWarten)
{
    const QString ziel = punkt + QStringLiteral("/ziel.cod");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            textdatei::schreiben(ziel, QByteArray(fall().groesse, 'N'));
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // Until the saver waits in a write (pwrite64), as /proc shows it.
    const std::string syscall = "/proc/" + std::to_string(pid) + "/syscall";
    const auto schreibtGerade = [&] {
        QFile f(QString::fromStdString(syscall));
        return f.open(QIODevice::ReadOnly) && f.readAll().startsWith("18 ");
    };
    while (!schreibtGerade() && ::waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(1ms);
    ::kill(pid, SIGTERM);
    int status = 0;
    const auto ende = std::chrono::steady_clock::now() + 20s;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > ende) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still waiting in the write after 20 s";
        }
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    QFile f(quelle + QStringLiteral("/ziel.cod"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), AlterInhalt);
    EXPECT_EQ(QDir(quelle).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                     | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ziel.cod")});
}

INSTANTIATE_TEST_SUITE_P(Groessen, HaengendesDateisystem,
                         testing::Combine(testing::Values("haengt"), testing::Values(true),
                                          testing::Values(qsizetype(5), qsizetype(300000))),
                         [](const auto& info) { return std::to_string(std::get<2>(info.param)); });

const char* const Schritte[] = {"fsync", "flush", "rename", "write", "kurz", "create"};
const qsizetype Groessen[] = {0, 5, 8193, 16385, 300000, 20 * 1024 * 1024 + 3};

INSTANTIATE_TEST_SUITE_P(Schritte, Fehlerdateisystem,
                         testing::Combine(testing::ValuesIn(Schritte), testing::Bool(),
                                          testing::ValuesIn(Groessen)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param))
                                    + (std::get<1>(info.param) ? "_vorhanden_" : "_neu_")
                                    + std::to_string(std::get<2>(info.param));
                         });

} // namespace
