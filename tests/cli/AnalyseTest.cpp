// borkan-cli analysieren as a user runs it: encrypt with a key word, analyse the code file,
// decrypt with the key word file found, compare; texts that are no German end with exit 3;
// the refusals; and a gigabyte of input in a few megabytes.
#include "Aufruf.h"

#include "dateien/Zeichensatz.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"
#include "tests/hilfen/Prosa.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace borkan;

namespace {

QStringList a(std::initializer_list<const char*> teile)
{
    QStringList l;
    for (const char* t : teile)
        l << QString::fromUtf8(t);
    return l;
}

QByteArray dateiformat(const std::string& text)
{
    return QByteArray::fromStdString(DateiinhaltAusText(text));
}

enum class Text { Gross, WieGeschrieben };

struct Runde {
    const char* name;
    bool erweitert;
    int laenge;      // of the random key word
    int64_t zeichen; // alphabet characters of the text
    Text text = Text::Gross;
    const char* wort = nullptr; // a key word as typed instead of a random one
};

void PrintTo(const Runde& r, std::ostream* os)
{
    *os << r.name;
}

class Rundreise : public testing::TestWithParam<Runde> {
protected:
    QTemporaryDir ordner_;
    QString pfad(const char* name) { return ordner_.filePath(QString::fromUtf8(name)); }
};

TEST_P(Rundreise, GefundeneSchluesseldateiEntschluesseltDieCodedatei)
{
    const Runde& r = GetParam();
    ASSERT_TRUE(ordner_.isValid());
    const std::string_view alphabet = r.erweitert ? ErweitertAlphabet : StandardAlphabet;
    const QString name = QString::fromLatin1(r.erweitert ? "erweitert" : "standard");
    std::string prosa = prosaLesen(BORKAN_PROSA);
    if (!r.erweitert && r.text == Text::Gross)
        prosa = grossGeschrieben(prosa);
    std::mt19937 zufall(static_cast<unsigned>(r.laenge * 1000 + r.zeichen));
    const std::string text = textStueck(zufall, prosa, alphabet, r.zeichen) + "\n";
    const std::string wort =
        r.wort ? r.wort : randomText(zufall, alphabet, static_cast<std::size_t>(r.laenge));
    ASSERT_TRUE(hilfen::anlegen(pfad("klar.txt"), dateiformat(text)));
    ASSERT_TRUE(hilfen::anlegen(pfad("wort.swd"), dateiformat(wort)));

    const Ergebnis geheim = aufrufen({QStringLiteral("verschluesseln"), QStringLiteral("-a"), name,
                                      QStringLiteral("-S"), pfad("wort.swd"), pfad("klar.txt"),
                                      QStringLiteral("-o"), pfad("brief.cod")});
    ASSERT_EQ(geheim.status, 0) << geheim.fehler.toStdString();
    const Ergebnis analyse = aufrufen({QStringLiteral("analysieren"), QStringLiteral("-a"), name,
                                       pfad("brief.cod"), QStringLiteral("-o"), pfad("k.swd")});
    ASSERT_EQ(analyse.status, 0) << analyse.fehler.toStdString();
    EXPECT_TRUE(analyse.ausgabe.isEmpty());
    EXPECT_TRUE(analyse.fehler.startsWith("Schlüssellänge: ")) << analyse.fehler.toStdString();
    EXPECT_TRUE(analyse.fehler.contains("\nZuversicht: "));
    EXPECT_TRUE(analyse.fehler.contains("\nVersuchte Schlüssellängen: 1 bis "));

    const Ergebnis klar = aufrufen({QStringLiteral("entschluesseln"), QStringLiteral("-a"), name,
                                    QStringLiteral("-S"), pfad("k.swd"), pfad("brief.cod")});
    ASSERT_EQ(klar.status, 0);
    const QByteArray erwartet = dateiformat(text);
    ASSERT_EQ(klar.ausgabe.size(), erwartet.size());
    int64_t falsch = 0;
    for (qsizetype i = 0; i < erwartet.size(); ++i)
        falsch += klar.ausgabe[i] != erwartet[i];
    EXPECT_LE(falsch * 50, r.zeichen) << "key word " << wort;
    // The report's first line is the plain text's, in UTF-8.
    const QByteArray ersteZeile =
        zeichensatz::dekodieren(sicht(klar.ausgabe.left(klar.ausgabe.indexOf('\r')))).toUtf8();
    EXPECT_TRUE(analyse.fehler.contains("Erste Zeile: " + ersteZeile + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    BorkanCli, Rundreise,
    testing::Values(Runde{"StandardFuenfIn100", false, 5, 100},
                    Runde{"StandardZwoelfIn300", false, 12, 300},
                    Runde{"StandardDreissigIn800", false, 30, 800},
                    Runde{"StandardGetippt", false, 0, 300, Text::Gross, "Geheimer Brief"},
                    Runde{"StandardBriefWieGeschrieben", false, 24, 400, Text::WieGeschrieben},
                    Runde{"StandardBriefGetippt", false, 0, 400, Text::WieGeschrieben,
                          "Töpferinnen heruntergespieltes"},
                    Runde{"ErweitertSiebenIn80", true, 7, 80},
                    Runde{"ErweitertZwanzigIn200", true, 20, 200},
                    Runde{"ErweitertGetippt", true, 0, 150, Text::Gross, "Geheimer Brief"}),
    [](const testing::TestParamInfo<Runde>& i) { return std::string(i.param.name); });

// --klartext and --utf8: the plain text itself, through a pipe, in UTF-8 both ways.
TEST(Analysieren, KlartextInUtf8DurchPipes)
{
    const std::string text = prosaLesen(BORKAN_PROSA).substr(0, 700);
    const QByteArray utf8 = zeichensatz::dekodieren(text).toUtf8();
    const Ergebnis geheim =
        aufrufen(a({"verschluesseln", "-a", "erweitert", "--utf8", "-s", "Zöllner 7"}), utf8);
    ASSERT_EQ(geheim.status, 0);
    const Ergebnis klar =
        aufrufen(a({"analysieren", "-a", "erweitert", "--utf8", "--klartext"}), geheim.ausgabe);
    ASSERT_EQ(klar.status, 0) << klar.fehler.toStdString();
    QByteArray erwartet = utf8;
    erwartet.replace("\n", "\r\n");
    EXPECT_EQ(klar.ausgabe.toStdString(), (erwartet + "\r\n").toStdString());
    EXPECT_TRUE(klar.fehler.contains("Schlüssellänge: 9 Zeichen, davon 9 im Alphabet\n"))
        << klar.fehler.toStdString();
}

// --gemischt over a small range of code numbers holding the right one: the report names
// it, and the key word file decrypts the code file under it.
TEST(Analysieren, CodezahlAusEinemBekanntenAnfang)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const std::string text = prosaLesen(BORKAN_PROSA).substr(5000, 900);
    const QString klar = ordner.filePath(QStringLiteral("klar.txt"));
    const QString anfang = ordner.filePath(QStringLiteral("anfang.txt"));
    const QString geheim = ordner.filePath(QStringLiteral("brief.cod"));
    const QString wort = ordner.filePath(QStringLiteral("wort.swd"));
    for (const auto& [pfad, inhalt] :
         {std::pair{klar, text}, std::pair{anfang, text.substr(0, 50) + "\n"}}) {
        ASSERT_TRUE(hilfen::anlegen(pfad, dateiformat(inhalt)));
    }
    ASSERT_EQ(aufrufen({QStringLiteral("verschluesseln"), QStringLiteral("-a"),
                        QStringLiteral("erweitert"), QStringLiteral("-c"),
                        QStringLiteral("0031337"), QStringLiteral("-s"),
                        QStringLiteral("Herbst 1999"), klar, QStringLiteral("-o"), geheim})
                  .status,
              0);
    const Ergebnis e =
        aufrufen({QStringLiteral("analysieren"), QStringLiteral("-a"), QStringLiteral("erweitert"),
                  QStringLiteral("--gemischt"), QStringLiteral("--bekannt"), anfang,
                  QStringLiteral("--codezahlen"), QStringLiteral("0-99999"), geheim,
                  QStringLiteral("-o"), wort});
    ASSERT_EQ(e.status, 0) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.startsWith("Codezahl: 31337\n")) << e.fehler.toStdString();
    const Ergebnis zurueck = aufrufen(
        {QStringLiteral("entschluesseln"), QStringLiteral("-a"), QStringLiteral("erweitert"),
         QStringLiteral("-c"), QStringLiteral("31337"), QStringLiteral("-S"), wort, geheim});
    ASSERT_EQ(zurueck.status, 0);
    EXPECT_EQ(zurueck.ausgabe.toStdString(), (dateiformat(text) + "\r\n").toStdString());

    // The same range without the right code number: nothing fits, and the message says up
    // to which key length the known beginning tested.
    const Ergebnis keine =
        aufrufen({QStringLiteral("analysieren"), QStringLiteral("-a"), QStringLiteral("erweitert"),
                  QStringLiteral("--gemischt"), QStringLiteral("--bekannt"), anfang,
                  QStringLiteral("--codezahlen"), QStringLiteral("40000-99999"), geheim});
    EXPECT_EQ(keine.status, 1);
    EXPECT_EQ(keine.fehler.toStdString(),
              "Keine Codezahl von 40.000 bis 99.999 passt zum bekannten Anfang mit einem "
              "Schlüssel bis 47 Zeichen; ein längerer Schlüssel braucht einen längeren bekannten "
              "Anfang.\n");
    EXPECT_TRUE(keine.ausgabe.isEmpty());
}

// A piece of the prose in capitals, encrypted with a key word of 11.
QByteArray deutschGeheim(std::string_view alphabet, unsigned saat, bool gross = true)
{
    std::mt19937 zufall(saat);
    const std::string prosa = prosaLesen(BORKAN_PROSA);
    std::string text = textStueck(
        zufall, gross ? grossGeschrieben(prosa) : prosa,
        alphabet.size() == StandardAlphabet.size() ? StandardAlphabet : ErweitertAlphabet, 800);
    const auto l = static_cast<int32_t>(alphabet.size());
    Verschiebelauf(alphabet, l, ZahlenfolgeBilden(randomText(zufall, alphabet, 11), alphabet, l),
                   Verschluesseln)
        .Verschieben(text.data(), text.data() + text.size());
    return dateiformat(text);
}

QByteArray verschluesselt(const QByteArray& datei, std::string_view alphabet, std::string_view wort)
{
    return wieDasFenster(datei, alphabet, wort, Verschluesseln);
}

struct Unsicher {
    const char* name;
    QStringList argumente;
    QByteArray eingabe;
};

void PrintTo(const Unsicher& u, std::ostream* os)
{
    *os << u.name;
}

class KeinVerlaesslicherSchluessel : public testing::TestWithParam<Unsicher> {};

// No German under the alphabet: exit 3, the lengths tried named, no key word written.
TEST_P(KeinVerlaesslicherSchluessel, EndetMitStatusDreiOhneSchluesselwort)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const Ergebnis e =
        aufrufen(GetParam().argumente
                     + QStringList{QStringLiteral("-o"), ordner.filePath(QStringLiteral("k.swd"))},
                 GetParam().eingabe);
    EXPECT_EQ(e.status, 3) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.startsWith("Kein verlässlicher Schlüssel gefunden: mit keiner "
                                    "Schlüssellänge von 1 bis "))
        << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains("Zuversicht "));
    EXPECT_TRUE(e.ausgabe.isEmpty());
    EXPECT_TRUE(QDir(ordner.path()).isEmpty(QDir::Files | QDir::Hidden));
}

