// Saving onto file systems that really fail: a file-size limit, a full tmpfs, a folder
// the user may not write to, names and targets that cannot be created.
#include "dateien/Dateifehler.h"
#include "dateien/SichereDatei.h"
#include "dateien/Textdatei.h"
#include "tests/dateien/Pruefhaken.h"
#include "tests/hilfen/Beobachtung.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace hilfen;

// In-place saves keep their copy of the old bytes under the cache folder, or in a fresh
// folder under TMPDIR for a user who has none: both in a folder of the test's own.
class EigeneOrdner : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(basis_.isValid());
        ASSERT_TRUE(QDir(basis_.path()).mkpath(QStringLiteral("cache")));
        ASSERT_TRUE(QDir(basis_.path()).mkpath(QStringLiteral("tmp")));
        ::chmod(QFile::encodeName(basis_.path()).constData(), 0755);
        ::chmod(QFile::encodeName(basis_.filePath(QStringLiteral("tmp"))).constData(), 01777);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(basis_.filePath(QStringLiteral("cache"))));
        qputenv("TMPDIR", QFile::encodeName(basis_.filePath(QStringLiteral("tmp"))));
    }
    static QString pfad() { return basis_.path(); }

private:
    static inline QTemporaryDir basis_;
};
[[maybe_unused]] const auto* const eigeneOrdner =
    testing::AddGlobalTestEnvironment(new EigeneOrdner);

const QByteArray AlterInhalt = "ALTER INHALT\r\n";
constexpr char Schreibfehler[] = "Stream-Schreibfehler";

QByteArray muster(qsizetype groesse)
{
    QByteArray b(groesse, '\0');
    for (qsizetype i = 0; i < groesse; ++i)
        b[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return b;
}

std::string erstelltNicht(const QString& pfad)
{
    return dateifehler::NichtErstellt(pfad).what();
}

// Writes in pieces of `stueck` bytes (0: in one piece through textdatei::schreiben).
void speichern(const QString& pfad, const QByteArray& bytes, qsizetype stueck)
{
    if (stueck == 0) {
        textdatei::schreiben(pfad, bytes);
        return;
    }
    dateien::SichereDatei datei(pfad);
    for (qsizetype ab = 0; ab < bytes.size(); ab += stueck)
        datei.schreiben(QByteArrayView(bytes).sliced(ab, std::min(stueck, bytes.size() - ab)));
    datei.abschliessen();
}

void dateigrenze(rlim_t grenze)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{grenze, grenze};
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0)
        throw std::runtime_error("setrlimit");
}

// Sizes around the writer's own buffer, the C library's and Qt's, and beyond.
const qsizetype Groessen[] = {
    0, 5, 4096, 8191, 8193, 16383, 16385, 65535, 65537, 300000, 20 * 1024 * 1024 + 3};

std::string zeilenname(qsizetype groesse, bool vorhanden, qsizetype stueck)
{
    return std::to_string(groesse) + (vorhanden ? "_vorhanden" : "_neu")
           + (stueck ? "_stueckweise" : "_ganz");
}

class Dateigrenze : public testing::TestWithParam<std::tuple<qsizetype, bool, qsizetype>> {
protected:
    QTemporaryDir ordner;
    QString ziel = ordner.filePath(QStringLiteral("ziel.cod"));
};

// One byte less than the save needs fails it, wherever that byte falls; exactly enough
// succeeds, so the writer adds nothing of its own to the file.
TEST_P(Dateigrenze, EinByteZuWenigLaesstAllesWieEsWar)
{
    const auto [groesse, vorhanden, stueck] = GetParam();
    if (vorhanden) {
        ASSERT_TRUE(anlegen(ziel, AlterInhalt));
    }
    const auto vorher = eintraege(ordner.path());
    const QByteArray neu = muster(groesse);

    if (groesse > 0) {
        const auto bericht = kindprozess::ausfuehren([&, groesse = groesse, stueck = stueck] {
            dateigrenze(static_cast<rlim_t>(groesse - 1));
            speichern(ziel, neu, stueck);
        });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, Schreibfehler);
        EXPECT_EQ(lesen(ziel), vorhanden ? AlterInhalt : QByteArray(Fehlt));
        EXPECT_EQ(eintraege(ordner.path()), vorher);
    }

    const auto bericht = kindprozess::ausfuehren([&, groesse = groesse, stueck = stueck] {
        dateigrenze(static_cast<rlim_t>(std::max<qsizetype>(groesse, 1)));
        speichern(ziel, neu, stueck);
    });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    EXPECT_EQ(lesen(ziel), neu);
    EXPECT_EQ(eintraege(ordner.path()), std::set<QString>{QStringLiteral("ziel.cod")});
}

