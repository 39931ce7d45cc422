// Saving other users' files and files with rights of their own, as real users: each save
// runs in a child that has become the saver, and the root test process looks afterwards
// at owner, group, mode, ACL, attributes and links.
#include "dateien/Textdatei.h"
#include "tests/dateien/Kindprozess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t A = 65533;      // the saver in most rows
constexpr uid_t B = 65534;      // another user
constexpr gid_t Gruppe = 65530; // a group both may share
const QByteArray Alt = "ALTES GEHEIMNIS\r\n";
const QByteArray Neu = "NEUES GEHEIMNIS, LAENGER ALS DAS ALTE\r\n";

QByteArray n(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

std::set<QString> eintraege(const QString& ordner)
{
    const QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    return {namen.begin(), namen.end()};
}

QByteArray attribut(const QString& pfad, const char* name)
{
    QByteArray wert(4096, '\0');
    const ssize_t laenge = ::lgetxattr(n(pfad).constData(), name, wert.data(), wert.size());
    return laenge < 0 ? QByteArray("<keins>") : wert.left(laenge);
}

QByteArray befehl(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return "<" + programm.toUtf8() + " gescheitert: " + p.readAllStandardError() + ">";
    return p.readAllStandardOutput();
}

// Everything a save must leave as it was, but the bytes.
struct Eigenschaften {
    uid_t besitzer;
    gid_t gruppe;
    mode_t modus;
    nlink_t links;
    QByteArray acl;
    QByteArray attribut;
    bool operator==(const Eigenschaften&) const = default;
};

void PrintTo(const Eigenschaften& e, std::ostream* os)
{
    *os << "besitzer " << e.besitzer << " gruppe " << e.gruppe << " modus 0" << std::oct << e.modus
        << std::dec << " links " << e.links << " acl [" << e.acl.toStdString() << "] attribut ["
        << e.attribut.toStdString() << "]";
}

Eigenschaften eigenschaften(const QString& pfad)
{
    struct stat st {};
    if (::stat(n(pfad).constData(), &st) != 0)
        return {};
    return {st.st_uid,
            st.st_gid,
            st.st_mode & 07777,
            st.st_nlink,
            befehl(QStringLiteral("getfacl"), {QStringLiteral("-n"), QStringLiteral("-p"), pfad}),
            attribut(pfad, "user.borkan")};
}

// Runs the step as uid/gid with these supplementary groups, with its own cache folder.
std::optional<std::string> als(uid_t uid, gid_t gid, const std::vector<gid_t>& gruppen,
                               mode_t umask, const QString& cache,
                               const std::function<void()>& schritt)
{
    return kindprozess::ausfuehren([&] {
        qputenv("XDG_CACHE_HOME", n(cache));
        ::umask(umask);
        if (::setgroups(gruppen.size(), gruppen.data()) != 0 || ::setresgid(gid, gid, gid) != 0
            || ::setresuid(uid, uid, uid) != 0)
            throw std::runtime_error("cannot change user");
        schritt();
    });
}

struct Fall {
    const char* name;
    uid_t besitzer;
    gid_t gruppe;
    mode_t modus;
    mode_t ordnerModus;
    uid_t ordnerBesitzer;
    uid_t speicherer;
    std::vector<gid_t> gruppen; // the saver's supplementary groups
    const char* acl = nullptr;  // setfacl -m
    bool attribut = false;
    bool hardlink = false;
    bool symlink = false;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

class Eigentum : public testing::TestWithParam<Fall> {
protected:
    QTemporaryDir basis;
    QString ordner = basis.filePath(QStringLiteral("ordner"));
    QString cache = basis.filePath(QStringLiteral("cache"));

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "saving as other users needs root";
        ASSERT_TRUE(basis.isValid());
        ASSERT_EQ(::chmod(n(basis.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkdir(ordner));
        ASSERT_TRUE(QDir().mkdir(cache));
    }
    void TearDown() override
    {
        ::chmod(n(ordner).constData(), 0700); // so QTemporaryDir can remove it
    }
};

TEST_P(Eigentum, BleibtWieEsWar)
{
    const Fall& fall = GetParam();
    const QString ziel = ordner + QStringLiteral("/ziel.swd");
    const QString zweiter = ordner + QStringLiteral("/zweiter.swd");
    const QString verweis = ordner + QStringLiteral("/verweis.swd");
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(Alt), Alt.size());
    }
    ASSERT_EQ(::chown(n(ziel).constData(), fall.besitzer, fall.gruppe), 0);
    ASSERT_EQ(::chmod(n(ziel).constData(), fall.modus), 0);
    if (fall.acl) {
        const QByteArray r = befehl(QStringLiteral("setfacl"),
                                    {QStringLiteral("-m"), QString::fromLatin1(fall.acl), ziel});
        if (r.startsWith('<'))
            GTEST_SKIP() << "no ACL here: " << r.toStdString();
    }
    if (fall.attribut && ::setxattr(n(ziel).constData(), "user.borkan", "wert", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    if (fall.hardlink) {
        ASSERT_EQ(::link(n(ziel).constData(), n(zweiter).constData()), 0);
    }
    if (fall.symlink) {
        ASSERT_TRUE(QFile::link(ziel, verweis));
    }
    ASSERT_EQ(::chown(n(ordner).constData(), fall.ordnerBesitzer, fall.ordnerBesitzer), 0);
    ASSERT_EQ(::chmod(n(ordner).constData(), fall.ordnerModus), 0);
    ASSERT_EQ(::chown(n(cache).constData(), fall.speicherer, fall.speicherer), 0);

    const Eigenschaften vorher = eigenschaften(ziel);
    const auto namen = eintraege(ordner);
    const uid_t gid = fall.speicherer == 0 ? 0 : fall.speicherer;
    const auto bericht = als(fall.speicherer, gid, fall.gruppen, 022, cache,
                             [&] { textdatei::schreiben(fall.symlink ? verweis : ziel, Neu); });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    EXPECT_EQ(inhalt(ziel), Neu);
    EXPECT_EQ(eigenschaften(ziel), vorher);
    if (fall.hardlink) {
        EXPECT_EQ(inhalt(zweiter), Neu);
    }
    if (fall.symlink) {
        EXPECT_TRUE(QFileInfo(verweis).isSymLink());
    }
    EXPECT_EQ(eintraege(ordner), namen);
    EXPECT_EQ(eintraege(cache), std::set<QString>{}) << "the copy of the old bytes stayed";
}

// clang-format off
const Fall Faelle[] = {
    {"RootSpeichertDieDateiEinesBenutzers", A, A, 0640, 0755, 0, 0, {}},
    {"GruppenmitgliedSpeichertFremdeDatei", B, Gruppe, 0660, 0777, 0, A, {Gruppe}},
    {"Modus0600", A, A, 0600, 0755, A, A, {}},
    {"Modus0604", A, A, 0604, 0755, A, A, {}},
    {"Acl", A, A, 0600, 0755, A, A, {}, "u:65534:r"},
    {"AclMitGruppe", A, A, 0600, 0755, A, A, {}, "g:65530:rw"},
    {"Attribut", A, A, 0644, 0755, A, A, {}, nullptr, true},
    {"HarterLink", A, A, 0644, 0755, A, A, {}, nullptr, false, true},
    {"SymbolischerLink", A, A, 0600, 0755, A, A, {}, nullptr, false, false, true},
    {"FremdeDateiImStickyOrdner", B, B, 0666, 01777, 0, A, {}},
    {"NurLesbarerOrdner", A, A, 0644, 0555, A, A, {}},
    {"NurLesbarerOrdnerMitAcl", A, A, 0600, 0555, A, A, {}, "u:65534:r"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Faelle, Eigentum, testing::ValuesIn(Faelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file gets what the umask leaves of 0666, and only once it is whole.
TEST(NeueDatei, ModusAusDerUmask)
{
    QTemporaryDir ordner;
    const std::pair<mode_t, mode_t> faelle[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
    for (const auto& [maske, modus] : faelle) {
        SCOPED_TRACE(maske);
        const QString ziel = ordner.filePath(QStringLiteral("neu%1.cod").arg(maske));
        const auto bericht = kindprozess::ausfuehren([&, maske = maske] {
            ::umask(maske);
            textdatei::schreiben(ziel, Neu);
        });
        ASSERT_TRUE(bericht);
        EXPECT_EQ(*bericht, kindprozess::Erfolg);
        struct stat st {};
        ASSERT_EQ(::stat(n(ziel).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, modus);
    }
}

// Another user watches the folder and opens every file that appears in it, at once; in
// hundreds of saves of a 0600 file it opens none. At the end the saver makes one file
// the watcher may read, which shows that the watcher saw and could open files.
TEST(Mitleser, OeffnetKeineNeueDatei)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user needs root";
    QTemporaryDir basis;
    ASSERT_EQ(::chmod(n(basis.path()).constData(), 0755), 0);
    const QString ordner = basis.filePath(QStringLiteral("ordner"));
    const QString cache = basis.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkdir(ordner));
    ASSERT_TRUE(QDir().mkdir(cache));
    ASSERT_EQ(::chown(n(ordner).constData(), A, A), 0);
    ASSERT_EQ(::chown(n(cache).constData(), A, A), 0);
    ASSERT_EQ(::chmod(n(ordner).constData(), 0755), 0);
    const QString ziel = ordner + QStringLiteral("/schluessel.swd");
    const QString ende = ordner + QStringLiteral("/ende");
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Alt);
    }
    ASSERT_EQ(::chmod(n(ziel).constData(), 0600), 0);
    ASSERT_EQ(::chown(n(ziel).constData(), A, A), 0);

    int bereit[2], bericht[2];
    ASSERT_EQ(::pipe(bereit), 0);
    ASSERT_EQ(::pipe(bericht), 0);
    const pid_t leser = ::fork();
    ASSERT_GE(leser, 0);
    if (leser == 0) {
        ::setgroups(0, nullptr);
        if (::setresgid(B, B, B) != 0 || ::setresuid(B, B, B) != 0)
            ::_exit(3);
        // Spinning, not sleeping in poll(): a new file must be opened within microseconds.
        const int ino = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (ino < 0 || ::inotify_add_watch(ino, n(ordner).constData(), IN_CREATE | IN_MOVED_TO) < 0)
            ::_exit(4);
        if (::write(bereit[1], "x", 1) != 1)
            ::_exit(5);
        int geoeffnet = 0, ereignisse = 0;
        bool fertig = false;
        alignas(inotify_event) char puffer[65536];
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fertig && std::chrono::steady_clock::now() < frist) {
            const ssize_t laenge = ::read(ino, puffer, sizeof puffer);
            for (ssize_t ab = 0; ab < laenge;) {
                const auto* e = reinterpret_cast<const inotify_event*>(puffer + ab);
                ab += sizeof(inotify_event) + e->len;
                if (e->len == 0)
                    continue;
                ++ereignisse;
                const QByteArray pfad = n(ordner) + '/' + e->name;
                const int fd = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK);
                if (fd < 0)
                    continue;
                ::close(fd);
                if (QByteArray(e->name) == "ende")
                    fertig = true;
                else
                    ++geoeffnet;
            }
        }
        const std::string text = std::to_string(geoeffnet) + " " + std::to_string(ereignisse)
                                 + (fertig ? " ende" : " ohne_ende");
        ::_exit(::write(bericht[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 6);
    }
    ::close(bereit[1]);
    ::close(bericht[1]);
    char x;
    ASSERT_EQ(::read(bereit[0], &x, 1), 1);

    constexpr int Speicherungen = 300;
    const auto gespeichert = als(A, A, {}, 022, cache, [&] {
        for (int i = 0; i < Speicherungen; ++i)
            textdatei::schreiben(ziel, Neu + QByteArray::number(i) + QByteArray(20000, 'G'));
        QFile f(ende);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    });
    ASSERT_TRUE(gespeichert);
    EXPECT_EQ(*gespeichert, kindprozess::Erfolg);

    std::string text;
    char puffer[256];
    for (ssize_t r; (r = ::read(bericht[0], puffer, sizeof puffer)) > 0;)
        text.append(puffer, r);
    int status = 0;
    ::waitpid(leser, &status, 0);
    ::close(bereit[0]);
    ::close(bericht[0]);
    int geoeffnet = -1, ereignisse = -1;
    char endeGesehen[16] = {};
    ASSERT_EQ(std::sscanf(text.c_str(), "%d %d %15s", &geoeffnet, &ereignisse, endeGesehen), 3)
        << text;
    EXPECT_STREQ(endeGesehen, "ende") << "the watcher could not open the readable file";
    EXPECT_GE(ereignisse, Speicherungen) << "the watcher missed the saves";
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_EQ(inhalt(ziel).left(Neu.size() + 3), Neu + QByteArray::number(Speicherungen - 1));
}

} // namespace
