// Saving onto a file system that fails the steps no limit or full disk reaches: the
// sync, the close that reports what is still pending, the rename, creating the file.
#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "tests/hilfen/Beobachtung.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>

namespace {

using namespace hilfen;
using namespace std::chrono_literals;

const QByteArray AlterInhalt = "ALTER INHALT\r\n";

struct Fall {
    const char* schritt;
    bool vorhanden;
    qsizetype groesse;
};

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
            ASSERT_TRUE(anlegen(quelle + QStringLiteral("/ziel.cod"), AlterInhalt));
        }
        // Its messages where the test's go.
        pid = kindprozess::starten({FEHLERDATEISYSTEM, systempfad(quelle).toStdString(),
                                    systempfad(punkt).toStdString(), fall().schritt},
                                   1, 2);
        ASSERT_GT(pid, 0);
        // Until the mount shows or the helper gives up; the deadline is only for a helper
        // that hangs.
        const auto ende = std::chrono::steady_clock::now() + 60s;
        while (!(eingehaengt = geraet(punkt) != geraet(basis.path()))
               && std::chrono::steady_clock::now() < ende && !beobachtung::beendet(pid))
            std::this_thread::sleep_for(10ms);
        if (!eingehaengt)
            GTEST_SKIP() << "no FUSE file system can be mounted here";
    }

    void TearDown() override
    {
        // Without root, the FUSE helper takes the mount down.
        if (eingehaengt && ::umount2(systempfad(punkt).constData(), MNT_DETACH) != 0
            && std::system(("fusermount3 -uz '" + punkt.toStdString() + "'").c_str()) != 0)
            ADD_FAILURE() << "cannot unmount " << punkt.toStdString();
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            kindprozess::warten(pid);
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

    EXPECT_EQ(lesen(quelle + QStringLiteral("/ziel.cod")), direkt           ? neu
                                                           : fall.vorhanden ? AlterInhalt
                                                                            : QByteArray(Fehlt));
    EXPECT_EQ(eintraege(quelle), fall.vorhanden || direkt
                                     ? std::set<QString>{QStringLiteral("ziel.cod")}
                                     : std::set<QString>{});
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
    EXPECT_EQ(lesen(kopie), AlterInhalt) << kopie.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(systempfad(kopie).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    QFile::remove(kopie);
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
    const pid_t pid = kindprozess::abspalten(
        [&] { textdatei::schreiben(ziel, QByteArray(fall().groesse, 'N')); });
    ASSERT_GE(pid, 0);
    // Until the saver waits in a write, as /proc shows it.
    beobachtung::warteBis(pid, [&] { return beobachtung::systemaufruf(pid) == SYS_pwrite64; });
    ::kill(pid, SIGTERM);
    const int status = kindprozess::endeAbwarten(pid, 20s);
    ASSERT_NE(status, -1) << "still waiting in the write after 20 s";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(lesen(quelle + QStringLiteral("/ziel.cod")), AlterInhalt);
    EXPECT_EQ(eintraege(quelle), std::set<QString>{QStringLiteral("ziel.cod")});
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