INSTANTIATE_TEST_SUITE_P(Groessen, Dateigrenze,
                         testing::Combine(testing::ValuesIn(Groessen), testing::Bool(),
                                          testing::Values(qsizetype(0), qsizetype(4000))),
                         [](const auto& info) {
                             return zeilenname(std::get<0>(info.param), std::get<1>(info.param),
                                               std::get<2>(info.param));
                         });

// A process that does not ignore SIGXFSZ, as the program does not, would be ended by
// the system at the limit, and the text in its window with it.
TEST(DateigrenzeOhneSignal, SpeichernScheitertOhneDasProgrammZuBeenden)
{
    QTemporaryDir ordner;
    for (const bool vorhanden : {false, true}) {
        const QString ziel =
            ordner.filePath(vorhanden ? QStringLiteral("alt.cod") : QStringLiteral("neu.cod"));
        if (vorhanden) {
            ASSERT_TRUE(anlegen(ziel, AlterInhalt));
        }
        const auto bericht = kindprozess::ausfuehren([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit r{1000, 1000};
            ::setrlimit(RLIMIT_FSIZE, &r);
            speichern(ziel, muster(300000), 4000);
        });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, Schreibfehler);
        EXPECT_EQ(lesen(ziel), vorhanden ? AlterInhalt : QByteArray(Fehlt));
    }
    EXPECT_EQ(eintraege(ordner.path()), std::set<QString>{QStringLiteral("alt.cod")});
}

// A tmpfs of its own, filled up to a little less than the save needs.
class VolleFestplatte : public testing::TestWithParam<std::tuple<qsizetype, bool>> {
protected:
    EigenesTmpfs platte;

    void SetUp() override
    {
        if (!platte.eingehaengt())
            GTEST_SKIP() << platte.grund();
    }
};

TEST_P(VolleFestplatte, ZuWenigPlatzLaesstAllesWieEsWar)
{
    const auto [groesse, vorhanden] = GetParam();
    const QString ziel = platte.pfad(QStringLiteral("ziel.swd"));
    if (vorhanden) {
        ASSERT_TRUE(anlegen(ziel, AlterInhalt));
    }
    // Pages are the unit: leave one page less than the save needs.
    ASSERT_TRUE(platte.fuellen(std::max<qsizetype>(0, (groesse / 4096 - 1) * 4096)));
    const auto vorher = eintraege(platte.pfad());

    const QByteArray neu = muster(groesse);
    const auto bericht = kindprozess::ausfuehren([&] { textdatei::schreiben(ziel, neu); });
    ASSERT_TRUE(bericht);
    // Nothing to store needs no room.
    EXPECT_EQ(*bericht, groesse == 0 ? kindprozess::Erfolg : Schreibfehler);
    EXPECT_EQ(lesen(ziel), groesse == 0 ? QByteArray() : vorhanden ? AlterInhalt : Fehlt);
    if (groesse > 0) {
        EXPECT_EQ(eintraege(platte.pfad()), vorher);
    }
}

INSTANTIATE_TEST_SUITE_P(Groessen, VolleFestplatte,
                         testing::Combine(testing::ValuesIn(Groessen), testing::Bool()),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param))
                                    + (std::get<1>(info.param) ? "_vorhanden" : "_neu");
                         });

class Ziele : public testing::Test {
protected:
    QTemporaryDir ordner;
    QString pfad(const QString& name) const { return ordner.filePath(name); }
};

