// borkan-cli with real files, pipes and a real file size limit.
#include "Aufruf.h"

#include "cli/EinAusgabe.h"
#include "core/Mischen.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"
#include "tests/hilfen/Dateien.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace borkan;
using namespace hilfen;

namespace {

const QByteArray Probe = "Der Schatz liegt UNTER der Linde,\r\n12 Schritte gen OSTEN.\r\n";

// Gives each test its own folder, removed with its contents afterwards. Tests compare the whole
// set from dateien() and not just the file they expect, so that an additional file fails them as
// well.
class CliDateien : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use paths
    // in the folder without checking again.
    void SetUp() override { ASSERT_TRUE(ordner_.isValid()); }

    QString pfad(const char* name) const { return ordner_.filePath(QString::fromUtf8(name)); }

    std::set<QString> dateien() const { return eintraege(ordner_.path()); }

    QTemporaryDir ordner_;
};

// The shell's ulimit -f, with the signal ignored so that the write fails instead.
std::function<void(QProcess&)> hoechstensBytes(rlim_t grenze)
{
    // Two stages: the outer function configures the QProcess before the start, the inner one runs
    // later in the child. Both capture the limit by value, since hoechstensBytes has returned by
    // then.
    return [grenze](QProcess& p) {
        // Runs in the child between fork and exec, so the limit and the signal setting never touch
        // the test process. Keep this body to plain system calls: after a fork, locks held by
        // other threads stay held.
        p.setChildProcessModifier([grenze] {
            const rlimit r{grenze, grenze};
            setrlimit(RLIMIT_FSIZE, &r);
            // An ignored signal stays ignored across exec. With the default action the program
            // would be killed here and could not report the failed write.
            std::signal(SIGXFSZ, SIG_IGN);
        });
    };
}

TEST_F(CliDateien, AusgabedateiHaeltWasDieStandardausgabeBekommt)
{
    ASSERT_TRUE(anlegen(pfad("klar.txt"), Probe));
    const Ergebnis standard = aufrufen({"verschluesseln", "-s", "GEHEIMNIS", pfad("klar.txt")});
    const Ergebnis datei =
        aufrufen({"verschluesseln", "-s", "GEHEIMNIS", pfad("klar.txt"), "-o", pfad("geheim.cod")});
    // The run without -o is the reference for the file below, so going on after a failure would be
    // pointless. The next check ties it to the core, otherwise two equally wrong outputs would
    // pass.
    ASSERT_EQ(standard.status, 0);
    EXPECT_EQ(standard.ausgabe,
              wieDasFenster(Probe, StandardAlphabet, "GEHEIMNIS", Verschluesseln));
    EXPECT_EQ(datei.status, 0);
    EXPECT_TRUE(datei.ausgabe.isEmpty());
    EXPECT_EQ(lesen(pfad("geheim.cod")), standard.ausgabe);
    EXPECT_EQ(dateien(), (std::set<QString>{"geheim.cod", "klar.txt"}));
}

TEST_F(CliDateien, AusgabeUeberDieEingabedateiErsetztSieErstAmEnde)
{
    ASSERT_TRUE(anlegen(pfad("text.txt"), Probe));
    // Input and output are the same path. If the target were emptied on opening, the program would
    // lose the text it still has to read.
    const Ergebnis e =
        aufrufen({"verschluesseln", "-s", "GEHEIMNIS", pfad("text.txt"), "-o", pfad("text.txt")});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(lesen(pfad("text.txt")),
              wieDasFenster(Probe, StandardAlphabet, "GEHEIMNIS", Verschluesseln));
}

