// Loading only what is a file, refusing what a file cannot give back, key words by the
// characters the user sees.
#include "core/Alphabete.h"
#include "core/Windows1252.h"
#include "core/Zahlenfolge.h"
#include "dateien/Dateifehler.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"
#include "tests/hilfen/Dateien.h"
#include "tests/hilfen/Kindprozess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using hilfen::systempfad;
using namespace std::chrono_literals;

// The first block device the system offers, if any.
QString blockgeraet()
{
    for (const QString& n : QDir(QStringLiteral("/dev")).entryList(QDir::System)) {
        struct stat st {};
        const QString p = QStringLiteral("/dev/") + n;
        if (::stat(systempfad(p).constData(), &st) == 0 && S_ISBLK(st.st_mode))
            return p;
    }
    return {};
}

class NichtRegulaer : public testing::Test {
protected:
    QTemporaryDir ordner;
    QString pfad(const char* n) const { return ordner.filePath(QString::fromUtf8(n)); }
};

// Each would block or read without end if it were opened and read like a file; a hang
// fails at the deadline instead of stopping the suite.
TEST_F(NichtRegulaer, WirdNichtGeladen)
{
    ASSERT_EQ(::mkfifo(systempfad(pfad("rohr")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(systempfad(pfad("rohrMitSchreiber")).constData(), 0600), 0);
    // Holds the pipe open for writing and sends nothing: a read would wait for ever.
    const int schreiber =
        ::open(systempfad(pfad("rohrMitSchreiber")).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(schreiber, 0);
    ASSERT_TRUE(QFile::link(pfad("rohr"), pfad("zumRohr")));
    const int sockel = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray sockelname = systempfad(pfad("sockel"));
    ASSERT_LT(sockelname.size(), qsizetype(sizeof adresse.sun_path));
    std::memcpy(adresse.sun_path, sockelname.constData(), sockelname.size());
    ASSERT_EQ(::bind(sockel, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(::listen(sockel, 1), 0);
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ordner")));

    // clang-format off
    QStringList faelle = {pfad("rohr"),        pfad("rohrMitSchreiber"), pfad("zumRohr"),
                          pfad("sockel"),      pfad("ordner"),           pfad("fehlt.txt"),
                          QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"),
                          QStringLiteral("/dev/null")};
    // clang-format on
    if (const QString b = blockgeraet(); !b.isEmpty())
        faelle << b;
    else
        std::cout << "no block device to try\n";
    for (const QString& fall : faelle) {
        SCOPED_TRACE(fall.toStdString());
        const auto start = std::chrono::steady_clock::now();
        const auto bericht = kindprozess::ausfuehren(
            [&] { (void)textdatei::textAusInhalt(textdatei::lesen(fall)); }, 5s);
        if (!bericht) {
            ADD_FAILURE() << "still loading after 5 s";
            continue;
        }
        EXPECT_EQ(*bericht, dateifehler::NichtGeoeffnet(fall).what());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    }
    ::close(schreiber);
    ::close(sockel);
}

TEST_F(NichtRegulaer, VerknuepfteDateiWirdGeladen)
{
    ASSERT_TRUE(hilfen::anlegen(pfad("echt.txt"), "EINS\r\nZWEI"));
    ASSERT_TRUE(QFile::link(pfad("echt.txt"), pfad("link.txt")));
    EXPECT_EQ(textdatei::textAusInhalt(textdatei::lesen(pfad("link.txt"))),
              QStringLiteral("EINS\nZWEI"));
}

struct Unspeicherbar {
    const char* name;
    QString text;
    std::string meldung;
};

void PrintTo(const Unspeicherbar& fall, std::ostream* aus)
{
    *aus << fall.name;
}

class NichtSpeicherbar : public testing::TestWithParam<Unspeicherbar> {};

// Loading would end the text at a NUL: refused like a character the code page lacks,
// and the first of either is named.
TEST_P(NichtSpeicherbar, NenntDieZeile)
{
    try {
        (void)textdatei::inhaltAusText(GetParam().text);
        ADD_FAILURE() << "stored";
    } catch (const dateifehler::Fremdzeichen& e) {
        EXPECT_EQ(e.what(), GetParam().meldung);
    }
}

const std::string NulInZeile2 = "Der Text enthält in Zeile 2 das Nullzeichen (U+0000), an dem das "
                                "Laden der Datei den Text abschneiden würde; nichts wurde "
                                "gespeichert";
const std::string OmegaInZeile1 = "Der Text enthält in Zeile 1 das Zeichen „Ω“ (U+03A9), das eine "
                                  "Windows-1252-Datei nicht aufnehmen kann; nichts wurde "
                                  "gespeichert";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faelle, NichtSpeicherbar,
    testing::Values(
        Unspeicherbar{"Nul", QStringLiteral("AB\nC") + QChar(0) + QStringLiteral("D\n"),
                      NulInZeile2},
        Unspeicherbar{"NulAmEnde", QStringLiteral("AB\n") + QChar(0), NulInZeile2},
        Unspeicherbar{"FremdesVorNul",
                      QStringLiteral("Ω\n") + QChar(0), OmegaInZeile1},
        Unspeicherbar{"NulVorFremdem",
                      QStringLiteral("\n") + QChar(0) + QStringLiteral("Ω"), NulInZeile2}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct Schluessel {
    const char* name;
    QString wort;
    std::string zeile;
};

void PrintTo(const Schluessel& fall, std::ostream* aus)
{
    *aus << fall.name;
}

class Zahlenfolge : public testing::TestWithParam<Schluessel> {};

// Each character the user sees is one field, also one that takes two UTF-16 units.
TEST_P(Zahlenfolge, EinFeldJeZeichen)
{
    const std::string wort = zeichensatz::schluesselwortBytes(GetParam().wort);
    const auto folge = borkan::ZahlenfolgeBilden(wort, borkan::StandardAlphabet,
                                                 int32_t(borkan::StandardAlphabet.size()));
    EXPECT_EQ(borkan::ZahlenfolgeZeile(folge, int32_t(wort.size())), GetParam().zeile);
}

// Every unit of the basic plane outside the surrogates, one at a time and all in one word:
// its byte in the code page, NUL where the code page has none.
TEST(Schluesselwort, JedeEinheitWirdIhrByte)
{
    QString alle;
    std::string erwartet;
    for (char32_t u = 1; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const auto einheit = static_cast<char16_t>(u);
        const std::string byte(1, static_cast<char>(cp1252::fromUnicode(einheit).value_or(0)));
        ASSERT_EQ(zeichensatz::schluesselwortBytes(QString(QChar(einheit))), byte)
            << std::hex << static_cast<unsigned>(u);
        alle += QChar(einheit);
        erwartet += byte;
    }
    EXPECT_EQ(zeichensatz::schluesselwortBytes(alle), erwartet);
}

// borkan-cli takes a key word file's bytes as they come from reading, without decoding
// them: for every byte value and the line breaks, NUL and the undefined bytes among them,
// the key word the area's text would give.
TEST(Schluesselwort, DateiBytesWieDerBereichstext)
{
    std::string alle;
    for (int b = 1; b < 256; ++b)
        alle += static_cast<char>(b);
    const std::string faelle[] = {
        alle,
        "GEHEIM\r\nNIS\rWORT\nENDE\r",
        "\x81\x8D\x8F\x90\x9D\x80\xA0\xFF",
        std::string("VOR\0NACH", 8),
        "\r\n\r\n",
        "",
    };
    for (const std::string& inhalt : faelle) {
        const QByteArray datei(inhalt.data(), static_cast<qsizetype>(inhalt.size()));
        EXPECT_EQ(textdatei::bytesAusInhalt(datei),
                  zeichensatz::schluesselwortBytes(textdatei::textAusInhalt(datei)))
            << testing::PrintToString(inhalt);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zahlenfolge,
    testing::Values(Schluessel{"Emoji", QStringLiteral("AAB😀CD"), " 1 2 3 0 4 5"},
                    Schluessel{"ZweiEmojis", QStringLiteral("😀😀B"), " 0 0 1"},
                    Schluessel{"FremdesDerGrundebene", QStringLiteral("AΩ"), " 1 0"},
                    Schluessel{"UmlautUndEuro", QStringLiteral("Ä€A"), " 0 0 1"},
                    // A lone half of a pair is still one unit the user sees.
                    Schluessel{"EinzelneHaelfte", QStringLiteral("B") + QChar(0xD83D)
                                                      + QStringLiteral("A"),
                               " 2 0 1"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