TEST_F(Ziele, DieNichtErstelltWerdenKoennen)
{
    QDir(ordner.path()).mkdir(QStringLiteral("ordner"));
    ASSERT_TRUE(anlegen(pfad(QStringLiteral("ordner/drin")), "X"));
    // Its own pipe, not a device of the system's: a writer that replaced it would do harm.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad(QStringLiteral("rohr"))).constData(), 0600), 0);
    QFile::link(pfad(QStringLiteral("rohr")), pfad(QStringLiteral("zumRohr")));
    const QString faelle[] = {
        QStringLiteral("fehlt/neu.cod"), // folder missing
        QStringLiteral("ordner"),        // a folder
        QStringLiteral("rohr"),          // a named pipe
        QStringLiteral("zumRohr"),       // a link to it
        QString(300, QLatin1Char('n')),  // longer than a name may be
    };
    const auto vorher = eintraege(ordner.path());
    for (const QString& name : faelle) {
        SCOPED_TRACE(name.toStdString());
        try {
            textdatei::schreiben(pfad(name), "NEU");
            ADD_FAILURE() << "saved";
        } catch (const dateifehler::NichtErstellt& e) {
            EXPECT_EQ(e.what(), erstelltNicht(pfad(name)));
        }
        EXPECT_EQ(eintraege(ordner.path()), vorher);
    }
    EXPECT_EQ(lesen(pfad(QStringLiteral("ordner/drin"))), "X");
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("zumRohr"))).isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pfad(QStringLiteral("rohr"))).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The hidden temporary name must stay within the name length the target fits in.
TEST_F(Ziele, LangerNameDerGeradeNochPasst)
{
    const QString name = QString(255, QLatin1Char('l'));
    textdatei::schreiben(pfad(name), "NEU");
    EXPECT_EQ(lesen(pfad(name)), "NEU");
    EXPECT_EQ(eintraege(ordner.path()), std::set<QString>{name});
}

TEST_F(Ziele, WirdVorDemUmbenennenZumOrdner)
{
    const QString ziel = pfad(QStringLiteral("ziel.cod"));
    dateien::SichereDatei datei(ziel);
    datei.schreiben(muster(100000));
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("ziel.cod/voll")));
    try {
        datei.abschliessen();
        ADD_FAILURE() << "renamed over a folder";
    } catch (const dateifehler::NichtErstellt& e) {
        EXPECT_EQ(e.what(), erstelltNicht(ziel));
    }
    EXPECT_EQ(eintraege(ordner.path()), std::set<QString>{QStringLiteral("ziel.cod")});
}

TEST_F(Ziele, OhneAbschliessenBleibtAllesWieEsWar)
{
    const QString alt = pfad(QStringLiteral("alt.cod"));
    ASSERT_TRUE(anlegen(alt, AlterInhalt));
    {
        dateien::SichereDatei a(alt);
        dateien::SichereDatei b(pfad(QStringLiteral("neu.cod")));
        a.schreiben(muster(200000));
        b.schreiben(muster(200000));
    }
    EXPECT_EQ(lesen(alt), AlterInhalt);
    EXPECT_EQ(eintraege(ordner.path()), std::set<QString>{QStringLiteral("alt.cod")});
}

// A link to a file not made yet: the save makes that file, as a plain save through the
// link would, and the link stays; also through a chain of links into another folder.
TEST_F(Ziele, VerweisAufFehlendeDatei)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("drin")));
    ASSERT_EQ(
        ::symlink("drin/fehlt.cod", QFile::encodeName(pfad(QStringLiteral("eins"))).constData()),
        0);
    ASSERT_EQ(::symlink("eins", QFile::encodeName(pfad(QStringLiteral("zwei"))).constData()), 0);
    for (const QString& name : {QStringLiteral("eins"), QStringLiteral("zwei")}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(pfad(QStringLiteral("drin/fehlt.cod")));
        textdatei::schreiben(pfad(name), "NEU " + name.toLatin1());
        EXPECT_EQ(lesen(pfad(QStringLiteral("drin/fehlt.cod"))), "NEU " + name.toLatin1());
        EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("eins"))).isSymLink());
        EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("zwei"))).isSymLink());
        EXPECT_EQ(eintraege(pfad(QStringLiteral("drin"))),
                  std::set<QString>{QStringLiteral("fehlt.cod")});
    }
}