INSTANTIATE_TEST_SUITE_P(
    BorkanCli, KeinVerlaesslicherSchluessel,
    testing::Values(
        Unsicher{"ZufaelligeBuchstaben", a({"analysieren"}),
                 [] {
                     std::mt19937 z(1);
                     return dateiformat(randomText(z, StandardAlphabet, 800));
                 }()},
        Unsicher{"Englisch", a({"analysieren", "-a", "erweitert"}),
                 [] {
                     std::mt19937 z(2);
                     return verschluesselt(dateiformat(textStueck(z, prosaLesen(BORKAN_ENGLISCH),
                                                                  ErweitertAlphabet, 800)),
                                           ErweitertAlphabet, "ferry 7");
                 }()},
        Unsicher{"ZweimalVerschluesselt", a({"analysieren"}),
                 verschluesselt(deutschGeheim(StandardAlphabet, 3), StandardAlphabet, "NEBELHORN")},
        Unsicher{"FalschesAlphabet", a({"analysieren"}), deutschGeheim(ErweitertAlphabet, 4)}),
    [](const testing::TestParamInfo<Unsicher>& i) { return std::string(i.param.name); });

struct Schlecht {
    const char* name;
    QStringList argumente;
    QByteArray eingabe;
    QByteArray meldung;
    int status;
};

