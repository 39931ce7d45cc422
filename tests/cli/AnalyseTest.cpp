// borkan-cli analysieren as a user runs it: encrypt with a random key word, analyse the
// code file, decrypt with the key word file found, compare.
#include "Aufruf.h"

#include "../analyse/Prosa.h"

#include "dateien/Zeichensatz.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

struct Runde {
    const char* name;
    bool erweitert;
    int laenge;           // of the random key word
    int64_t zeichen;      // alphabet characters of the text
    bool typisch = false; // the key word as typed: capitals and small letters, a space
};

void PrintTo(const Runde& r, std::ostream* os)
{
    *os << r.name;
}

class Rundreise : public testing::TestWithParam<Runde> {
protected:
    QTemporaryDir ordner_;
    QString pfad(const char* name) { return ordner_.filePath(QString::fromUtf8(name)); }
    void schreiben(const char* name, const QByteArray& inhalt)
    {
        QFile d(pfad(name));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(inhalt);
    }
};

TEST_P(Rundreise, KeyWordFileFoundDecryptsTheCodeFile)
{
    const Runde& r = GetParam();
    ASSERT_TRUE(ordner_.isValid());
    const std::string_view alphabet = r.erweitert ? ErweitertAlphabet : StandardAlphabet;
    const QString name = QString::fromLatin1(r.erweitert ? "erweitert" : "standard");
    std::string prosa = prosaLesen(BORKAN_PROSA);
    if (!r.erweitert)
        prosa = grossGeschrieben(prosa);
    std::mt19937 zufall(static_cast<unsigned>(r.laenge * 1000 + r.zeichen));
    const std::string text = textStueck(zufall, prosa, alphabet, r.zeichen) + "\n";
    const std::string wort = r.typisch
                                 ? "Geheimer Brief"
                                 : randomText(zufall, alphabet, static_cast<std::size_t>(r.laenge));
    schreiben("klar.txt", dateiformat(text));
    schreiben("wort.swd", dateiformat(wort));

    const Ergebnis geheim = aufrufen({QStringLiteral("verschluesseln"), QStringLiteral("-a"), name,
                                      QStringLiteral("-S"), pfad("wort.swd"), pfad("klar.txt"),
                                      QStringLiteral("-o"), pfad("brief.cod")});
    ASSERT_EQ(geheim.status, 0) << geheim.fehler.toStdString();
    const Ergebnis analyse = aufrufen({QStringLiteral("analysieren"), QStringLiteral("-a"), name,
                                       pfad("brief.cod"), QStringLiteral("-o"), pfad("k.swd")});
    ASSERT_EQ(analyse.status, 0) << analyse.fehler.toStdString();
    EXPECT_TRUE(analyse.ausgabe.isEmpty());
    EXPECT_TRUE(analyse.fehler.startsWith("Schlüssellänge: ")) << analyse.fehler.toStdString();
    EXPECT_TRUE(analyse.fehler.contains("Zuversicht: "));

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

INSTANTIATE_TEST_SUITE_P(BorkanCli, Rundreise,
                         testing::Values(Runde{"StandardFiveIn100", false, 5, 100},
                                         Runde{"StandardTwelveIn300", false, 12, 300},
                                         Runde{"StandardThirtyIn800", false, 30, 800},
                                         Runde{"StandardTyped", false, 0, 300, true},
                                         Runde{"ExtendedSevenIn80", true, 7, 80},
                                         Runde{"ExtendedTwentyIn200", true, 20, 200},
                                         Runde{"ExtendedTyped", true, 0, 150, true}),
                         [](const testing::TestParamInfo<Runde>& i) {
                             return std::string(i.param.name);
                         });

// --klartext and --utf8: the plain text itself, through a pipe, in UTF-8 both ways.
TEST(Analysieren, PlainTextInUtf8ThroughPipes)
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
TEST(Analysieren, CodeNumberFromAKnownBeginning)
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
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(dateiformat(inhalt));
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
    EXPECT_TRUE(e.fehler.contains("Codezahl: 31337\n")) << e.fehler.toStdString();
    const Ergebnis zurueck = aufrufen(
        {QStringLiteral("entschluesseln"), QStringLiteral("-a"), QStringLiteral("erweitert"),
         QStringLiteral("-c"), QStringLiteral("31337"), QStringLiteral("-S"), wort, geheim});
    ASSERT_EQ(zurueck.status, 0);
    EXPECT_EQ(zurueck.ausgabe.toStdString(), (dateiformat(text) + "\r\n").toStdString());

    // The same range without the right code number: nothing fits.
    const Ergebnis keine =
        aufrufen({QStringLiteral("analysieren"), QStringLiteral("-a"), QStringLiteral("erweitert"),
                  QStringLiteral("--gemischt"), QStringLiteral("--bekannt"), anfang,
                  QStringLiteral("--codezahlen"), QStringLiteral("40000-99999"), geheim});
    EXPECT_EQ(keine.status, 1);
    EXPECT_EQ(keine.fehler.toStdString(),
              "Keine Codezahl von 40.000 bis 99.999 passt zum bekannten Anfang.\n");
    EXPECT_TRUE(keine.ausgabe.isEmpty());
}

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