TEST_F(Ziele, VerknuepfungUndRechteBleiben)
{
    const QString echt = pfad(QStringLiteral("echt.swd"));
    ASSERT_TRUE(anlegen(echt, AlterInhalt));
    QFile::setPermissions(echt, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup);
    QFile::link(echt, pfad(QStringLiteral("link.swd")));
    textdatei::schreiben(pfad(QStringLiteral("link.swd")), "NEU");
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("link.swd"))).isSymLink());
    EXPECT_EQ(lesen(echt), "NEU");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(echt).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A folder that takes no new file, for a user who may write one file in it. Root may
// write anywhere, so there the step runs in a child that has become `nobody`.
class NurLesbarerOrdner : public testing::Test {
protected:
    QTemporaryDir basis;
    QString ordner = basis.filePath(QStringLiteral("nurlesen"));
    QString datei = ordner + QStringLiteral("/beschreibbar.cod");
    QString gesperrt = ordner + QStringLiteral("/gesperrt.cod");

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkdir(ordner));
        ASSERT_TRUE(anlegen(datei, AlterInhalt));
        ASSERT_TRUE(anlegen(gesperrt, AlterInhalt));
        const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                          | QFileDevice::WriteGroup | QFileDevice::ReadOther
                          | QFileDevice::WriteOther;
        QFile::setPermissions(datei, alle);
        QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther);
        const auto lesen = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                           | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(basis.path(), lesen | QFileDevice::WriteOwner);
        QFile::setPermissions(ordner, lesen);
        if (alsBenutzer([] {}) != std::optional<std::string>(kindprozess::Erfolg))
            GTEST_SKIP() << "cannot run as a user who may not write the folder";
    }
    void TearDown() override
    {
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
    }

    // Runs the step as a user who may not write the folder.
    std::optional<std::string> alsBenutzer(const std::function<void()>& schritt)
    {
        return kindprozess::ausfuehren([&] {
            if (::geteuid() == 0 && !kindprozess::benutzerWerden(65534, 65534))
                throw std::runtime_error("cannot become nobody");
            schritt();
        });
    }
};

TEST_F(NurLesbarerOrdner, VorhandeneDateiWirdUeberschrieben)
{
    const QByteArray neu = muster(300000);
    const auto bericht = alsBenutzer([&] { speichern(datei, neu, 1000); });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    EXPECT_EQ(lesen(datei), neu);
    EXPECT_EQ(eintraege(ordner), (std::set<QString>{QStringLiteral("beschreibbar.cod"),
                                                    QStringLiteral("gesperrt.cod")}));
}

TEST_F(NurLesbarerOrdner, Verweigert)
{
    for (const QString& ziel : {ordner + QStringLiteral("/neu.cod"), gesperrt}) {
        SCOPED_TRACE(ziel.toStdString());
        const auto bericht = alsBenutzer([&] { textdatei::schreiben(ziel, "NEU"); });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, erstelltNicht(ziel));
    }
    EXPECT_EQ(lesen(gesperrt), AlterInhalt);
}

// A folder that takes anybody's new files must still not let a write-protected file in
// it be replaced by one.
TEST_F(NurLesbarerOrdner, SchreibgeschuetzteDateiImOffenenOrdner)
{
    const QString offen = basis.filePath(QStringLiteral("offen"));
    ASSERT_TRUE(QDir().mkdir(offen));
    ASSERT_EQ(::chmod(QFile::encodeName(offen).constData(), 0777), 0);
    const QString ziel = offen + QStringLiteral("/geschuetzt.cod");
    ASSERT_TRUE(anlegen(ziel, AlterInhalt));
    QFile::setPermissions(ziel,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const auto bericht = alsBenutzer([&] { textdatei::schreiben(ziel, "NEU"); });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, erstelltNicht(ziel));
    EXPECT_EQ(lesen(ziel), AlterInhalt);
    EXPECT_EQ(eintraege(offen), std::set<QString>{QStringLiteral("geschuetzt.cod")});
}