void PrintTo(const Schlecht& s, std::ostream* os)
{
    *os << s.name;
}

class Abgelehnt : public testing::TestWithParam<Schlecht> {};

TEST_P(Abgelehnt, SagtWarumUndSchreibtNichts)
{
    const Schlecht& s = GetParam();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const Ergebnis e = aufrufen(
        s.argumente + QStringList{QStringLiteral("-o"), ordner.filePath(QStringLiteral("k.swd"))},
        s.eingabe);
    EXPECT_EQ(e.status, s.status);
    EXPECT_EQ(e.fehler.toStdString(), s.meldung.toStdString());
    EXPECT_TRUE(e.ausgabe.isEmpty());
    EXPECT_TRUE(QDir(ordner.path()).isEmpty(QDir::Files | QDir::Hidden));
}

INSTANTIATE_TEST_SUITE_P(
    BorkanCli, Abgelehnt,
    testing::Values(
        Schlecht{"LeererText", a({"analysieren"}), {}, "Es gibt nichts zu verarbeiten!\n", 1},
        Schlecht{"KeinZeichenDesAlphabets", a({"analysieren"}), "nur klein, 12 34\r\n",
                 "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts zu "
                 "analysieren.\n",
                 1},
        Schlecht{"ZuKurz", a({"analysieren"}), "KURZER TEXT MIT WENIGE\r\n",
                 "Der Text ist zu kurz für eine Analyse: er hat 19 Zeichen des Alphabets, "
                 "nötig sind mindestens 20.\n",
                 1},
        Schlecht{"KeinSchluesselwortZuGeben", a({"analysieren", "-s", "X"}), "ABC",
                 "Der Befehl analysieren sucht das Schlüsselwort selbst; er nimmt weder -s noch "
                 "-S noch -c.\n",
                 2},
        Schlecht{"AnfangOhneGemischt", a({"analysieren", "--bekannt", "x.txt"}), "ABC",
                 "--gemischt und --bekannt gehören zusammen.\n", 2},
        Schlecht{"AnfangZuKurz", a({"analysieren", "--gemischt", "--bekannt", BORKAN_KURZ}),
                 "NUR EIN KURZER TEXT, ABER ES REICHT\r\n",
                 "Der bekannte Anfang ist zu kurz: er hat 8 Zeichen des Alphabets, nötig sind "
                 "mindestens 12.\n",
                 1},
        Schlecht{"AnfangPasstNicht", a({"analysieren", "--gemischt", "--bekannt", BORKAN_KURZ}),
                 "NUR-EIN KURZER TEXT, ABER ES REICHT\r\n",
                 "Der bekannte Anfang kann nicht der Anfang dieses Textes sein: Zeichen außerhalb "
                 "des Alphabets oder die Länge passen nicht.\n",
                 1},
        // The code file's own first line as the known beginning: refused at once, not after
        // a search that every code number passes.
        Schlecht{"AnfangNichtVerschluesselt",
                 a({"analysieren", "--gemischt", "--bekannt", BORKAN_ANFANG}),
                 "NUR EIN KURZER TEXT MIT ZWOELF BUCHSTABEN UND MEHR\r\n",
                 "Der bekannte Anfang ist nicht verschlüsselt: der Text beginnt schon so, und das "
                 "passt zu jeder Codezahl.\n",
                 1},
        // Refused before a search of a minute, not after it.
        Schlecht{"ZuKurzFuerDieSuche", a({"analysieren", "--gemischt", "--bekannt", BORKAN_KURZ}),
                 "NUR EIN KURZER\r\n",
                 "Der Text ist zu kurz für eine Analyse: er hat 12 Zeichen des Alphabets, nötig "
                 "sind mindestens 20.\n",
                 1},
        Schlecht{"FalscherBereich",
                 a({"analysieren", "--gemischt", "--bekannt", "x", "--codezahlen", "9-1"}), "ABC",
                 "--codezahlen braucht VON-BIS mit 0 <= VON <= BIS <= 999999999, nicht '9-1'\n", 2},
        Schlecht{"KlartextNurFuerAnalyse", a({"verschluesseln", "-s", "B", "--klartext"}), "ABC",
                 "--klartext, --gemischt und --bekannt gibt es nur für analysieren.\n", 2}),
    [](const testing::TestParamInfo<Schlecht>& i) { return std::string(i.param.name); });