TEST_P(Abgelehnt, SaysWhyWritesNothing)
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
        Schlecht{"EmptyText", a({"analysieren"}), {}, "Es gibt nichts zu verarbeiten!\n", 1},
        Schlecht{"NoAlphabetCharacter", a({"analysieren"}), "nur klein, 12 34\r\n",
                 "Der Text enthält kein Zeichen des gewählten Alphabets, es gibt nichts zu "
                 "analysieren.\n",
                 1},
        Schlecht{"TooShort", a({"analysieren"}), "KURZER TEXT MIT WENIGE\r\n",
                 "Der Text ist zu kurz für eine Analyse: er hat 19 Zeichen des Alphabets, "
                 "nötig sind mindestens 20.\n",
                 1},
        Schlecht{"NoKeyWordToGive", a({"analysieren", "-s", "X"}), "ABC",
                 "Der Befehl analysieren sucht das Schlüsselwort selbst; er nimmt weder -s noch "
                 "-S noch -c.\n",
                 2},
        Schlecht{"CribWithoutShuffle", a({"analysieren", "--bekannt", "x.txt"}), "ABC",
                 "--gemischt und --bekannt gehören zusammen.\n", 2},
        Schlecht{"CribTooShort", a({"analysieren", "--gemischt", "--bekannt", BORKAN_KURZ}),
                 "NUR EIN KURZER TEXT, ABER ES REICHT\r\n",
                 "Der bekannte Anfang ist zu kurz: er hat 8 Zeichen des Alphabets, nötig sind "
                 "mindestens 12.\n",
                 1},
        Schlecht{"CribDoesNotFit", a({"analysieren", "--gemischt", "--bekannt", BORKAN_KURZ}),
                 "NUR-EIN KURZER TEXT, ABER ES REICHT\r\n",
                 "Der bekannte Anfang kann nicht der Anfang dieses Textes sein: Zeichen außerhalb "
                 "des Alphabets oder die Länge passen nicht.\n",
                 1},
        // Refused before a search of a minute, not after it.
        Schlecht{"TooShortForTheSearch", a({"analysieren", "--gemischt", "--bekannt", BORKAN_KURZ}),
                 "NUR EIN KURZER\r\n",
                 "Der Text ist zu kurz für eine Analyse: er hat 12 Zeichen des Alphabets, nötig "
                 "sind mindestens 20.\n",
                 1},
        Schlecht{"BadRange",
                 a({"analysieren", "--gemischt", "--bekannt", "x", "--codezahlen", "9-1"}), "ABC",
                 "--codezahlen braucht VON-BIS mit 0 <= VON <= BIS <= 999999999, nicht '9-1'\n", 2},
        Schlecht{"PlainTextOnlyForAnalysis", a({"verschluesseln", "-s", "B", "--klartext"}), "ABC",
                 "--klartext, --gemischt und --bekannt gibt es nur für analysieren.\n", 2}),
    [](const testing::TestParamInfo<Schlecht>& i) { return std::string(i.param.name); });

} // namespace