// The direct write fails; the old bytes go back, and the message says no more than that.
TEST_F(NurLesbarerOrdner, FehlschlagStelltAltenInhaltWiederHer)
{
    struct Fall {
        rlim_t grenze;
        qsizetype groesse;
        std::string meldung;
    };
    const Fall faelle[] = {
        {100000, 300000, Schreibfehler},
        {20, 300000, Schreibfehler},
        // Below the old size: the file cannot even be copied aside, so it stays untouched,
        // and nothing says its old bytes were lost.
        {5, 300000, Schreibfehler},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.grenze);
        const auto bericht = alsBenutzer([&] {
            dateigrenze(fall.grenze);
            textdatei::schreiben(datei, muster(fall.groesse));
        });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, fall.meldung);
        EXPECT_EQ(lesen(datei), AlterInhalt);
    }
}

// A real FAT file system (dosfstools and fusefat): it holds no modes, owners or
// attributes, so fchmod() fails there with ENOSYS; saving a new and an existing file
// works, and leaves nothing beside them.
TEST(FatDateisystem, SpeichertOhneRechte)
{
    const QString mkfs = QStandardPaths::findExecutable(
        QStringLiteral("mkfs.vfat"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
    if (mkfs.isEmpty() || fusefat.isEmpty() || ::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "needs mkfs.vfat, fusefat and /dev/fuse";
    QTemporaryDir basis;
    const QString abbild = basis.filePath(QStringLiteral("fat.img"));
    const QString punkt = basis.filePath(QStringLiteral("punkt"));
    ASSERT_TRUE(QDir().mkdir(punkt));
    {
        QFile f(abbild);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(32 * 1024 * 1024));
    }
    ASSERT_EQ(QProcess::execute(mkfs, {abbild}), 0);
    const dev_t vorher = geraet(punkt);
    if (QProcess::execute(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), abbild, punkt})
        != 0)
        GTEST_SKIP() << "fusefat cannot mount here";
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (geraet(punkt) == vorher && std::chrono::steady_clock::now() < frist)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(geraet(punkt), vorher) << "not mounted";
    // fusefat ends with its mount.
    const auto aushaengen =
        qScopeGuard([&] { ::umount2(QFile::encodeName(punkt).constData(), MNT_DETACH); });
    const QString neu = punkt + QStringLiteral("/neu.cod");
    const QString alt = punkt + QStringLiteral("/alt.cod");
    ASSERT_TRUE(anlegen(alt, AlterInhalt));
    const QByteArray bytes = muster(300000);
    for (const QString& ziel : {neu, alt}) {
        SCOPED_TRACE(ziel.toStdString());
        const auto bericht = kindprozess::ausfuehren([&] { textdatei::schreiben(ziel, bytes); });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, kindprozess::Erfolg);
        EXPECT_EQ(lesen(ziel), bytes);
    }
    EXPECT_EQ(eintraege(punkt),
              (std::set<QString>{QStringLiteral("alt.cod"), QStringLiteral("neu.cod")}));
}