TEST_F(CliDateien, AbgelehnteBefehleLassenDieAusgabedateiWieSieWar)
{
    const QStringList aufrufe[] = {
        {"verschluesseln", "-s", "", "-"},
        {"verschluesseln", "-c", "abc", "-s", "B", "-"},
        {"verschluesseln", "-c", "$80000000", "-s", "B", "-"},
        {"verschluesseln", "-s", "B", "gibtesnicht.txt"},
        {"verschluesseln", "-S", "gibtesnicht.swd"},
        {"verschluesseln", "-a", "klein", "-s", "B"},
        {"verschluesseln", "-s", "B", "--unbekannt"},
        {"zahlenfolge", "-s", ""},
        {"schluesselwort", "abc"},
        {"schluesselwort", "10000001"},
    };
    // Each command runs once over an existing target and once without one: the first pass shows
    // that old content survives, the second that no empty file appears.
    for (const bool vorhanden : {true, false}) {
        // Copied on purpose: the << below appends -o and the target in place, which would
        // otherwise change the table for the second pass.
        for (QStringList argumente : aufrufe) {
            const QString ziel = pfad("alt.cod");
            // Clears what the previous round left, which matters at the change of passes, where
            // alt.cod still exists from the first one.
            QFile::remove(ziel);
            if (vorhanden) {
                ASSERT_TRUE(anlegen(ziel, "ALTER INHALT\r\n"));
            }
            // An empty input would be refused before the key word is even looked at.
            const Ergebnis e = aufrufen(argumente << "-o" << ziel, "TEXT", [&](QProcess& p) {
                p.setWorkingDirectory(ordner_.path());
            });
            // Only nonzero is required, since the list mixes refused input (1) with usage errors
            // (2).
            EXPECT_NE(e.status, 0) << argumente.join(' ').toStdString();
            EXPECT_FALSE(e.fehler.isEmpty());
            EXPECT_EQ(lesen(ziel), vorhanden ? "ALTER INHALT\r\n" : Fehlt)
                << argumente.join(' ').toStdString();
            EXPECT_EQ(dateien(), vorhanden ? std::set<QString>{"alt.cod"} : std::set<QString>{});
        }
    }
}

TEST_F(CliDateien, AusgabeInFehlendenOrdnerOderUeberOrdnerNichtErstellbar)
{
    // Two different obstacles with the same message: a parent folder that does not exist, and a
    // target that is itself a folder.
    for (const QString& ziel : {pfad("fehlt/geheim.cod"), ordner_.path()}) {
        const Ergebnis e = aufrufen({"verschluesseln", "-s", "B", "-o", ziel}, "TEXT");
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.fehler, "Datei " + ziel.toUtf8() + " kann nicht erstellt werden.\n");
        EXPECT_TRUE(dateien().empty());
    }
}

TEST_F(CliDateien, VolleFestplatteLaesstDieAlteDateiUndKeineTemporaere)
{
    const QString ziel = pfad("alt.cod");
    ASSERT_TRUE(anlegen(ziel, "ALTER INHALT\r\n"));
    // 3 << 20 is 3145728 bytes, 48 times the limit of 65536, so the write fails midway and not
    // just at the end.
    const QByteArray gross(3 << 20, 'A'); // several pieces, far beyond the limit
    const Ergebnis e =
        aufrufen({"verschluesseln", "-s", "B", "-o", ziel}, gross, hoechstensBytes(64 * 1024));
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.fehler, "Stream-Schreibfehler.\n");
    // Holds only if the new content goes elsewhere until it is complete. Writing straight into the
    // target would already have destroyed the old text when the limit strikes.
    EXPECT_EQ(lesen(ziel), "ALTER INHALT\r\n");
    EXPECT_EQ(dateien(), std::set<QString>{"alt.cod"});
}

TEST_F(CliDateien, VolleFestplatteAufDerStandardausgabeGemeldet)
{
    const QByteArray gross(3 << 20, 'A');
    const Ergebnis e = aufrufen({"verschluesseln", "-s", "B"}, gross, [&](QProcess& p) {
        // A file and not the usual pipe, because RLIMIT_FSIZE applies to regular files only;
        // through a pipe the run would succeed.
        p.setStandardOutputFile(pfad("umgeleitet"));
        hoechstensBytes(64 * 1024)(p);
    });
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.fehler, "Stream-Schreibfehler.\n");
}

