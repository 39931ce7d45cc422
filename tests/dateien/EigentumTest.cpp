// Saving other users' files and files with rights of their own, as real users: each save
// runs in a child that has become the saver, and the root test process looks afterwards
// at owner, group, mode, ACL, attributes and links.
#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "tests/dateien/Pruefhaken.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"
#include "tests/hilfen/Programm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace hilfen;

constexpr uid_t A = 65533;      // the saver in most rows
constexpr uid_t B = 65534;      // another user
constexpr gid_t Gruppe = 65530; // a group both may share
const QByteArray Alt = "ALTES GEHEIMNIS\r\n";
const QByteArray Neu = "NEUES GEHEIMNIS, LAENGER ALS DAS ALTE\r\n";

QByteArray attribut(const QString& pfad, const char* name)
{
    QByteArray wert(4096, '\0');
    const ssize_t laenge =
        ::lgetxattr(systempfad(pfad).constData(), name, wert.data(), wert.size());
    return laenge < 0 ? QByteArray("<keins>") : wert.left(laenge);
}

QByteArray befehl(const QString& programm, const QStringList& argumente)
{
    const Ergebnis e = programmAusfuehren(programm, argumente);
    if (e.status != 0)
        return "<" + programm.toUtf8() + " gescheitert: " + e.fehler + ">";
    return e.ausgabe;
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
    if (::stat(systempfad(pfad).constData(), &st) != 0)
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
        qputenv("XDG_CACHE_HOME", systempfad(cache));
        ::umask(umask);
        if (!kindprozess::benutzerWerden(uid, gid, gruppen))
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
        ASSERT_EQ(::chmod(systempfad(basis.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkdir(ordner));
        ASSERT_TRUE(QDir().mkdir(cache));
    }
    void TearDown() override
    {
        ::chmod(systempfad(ordner).constData(), 0700); // so QTemporaryDir can remove it
    }
};

TEST_P(Eigentum, BleibtWieEsWar)
{
    const Fall& fall = GetParam();
    const QString ziel = ordner + QStringLiteral("/ziel.swd");
    const QString zweiter = ordner + QStringLiteral("/zweiter.swd");
    const QString verweis = ordner + QStringLiteral("/verweis.swd");
    ASSERT_TRUE(anlegen(ziel, Alt));
    ASSERT_EQ(::chown(systempfad(ziel).constData(), fall.besitzer, fall.gruppe), 0);
    ASSERT_EQ(::chmod(systempfad(ziel).constData(), fall.modus), 0);
    if (fall.acl) {
        const QByteArray r = befehl(QStringLiteral("setfacl"),
                                    {QStringLiteral("-m"), QString::fromLatin1(fall.acl), ziel});
        if (r.startsWith('<'))
            GTEST_SKIP() << "no ACL here: " << r.toStdString();
    }
    if (fall.attribut && ::setxattr(systempfad(ziel).constData(), "user.borkan", "wert", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    if (fall.hardlink) {
        ASSERT_EQ(::link(systempfad(ziel).constData(), systempfad(zweiter).constData()), 0);
    }
    if (fall.symlink) {
        ASSERT_TRUE(QFile::link(ziel, verweis));
    }
    ASSERT_EQ(::chown(systempfad(ordner).constData(), fall.ordnerBesitzer, fall.ordnerBesitzer), 0);
    ASSERT_EQ(::chmod(systempfad(ordner).constData(), fall.ordnerModus), 0);
    ASSERT_EQ(::chown(systempfad(cache).constData(), fall.speicherer, fall.speicherer), 0);

    const Eigenschaften vorher = eigenschaften(ziel);
    const auto namen = eintraege(ordner);
    const uid_t gid = fall.speicherer == 0 ? 0 : fall.speicherer;
    const auto bericht = als(fall.speicherer, gid, fall.gruppen, 022, cache,
                             [&] { textdatei::schreiben(fall.symlink ? verweis : ziel, Neu); });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    EXPECT_EQ(lesen(ziel), Neu);
    EXPECT_EQ(eigenschaften(ziel), vorher);
    if (fall.hardlink) {
        EXPECT_EQ(lesen(zweiter), Neu);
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
    {"DateiDesOrdnerbesitzersImStickyOrdner", B, B, 0666, 01777, B, A, {}},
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
        ASSERT_EQ(::stat(systempfad(ziel).constData(), &st), 0);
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
    ASSERT_EQ(::chmod(systempfad(basis.path()).constData(), 0755), 0);
    const QString ordner = basis.filePath(QStringLiteral("ordner"));
    const QString cache = basis.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkdir(ordner));
    ASSERT_TRUE(QDir().mkdir(cache));
    ASSERT_EQ(::chown(systempfad(ordner).constData(), A, A), 0);
    ASSERT_EQ(::chown(systempfad(cache).constData(), A, A), 0);
    ASSERT_EQ(::chmod(systempfad(ordner).constData(), 0755), 0);
    const QString ziel = ordner + QStringLiteral("/schluessel.swd");
    const QString ende = ordner + QStringLiteral("/ende");
    ASSERT_TRUE(anlegen(ziel, Alt, A, 0600));

    int bereit[2], bericht[2];
    ASSERT_EQ(::pipe(bereit), 0);
    ASSERT_EQ(::pipe(bericht), 0);
    const pid_t leser = ::fork();
    ASSERT_GE(leser, 0);
    if (leser == 0) {
        if (!kindprozess::benutzerWerden(B, B))
            ::_exit(3);
        // Spinning, not sleeping in poll(): a new file must be opened within microseconds.
        const int ino = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (ino < 0
            || ::inotify_add_watch(ino, systempfad(ordner).constData(), IN_CREATE | IN_MOVED_TO)
                   < 0)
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
                const QByteArray pfad = systempfad(ordner) + '/' + e->name;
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
    kindprozess::warten(leser);
    ::close(bereit[0]);
    ::close(bericht[0]);
    int geoeffnet = -1, ereignisse = -1;
    char endeGesehen[16] = {};
    ASSERT_EQ(std::sscanf(text.c_str(), "%d %d %15s", &geoeffnet, &ereignisse, endeGesehen), 3)
        << text;
    EXPECT_STREQ(endeGesehen, "ende") << "the watcher could not open the readable file";
    EXPECT_GE(ereignisse, Speicherungen) << "the watcher missed the saves";
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_EQ(lesen(ziel).left(Neu.size() + 3), Neu + QByteArray::number(Speicherungen - 1));
}

} // namespace

namespace {

// A folder of the test's own with a 0755 base, so that other users can reach into it.
class Benutzer : public testing::Test {
protected:
    QTemporaryDir basis;
    QString cache = basis.filePath(QStringLiteral("cache"));

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "other users need root";
        ASSERT_EQ(::chmod(systempfad(basis.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkdir(cache));
        ASSERT_EQ(::chown(systempfad(cache).constData(), A, A), 0);
    }
    QString ordner(const QString& name, uid_t besitzer, mode_t modus)
    {
        const QString o = basis.filePath(name);
        EXPECT_TRUE(QDir().mkdir(o));
        EXPECT_EQ(::chown(systempfad(o).constData(), besitzer, besitzer), 0);
        EXPECT_EQ(::chmod(systempfad(o).constData(), modus), 0);
        return o;
    }
};

using Angriffe = Benutzer;

// The victim saves into a sticky folder the attacker owns. Between the temporary file's
// name and the rename, the attacker puts a file of its own in the target's place, so
// that the rename is refused, and swaps the temporary name for a link to the victim's
// secret: what goes in place are the bytes saved, not the secret.
TEST_F(Angriffe, VertauschterTempnameNachVerweigertemUmbenennen)
{
    const QString offen = ordner(QStringLiteral("offen"), B, 01777);
    const QString privat = ordner(QStringLiteral("privat"), A, 0700);
    const QString geheim = privat + QStringLiteral("/geheim");
    const QString ziel = offen + QStringLiteral("/ziel.cod");
    ASSERT_TRUE(anlegen(geheim, "DAS GEHEIMNIS DES OPFERS\r\n", A, 0600));
    ASSERT_TRUE(anlegen(ziel, Alt, A, 0644));

    int anfrage[2], antwort[2];
    ASSERT_EQ(::pipe(anfrage), 0);
    ASSERT_EQ(::pipe(antwort), 0);
    const pid_t angreifer = ::fork();
    ASSERT_GE(angreifer, 0);
    if (angreifer == 0) {
        if (!kindprozess::benutzerWerden(B, B))
            ::_exit(3);
        char temp[4096] = {};
        if (::read(anfrage[0], temp, sizeof temp - 1) <= 0)
            ::_exit(4);
        // The folder's owner may remove the victim's file and put its own in its place.
        int fd = -1;
        const bool getan =
            ::unlink(systempfad(ziel).constData()) == 0
            && (fd = ::open(systempfad(ziel).constData(), O_WRONLY | O_CREAT | O_EXCL, 0666)) >= 0
            && ::fchmod(fd, 0666) == 0 && ::rename(temp, (std::string(temp) + ".weg").c_str()) == 0
            && ::symlink(systempfad(geheim).constData(), temp) == 0;
        if (fd >= 0)
            ::close(fd);
        ::_exit(::write(antwort[1], "x", 1) == 1 && getan ? 0 : 5);
    }
    pruefhaken::tun = [&](const std::string& schritt, const std::string& pfad) {
        char x;
        if (schritt == "umbenennen" && ::write(anfrage[1], pfad.data(), pfad.size()) > 0)
            [[maybe_unused]]
            const auto r = ::read(antwort[0], &x, 1);
    };
    const auto bericht = als(A, A, {}, 022, cache, [&] { textdatei::schreiben(ziel, Neu); });
    pruefhaken::tun = nullptr;
    ::close(anfrage[1]);
    const int status = kindprozess::warten(angreifer);
    ASSERT_TRUE(bericht);
    EXPECT_EQ(status, 0) << "the attacker could not act at the rename";
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    EXPECT_EQ(lesen(ziel), Neu);
    EXPECT_EQ(lesen(geheim), "DAS GEHEIMNIS DES OPFERS\r\n");
    for (int fd : {anfrage[0], antwort[0], antwort[1]})
        ::close(fd);
}

// Another user opens the victim's hard-linked file read-only and holds its lock: the save
// gives up after a few seconds with the message, the old bytes stay, and once the lock
// is gone the same save succeeds.
TEST_F(Angriffe, SperreEinesAnderenProgramms)
{
    const QString o = ordner(QStringLiteral("o"), A, 0755);
    const QString ziel = o + QStringLiteral("/ziel.cod");
    ASSERT_TRUE(anlegen(ziel, Alt, A, 0644));
    ASSERT_EQ(::link(systempfad(ziel).constData(),
                     systempfad(o + QStringLiteral("/zweiter.cod")).constData()),
              0);
    kindprozess::Sperre sperre(systempfad(ziel).toStdString(), B);
    ASSERT_TRUE(sperre.gehalten());
    const auto namen = eintraege(o);

    auto bericht = als(A, A, {}, 022, cache, [&] { textdatei::schreiben(ziel, Neu); });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, dateifehler::InBenutzung(ziel).what());
    EXPECT_EQ(lesen(ziel), Alt);
    EXPECT_EQ(eintraege(o), namen);
    EXPECT_EQ(eintraege(cache), std::set<QString>{});

    ASSERT_TRUE(sperre.freigeben());
    bericht = als(A, A, {}, 022, cache, [&] { textdatei::schreiben(ziel, Neu); });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    EXPECT_EQ(lesen(ziel), Neu);
}

// A folder where everybody may create files, and what the victim A (umask 077) may write
// or follow there: what the system's protected_regular and protected_symlinks would
// allow, on a machine where both are off.
struct OffenerFall {
    const char* name;
    uid_t ordnerBesitzer;
    uid_t dateiBesitzer;
    int verweisBesitzer; // -1: the file itself is saved, else a link to A's own file
    enum { Erfolg, Datei, Verweis } erwartet;
};

void PrintTo(const OffenerFall& f, std::ostream* os)
{
    *os << f.name;
}

class OffenerOrdner : public Benutzer, public testing::WithParamInterface<OffenerFall> {};

TEST_P(OffenerOrdner, FremdeDateienUndVerweise)
{
    const OffenerFall& fall = GetParam();
    const QString offen = ordner(QStringLiteral("offen"), fall.ordnerBesitzer, 01777);
    const QString privat = ordner(QStringLiteral("privat"), A, 0700);
    const QString gespeichert =
        fall.verweisBesitzer < 0 ? offen + QStringLiteral("/x") : privat + QStringLiteral("/x");
    ASSERT_TRUE(
        anlegen(gespeichert, Alt, fall.dateiBesitzer, fall.verweisBesitzer < 0 ? 0666 : 0600));
    QString pfad = gespeichert;
    if (fall.verweisBesitzer >= 0) {
        pfad = offen + QStringLiteral("/verweis");
        ASSERT_EQ(::symlink(systempfad(gespeichert).constData(), systempfad(pfad).constData()), 0);
        ASSERT_EQ(
            ::lchown(systempfad(pfad).constData(), fall.verweisBesitzer, fall.verweisBesitzer), 0);
    }
    const auto bericht = als(A, A, {}, 077, cache, [&] { textdatei::schreiben(pfad, Neu); });
    ASSERT_TRUE(bericht);
    switch (fall.erwartet) {
    case OffenerFall::Erfolg: EXPECT_EQ(*bericht, kindprozess::Erfolg); break;
    case OffenerFall::Datei: EXPECT_EQ(*bericht, dateifehler::FremdeDatei(pfad).what()); break;
    case OffenerFall::Verweis:
        EXPECT_EQ(*bericht, dateifehler::FremdeVerknuepfung(pfad, pfad).what());
        break;
    }
    EXPECT_EQ(lesen(gespeichert), fall.erwartet == OffenerFall::Erfolg ? Neu : Alt);
    EXPECT_EQ(eintraege(cache), std::set<QString>{});
}

// clang-format off
const OffenerFall OffeneFaelle[] = {
    {"DateiEinesAnderen", 0, B, -1, OffenerFall::Datei},
    {"DateiDesOrdnerbesitzers", B, B, -1, OffenerFall::Erfolg},
    {"EigeneDatei", 0, A, -1, OffenerFall::Erfolg},
    {"VerweisEinesAnderen", 0, A, int(B), OffenerFall::Verweis},
    {"VerweisDesOrdnerbesitzers", B, A, int(B), OffenerFall::Erfolg},
    {"EigenerVerweis", 0, A, int(A), OffenerFall::Erfolg},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Faelle, OffenerOrdner, testing::ValuesIn(OffeneFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file in a folder with a default ACL gets what a plain creat() gives it there,
// whatever the umask: the ACL's entries with their mask, not the umask's mode.
TEST(NeueDatei, BehaeltDieVorgabeAclDesOrdners)
{
    QTemporaryDir ordner;
    const QByteArray r =
        befehl(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"),
                                           QStringLiteral("u:65534:rw,g::r"), ordner.path()});
    if (r.startsWith('<'))
        GTEST_SKIP() << "no ACL here: " << r.toStdString();
    const QString gespeichert = ordner.filePath(QStringLiteral("gespeichert.cod"));
    const QString angelegt = ordner.filePath(QStringLiteral("angelegt.cod"));
    const auto bericht = kindprozess::ausfuehren([&] {
        ::umask(077);
        textdatei::schreiben(gespeichert, Neu);
        ::close(::open(systempfad(angelegt).constData(), O_WRONLY | O_CREAT | O_EXCL, 0666));
    });
    ASSERT_TRUE(bericht);
    EXPECT_EQ(*bericht, kindprozess::Erfolg);
    const auto acl = [](const QString& pfad) {
        return befehl(QStringLiteral("getfacl"),
                      {QStringLiteral("-n"), QStringLiteral("--omit-header"), pfad});
    };
    EXPECT_EQ(acl(gespeichert), acl(angelegt));
    EXPECT_TRUE(acl(gespeichert).contains("user:65534:rw-\n")) << acl(gespeichert).toStdString();
    EXPECT_TRUE(acl(gespeichert).contains("mask::rw-\n")) << acl(gespeichert).toStdString();
}

} // namespace