// The cache folder for in-place copies: the program's own borkan/ made and removed again
// where the cache folder exists, an existing borkan/ left as it was, one that others may
// write not used, and without a cache folder nothing made there. Each save is in place
// (a second name) and leaves nothing behind.
TEST(Sicherungsordner, NurDerEigeneOrdner)
{
    struct Fall {
        const char* name;
        bool cacheDa;
        int borkanModus; // -1: missing
    };
    const Fall faelle[] = {
        {"ohne_borkan", true, -1},
        {"borkan_0755", true, 0755},
        {"borkan_fuer_die_gruppe", true, 0775},
        {"ohne_cache", false, -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QTemporaryDir basis;
        const QString cache = basis.filePath(QStringLiteral("cache"));
        const QString tmp = basis.filePath(QStringLiteral("tmp"));
        const QString borkan = cache + QStringLiteral("/borkan");
        ASSERT_TRUE(QDir().mkdir(tmp));
        if (fall.cacheDa) {
            ASSERT_TRUE(QDir().mkdir(cache));
        }
        if (fall.borkanModus >= 0) {
            ASSERT_TRUE(QDir().mkdir(borkan));
            ASSERT_EQ(::chmod(QFile::encodeName(borkan).constData(), fall.borkanModus), 0);
        }
        const QString ziel = basis.filePath(QStringLiteral("ziel.cod"));
        ASSERT_TRUE(anlegen(ziel, AlterInhalt));
        ASSERT_EQ(::link(QFile::encodeName(ziel).constData(),
                         QFile::encodeName(basis.filePath(QStringLiteral("zweiter"))).constData()),
                  0);
        const auto bericht = kindprozess::ausfuehren([&] {
            qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
            qputenv("TMPDIR", QFile::encodeName(tmp));
            textdatei::schreiben(ziel, "NEU");
        });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, kindprozess::Erfolg);
        EXPECT_EQ(lesen(ziel), "NEU");
        EXPECT_EQ(QFileInfo::exists(cache), fall.cacheDa);
        EXPECT_EQ(QFileInfo::exists(borkan), fall.borkanModus >= 0);
        struct stat st {};
        if (fall.borkanModus >= 0) {
            ASSERT_EQ(::stat(QFile::encodeName(borkan).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode_t(fall.borkanModus));
            EXPECT_EQ(eintraege(borkan), std::set<QString>{});
        }
        EXPECT_EQ(eintraege(tmp), std::set<QString>{});
    }
}

// What a killed save leaves, made certain by ending the saver at the writer's own moments:
// the temporary file before its rename, the copy of the old bytes before they are
// written over. The next save of the file removes it when the file then holds all of it,
// and otherwise names it and leaves it.
TEST(Reste, EinesGetoetetenSpeicherns)
{
    struct Fall {
        const char* schritt;
        QByteArray getoetet; // what the killed save was writing
        QByteArray danach;   // what the next save writes
        bool bleibt;
    };
    const QByteArray neu = muster(300000);
    const Fall faelle[] = {
        {"umbenennen", neu, neu, false},
        {"umbenennen", neu, "ANDERES", true},
        {"ueberschreiben", neu, AlterInhalt + "UND MEHR", false},
        {"ueberschreiben", neu, "ANDERES", true},
    };
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/borkan");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.schritt) + (fall.bleibt ? " bleibt" : " geht"));
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("ziel.cod"));
        ASSERT_TRUE(anlegen(ziel, AlterInhalt));
        const bool direkt = QByteArray(fall.schritt) == "ueberschreiben";
        if (direkt) {
            ASSERT_EQ(
                ::link(QFile::encodeName(ziel).constData(),
                       QFile::encodeName(ordner.filePath(QStringLiteral("zweiter"))).constData()),
                0);
        }
        const auto vorher = eintraege(ordner.path());
        const auto getoetet = kindprozess::ausfuehren([&] {
            pruefhaken::tun = [&](const std::string& schritt, const std::string&) {
                if (schritt == fall.schritt)
                    ::raise(SIGKILL);
            };
            textdatei::schreiben(ziel, fall.getoetet);
        });
        ASSERT_EQ(getoetet, std::optional<std::string>("<Signal 9>"));
        EXPECT_EQ(lesen(ziel), AlterInhalt);
        const auto rest = direkt ? eintraege(cache) : eintraege(ordner.path());
        ASSERT_EQ(rest.size(), (direkt ? 0u : vorher.size()) + 1) << "nothing was left";

        // What the save names comes back as the child's report.
        const auto bericht = kindprozess::ausfuehren([&] {
            throw std::runtime_error(
                textdatei::schreiben(ziel, fall.danach).join(QLatin1Char('|')).toStdString());
        });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(lesen(ziel), fall.danach);
        if (fall.bleibt) {
            const QString genannt = QString::fromStdString(*bericht);
            EXPECT_TRUE(QFileInfo::exists(genannt)) << *bericht;
            EXPECT_EQ(direkt ? eintraege(cache) : eintraege(ordner.path()), rest);
            QFile::remove(genannt);
        } else {
            EXPECT_EQ(*bericht, "");
            EXPECT_EQ(eintraege(ordner.path()), vorher);
            EXPECT_EQ(eintraege(cache), std::set<QString>{});
        }
    }
}

} // namespace