// What the child took at its peak, run with the address space limited to `grenze` bytes and
// a gigabyte of a code file through its standard input; `geschrieben` how much of it the
// child read before it ended.
struct Grossversuch {
    int status = -1;
    long speicherKb = 0;
    int64_t geschrieben = 0;
    int64_t ausgabe = 0;
};

Grossversuch gigabyteDurch(const std::vector<std::string>& argumente, rlim_t grenze)
{
    std::mt19937 zufall(5);
    const std::string text = grossGeschrieben(prosaLesen(BORKAN_PROSA)) + "\n";
    std::string stueck;
    while (stueck.size() < (1u << 20))
        stueck += text;
    const QByteArray geheim = verschluesselt(dateiformat(stueck), StandardAlphabet, "NEBELHORN");
    int hinein[2], heraus[2];
    if (pipe(hinein) != 0 || pipe(heraus) != 0)
        return {};
    std::vector<std::string> argv{BORKAN_CLI};
    argv.insert(argv.end(), argumente.begin(), argumente.end());
    const pid_t kind = kindprozess::starten(argv, heraus[1], 2, [&] {
        const rlimit r{grenze, grenze};
        setrlimit(RLIMIT_AS, &r);
        dup2(hinein[0], 0);
        close(hinein[1]);
        close(heraus[0]);
    });
    close(hinein[0]);
    close(heraus[1]);
    Grossversuch v;
    std::thread leser([&] {
        char puffer[1 << 16];
        for (ssize_t n; (n = read(heraus[0], puffer, sizeof puffer)) > 0;)
            v.ausgabe += n;
        close(heraus[0]);
    });
    const auto alt = std::signal(SIGPIPE, SIG_IGN); // the child may stop reading early
    for (int64_t gesamt = 0; gesamt < (int64_t{1} << 30);) {
        const ssize_t n =
            write(hinein[1], geheim.constData(), static_cast<std::size_t>(geheim.size()));
        if (n <= 0)
            break;
        gesamt += n;
        v.geschrieben = gesamt;
    }
    close(hinein[1]);
    std::signal(SIGPIPE, alt);
    int status = 0;
    rusage nutzung{};
    wait4(kind, &status, 0, &nutzung);
    leser.join();
    v.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    v.speicherKb = nutzung.ru_maxrss;
    return v;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitizer = true;
#else
constexpr bool Sanitizer = false;
#endif

// A gigabyte in one stream: the key word comes from its beginning, which is all the command
// reads; the plain text streams through. Both in a few megabytes, under a limit that the
// whole input would exceed many times.
TEST(Analysieren, EinGigabyteInWenigenMegabyte)
{
    if (Sanitizer)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the limit";
    const rlim_t grenze = rlim_t{512} << 20;
    const Grossversuch wort = gigabyteDurch({"analysieren"}, grenze);
    EXPECT_EQ(wort.status, 0);
    EXPECT_LT(wort.geschrieben, int64_t{64} << 20); // it stopped reading long before the end
    EXPECT_GT(wort.ausgabe, 0);
    EXPECT_LT(wort.speicherKb, 50 * 1024);

    const Grossversuch klar = gigabyteDurch({"analysieren", "--klartext"}, grenze);
    EXPECT_EQ(klar.status, 0);
    EXPECT_GE(klar.geschrieben, int64_t{1} << 30);
    EXPECT_GE(klar.ausgabe, int64_t{1} << 30);
    EXPECT_LT(klar.speicherKb, 50 * 1024);
}

} // namespace