// A device is written as a stream, never replaced; output that cannot be written is an
// error with status 1, also --help and --version.
TEST_F(CliDateien, GeraeteUndNichtSchreibbareAusgabe)
{
    struct Fall {
        QStringList argumente;
        QString standardausgabe; // empty: a pipe of the test's
        int status;
        QByteArray fehler;
    };
    const QByteArray schreibfehler = "Stream-Schreibfehler.\n";
    // /dev/null accepts everything, /dev/full fails each write with "no space left". The last row
    // shows that redirecting --version is no error in itself.
    const Fall faelle[] = {
        {{"verschluesseln", "-s", "B", "-o", "/dev/null"}, {}, 0, {}},
        {{"verschluesseln", "-s", "B", "-o", "/dev/full"}, {}, 1, schreibfehler},
        {{"verschluesseln", "-s", "B"}, "/dev/full", 1, schreibfehler},
        {{"zahlenfolge", "-s", "ABC", "-o", "/dev/null"}, {}, 0, {}},
        {{"--help"}, "/dev/full", 1, schreibfehler},
        {{"--version"}, "/dev/full", 1, schreibfehler},
        {{"--version"}, "/dev/null", 0, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE((fall.argumente.join(' ') + " > " + fall.standardausgabe).toStdString());
        const Ergebnis e = aufrufen(fall.argumente, "TEXT\r\n", [&](QProcess& p) {
            if (!fall.standardausgabe.isEmpty())
                p.setStandardOutputFile(fall.standardausgabe);
        });
        EXPECT_EQ(e.status, fall.status);
        EXPECT_EQ(e.fehler, fall.fehler);
    }
    struct stat st {};
    // Replacing the target by a rename, as suits ordinary files, would leave a regular file here
    // if the account may write to /dev.
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(CliDateien, VomFensterGespeicherteDateiEntschluesselt)
{
    const QString original = QStringLiteral("Grüße aus Köln, 5 € für § 7!\nZWEITE ZEILE\n\n");
    // UTF-8 for the command line, while the core gets the same word in Windows-1252 below: ü is
    // two bytes here and the single byte FC there. Both have to yield the same key numbers.
    const std::string wort = "Schlüssel";
    // The output area after Start under "Erweitert normal", saved with "&Speichern".
    const QByteArray klar = textdatei::inhaltAusText(original);
    const QByteArray geheim =
        wieDasFenster(klar, ErweitertAlphabet, "Schl\xFCssel", Verschluesseln);
    // Decoding and encoding again follows the way through the window's text area, so a byte that
    // does not survive it would show up in the decrypted text.
    textdatei::schreiben(pfad("fenster.cod"),
                         textdatei::inhaltAusText(textdatei::textAusInhalt(geheim)));

    const Ergebnis e = aufrufen({"entschluesseln", "-a", "erweitert", "-s",
                                 QString::fromStdString(wort), pfad("fenster.cod")});
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.ausgabe, klar);
    EXPECT_EQ(textdatei::textAusInhalt(e.ausgabe), original);
}

TEST_F(CliDateien, DurchPipesZurueckZumText)
{
    QProcess hin;
    QProcess zurueck;
    // Has to be set before either process starts, as the pipe between them is created then.
    hin.setStandardOutputProcess(&zurueck);
    hin.start(QStringLiteral(BORKAN_CLI), {"verschluesseln", "-s", "SCHLUESSEL"});
    zurueck.start(QStringLiteral(BORKAN_CLI), {"entschluesseln", "-s", "SCHLUESSEL"});
    ASSERT_TRUE(hin.waitForStarted() && zurueck.waitForStarted());
    hin.write(Probe);
    // Signals the end of input. Without it the first program would wait for more, and the second
    // in turn for the first.
    hin.closeWriteChannel();
    ASSERT_TRUE(hin.waitForFinished(30000));
    ASSERT_TRUE(zurueck.waitForFinished(30000));
    EXPECT_EQ(hin.exitCode(), 0);
    EXPECT_EQ(zurueck.exitCode(), 0);
    // An exact match is possible because the sample already ends in CR LF; a text without a final
    // break would come back with one added.
    EXPECT_EQ(zurueck.readAllStandardOutput(), Probe);
}

// `naht` across the seams between the pieces that the program reads from a file.
QByteArray ueberStueckgrenzen(const QByteArray& naht)
{
    const QByteArray zeile = "Zeile MIT Grossbuchstaben und Zahlen 12345\r\n";
    QByteArray b;
    // Puts a seam at each multiple of the piece size up to 3 MiB.
    for (qsizetype grenze = cli::Stueckgroesse; grenze <= (3 << 20); grenze += cli::Stueckgroesse) {
        // Fills up to one byte before the boundary, cutting the last filler line to fit. The first
        // byte of `naht` thus ends a piece and its second begins the next: for "\r\nA\rB" the CR
        // and LF are parted. The filler is ASCII, so cutting it never splits a character.
        while (b.size() < grenze - 1)
            b += zeile.left(grenze - 1 - b.size());
        b += naht;
    }
    return b + "ENDE";
}

TEST_F(CliDateien, GrosseEingabeUeberStueckgrenzen)
{
    const QByteArray datei = ueberStueckgrenzen("\r\nA\rB");
    ASSERT_TRUE(anlegen(pfad("gross.txt"), datei));
    const Ergebnis e = aufrufen({"verschluesseln", "-s", "GEHEIMNIS", pfad("gross.txt")});
    EXPECT_EQ(e.status, 0);
    // EXPECT_TRUE on the comparison keeps gtest from printing megabytes of text on a mismatch.
    EXPECT_TRUE(e.ausgabe == wieDasFenster(datei, StandardAlphabet, "GEHEIMNIS", Verschluesseln));
}

TEST_F(CliDateien, GrosseUtf8EingabeGibtDasWindows1252ErgebnisInUtf8)
{
    // ä is two bytes in UTF-8 and one in Windows-1252; at the seams it is cut in two.
    const QByteArray utf8 = ueberStueckgrenzen("äää");
    const QByteArray cp1252 =
        QByteArray::fromStdString(zeichensatz::kodieren(QString::fromUtf8(utf8)));
    ASSERT_TRUE(anlegen(pfad("gross.txt"), utf8));
    // The expected bytes take a detour: the core works on Windows-1252, its result is decoded to
    // text with bare LFs, and only then encoded as UTF-8 with CR LF restored.
    const QByteArray erwartet =
        textdatei::textAusInhalt(wieDasFenster(cp1252, ErweitertAlphabet, "Geheim", Verschluesseln))
            .toUtf8()
            .replace("\n", "\r\n");
    const Ergebnis e = aufrufen(
        {"verschluesseln", "--utf8", "-a", "erweitert", "-s", "Geheim", pfad("gross.txt")});
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(e.ausgabe == erwartet);
}

TEST_F(CliDateien, SchluessellaengenGrenzeWieImFenster)
{
    const int32_t grenze = borkan::MaxSchluesselwortLaenge;
    const Ergebnis ok = aufrufen({"schluesselwort", QString::number(grenze)});
    EXPECT_EQ(ok.status, 0);
    // The 2 is the CR LF after the key word. Together with the run for one more character this
    // pins the limit from both sides.
    EXPECT_EQ(ok.ausgabe.size(), grenze + 2);
    const Ergebnis zuLang = aufrufen({"schluesselwort", QString::number(grenze + 1)});
    EXPECT_EQ(zuLang.status, 1);
    EXPECT_TRUE(zuLang.ausgabe.isEmpty());
}

TEST_F(CliDateien, SchluesselwoerterNachDerUhrAusDemAlphabet)
{
    // An empty length is accepted and gives 4711 characters. With no code number the result is not
    // predictable, so only length, line end and membership in the alphabet are checked.
    const Ergebnis standard = aufrufen({"schluesselwort", ""});
    ASSERT_EQ(standard.status, 0);
    ASSERT_EQ(standard.ausgabe.size(), 4711 + 2);
    EXPECT_TRUE(standard.ausgabe.endsWith("\r\n"));
    for (const char c : standard.ausgabe.chopped(2))
        EXPECT_NE(StandardAlphabet.find(c), std::string_view::npos) << c;

    const Ergebnis erweitert = aufrufen({"schluesselwort", "--utf8", "-a", "erweitert", "500"});
    ASSERT_EQ(erweitert.status, 0);
    const QString wort = QString::fromUtf8(erweitert.ausgabe.chopped(2));
    // Counts characters after decoding, as some take several bytes in UTF-8. Windows-1252 has no
    // character that needs two QChars, so size() is the key word length.
    EXPECT_EQ(wort.size(), 500);
    // The alphabet is held as Windows-1252 bytes and must be decoded before its characters can be
    // compared with those of the key word.
    const QString alphabet = textdatei::textAusInhalt(
        QByteArray(ErweitertAlphabet.data(), qsizetype(ErweitertAlphabet.size())));
    for (const QChar c : wort)
        EXPECT_TRUE(alphabet.contains(c)) << int(c.unicode());
}

TEST_F(CliDateien, HilfeIstDeutsch)
{
    const Ergebnis e = aufrufen({"--help"});
    EXPECT_EQ(e.status, 0);
    for (const char* teil : {"Aufruf:", "[Optionen]", "Optionen:", "Argumente:", "--schluesselwort",
                             "--codezahl", "--utf8", "Zeigt diese Hilfe."})
        EXPECT_TRUE(e.ausgabe.contains(teil)) << teil;
    // Words from the English help of Qt's command line parser; finding one would mean that part of
    // the text was left untranslated.
    for (const char* englisch : {"Usage", "Options:", "Displays"})
        EXPECT_FALSE(e.ausgabe.contains(englisch)) << englisch;
}

} // namespace