namespace {

// The window's save, ended by the desktop: SIGTERM or SIGHUP once the saving child has
// written none, a tenth, two tenths ... of what a whole save writes (counted in the same
// run), and once it has written all of it and syncs and renames; replaced and in place (a
// second name keeps the file from being replaced). The child ends by the signal once the
// file holds its old or new bytes, and nothing is left beside it or in the cache folder.
TEST(UnterbrochenesSpeichern, AlteOderNeueBytes)
{
    const QByteArray alt = muster(20 * 1024 * 1024 + 11);
    QByteArray neu = alt;
    std::reverse(neu.begin(), neu.end());
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/borkan");
    for (const bool zweiterName : {false, true}) {
        SCOPED_TRACE(zweiterName ? "in place" : "replaced");
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("ziel.cod"));
        const QString zweiter = ordner.filePath(QStringLiteral("zweiter.cod"));
        const auto speichern = [&] {
            QFile::remove(ziel);
            QFile::remove(zweiter);
            EXPECT_TRUE(anlegen(ziel, alt));
            if (zweiterName) {
                EXPECT_EQ(::link(QFile::encodeName(ziel).constData(),
                                 QFile::encodeName(zweiter).constData()),
                          0);
            }
            return kindprozess::abspalten([&] { textdatei::schreiben(ziel, neu); });
        };
        const pid_t ganz = speichern();
        ASSERT_GT(ganz, 0);
        const long long gesamt = beobachtung::geschriebenBisZumEnde(ganz);
        int status = 0;
        ASSERT_EQ(::waitpid(ganz, &status, 0), ganz);
        ASSERT_EQ(status, 0);
        if (gesamt < 0)
            GTEST_SKIP() << "the kernel counts no written bytes here (/proc/PID/io)";
        ASSERT_GE(gesamt, neu.size());
        for (const int signal : {SIGTERM, SIGHUP}) {
            for (int zehntel = 0; zehntel <= 10; ++zehntel) {
                SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(zehntel)
                             + " tenths of the bytes");
                // The watcher may be off the processor while the rest of the save runs:
                // then the moment is tried again.
                bool getroffen = false;
                for (int versuch = 0; versuch < 5 && !getroffen; ++versuch) {
                    const pid_t pid = speichern();
                    ASSERT_GT(pid, 0);
                    beobachtung::warteAufBytes(pid, gesamt * zehntel / 10);
                    ::kill(pid, signal);
                    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                    if (WIFSIGNALED(status)) {
                        EXPECT_EQ(WTERMSIG(status), signal);
                        getroffen = true;
                    } else {
                        EXPECT_EQ(status, 0);
                    }
                    const QByteArray jetzt = lesen(ziel);
                    EXPECT_TRUE(jetzt == alt || jetzt == neu) << "a mixed file of " << jetzt.size();
                    std::set<QString> erwartet{QStringLiteral("ziel.cod")};
                    if (zweiterName) {
                        erwartet.insert(QStringLiteral("zweiter.cod"));
                        EXPECT_TRUE(lesen(zweiter) == jetzt);
                    }
                    EXPECT_EQ(eintraege(ordner.path()), erwartet);
                    EXPECT_EQ(eintraege(cache), std::set<QString>{});
                }
                // With all bytes written only the sync and the rename are left, which a
                // fast disk may end before any signal comes.
                if (zehntel < 10) {
                    EXPECT_TRUE(getroffen) << "the save ended before the signal, five times";
                }
            }
        }
    }
}

} // namespace
