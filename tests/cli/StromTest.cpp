// The --utf8 stream against Start over the whole text at once, decoded by QStringDecoder:
// any split of the bytes into pieces must give the same file bytes.
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "core/Befehlssatz.h"
#include "core/Dateiformat.h"
#include "core/Windows1252.h"
#include "core/Zahlenfolge.h"
#include "dateien/Zeichensatz.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

using namespace borkan;
using namespace std::string_literals;

namespace {

constexpr std::string_view Wort = "Geheim 42";

Verschiebelauf lauf()
{
    const auto laenge = static_cast<int32_t>(ErweitertAlphabet.size());
    return Verschiebelauf(ErweitertAlphabet, laenge,
                          ZahlenfolgeBilden(Wort, ErweitertAlphabet, laenge), Verschluesseln);
}

// As the window does it: the whole text decoded in one call, Start, then saved as UTF-8.
std::string wieStart(const std::string& datei)
{
    const std::string text = TextAusDateiinhalt(datei);
    QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom
                                                     | QStringDecoder::Flag::Stateless);
    const QString unicode = dekoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    std::string bytes = zeichensatz::kodierenMitNul(unicode);
    Verschiebelauf l = lauf();
    l.Verschieben(bytes.data(), bytes.data() + bytes.size());
    const QByteArray utf8 = zeichensatz::dekodierenMitFremden(bytes, unicode).toUtf8();
    std::string ergebnis =
        DateiinhaltAusText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (text.empty() || text.back() != '\n')
        ergebnis += "\r\n";
    return ergebnis;
}

// As borkan-cli streams: the file's bytes in pieces of `stueck`.
std::string gestroemt(const std::string& datei, std::size_t stueck, bool utf8, Befehlssatz stufe)
{
    cli::Verschiebestrom strom(lauf(), utf8, stufe);
    std::string ausgabe;
    for (std::size_t ab = 0; ab < datei.size(); ab += stueck)
        ausgabe += strom.verschieben(std::string_view(datei).substr(ab, stueck));
    ausgabe += strom.abschliessen();
    return ausgabe;
}

std::string alleZeichenDerCodeSeite()
{
    std::u16string text;
    for (int b = 1; b < 256; ++b)
        text += cp1252::toUnicode(static_cast<unsigned char>(b));
    return QString::fromUtf16(text.data(), qsizetype(text.size())).toUtf8().toStdString();
}

std::string wiederholt(std::string_view teil, std::size_t mal)
{
    std::string s;
    for (std::size_t i = 0; i < mal; ++i)
        s += teil;
    return s;
}

// Fragments of valid and broken UTF-8, drawn at random.
std::string gemisch(unsigned startwert)
{
    // clang-format off
    const char* const teile[] = {
        "A", "z", " ", "\n", "\r\n", "9", "\xC3\xA4", "\xC3\x9F", "\xC2\xA7", "\xE2\x82\xAC",
        "\xC5\x92", "\xE2\x84\xA2", "\xC2\x81", "\xC2\x80", "\xC4\x80", "\xD0\x96",
        "\xE2\x86\x92", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF",
        "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xED\xBF\xBF",
        "\xF4\x90\x80\x80", "\xF5", "\xFF", "\xE2\x82", "\xF0\x9F\x98", "\xC3", "\xE4"};
    // clang-format on
    std::mt19937 zufall(startwert);
    std::uniform_int_distribution<std::size_t> wahl(0, std::size(teile) - 1);
    std::string s;
    for (int i = 0; i < 3000; ++i)
        s += teile[wahl(zufall)];
    return s;
}

// German lines of every length mod 64, ended by CR LF and now and then by a lone CR or
// LF, and with `nul`, a NUL late in the text: each at every place of a vector block.
std::string zeilenAllerArt(bool nul)
{
    std::string s;
    for (int i = 0; i < 600; ++i) {
        s += "Stra\xC3\x9F"
             "e 5\xE2\x82\xAC f\xC3\xBCr \xC3\x84pfel";
        s.append(static_cast<std::size_t>(i % 67), i % 2 ? 'x' : 'z');
        s += i % 11 == 3 ? "\r" : i % 13 == 5 ? "\n" : "\r\n";
    }
    if (nul)
        s.insert(s.size() - 3000, 1, '\0');
    return s;
}

struct Fall {
    const char* name;
    std::string datei;
    friend void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
};

class Utf8Strom : public ::testing::TestWithParam<Fall> {};

TEST_P(Utf8Strom, JedeTeilungGibtWasStartGibt)
{
    const std::string& datei = GetParam().datei;
    const std::string erwartet = wieStart(datei);
    // Every piece size up to the widest vector block, so that a piece ends at every place
    // of one, and beyond.
    // Pieces of more than one cache part (8 KiB), and borkan-cli's own size.
    std::vector<std::size_t> groessen{4099, 8191, 8193, 20000, 65536, datei.size() + 1};
    for (std::size_t stueck = 1; stueck <= 64; ++stueck)
        groessen.push_back(stueck);
    for (const Befehlssatz stufe : VorhandeneBefehlssaetze())
        for (const std::size_t stueck : groessen)
            ASSERT_EQ(gestroemt(datei, stueck, true, stufe), erwartet)
                << BefehlssatzName(stufe) << ", pieces of " << stueck;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faelle, Utf8Strom,
    ::testing::Values(
        Fall{"Ascii", "Treffpunkt 12:30 UHR\nam Tor"},
        Fall{"JedesZeichenDerCodeseite", alleZeichenDerCodeSeite()},
        // U+0080 and U+0100 lie just outside the code page's characters, Ж and → have
        // none, the BOM and U+FFFF are text too, U+10FFFF is the last code point.
        Fall{"ZeichenOhneCodeseite",
             "A\xC2\x80" "A\xC4\x80" "A\xD0\x96" "A\xE2\x86\x92" "A\xF0\x9F\x98\x80"
             "A\xEF\xBB\xBF" "A\xEF\xBF\xBF" "A\xF4\x8F\xBF\xBF" "A"},
        Fall{"DieFuenfUndefiniertenBytesAlsC1", "A\xC2\x81" "A\xC2\x8D" "A\xC2\x8F"
                                                 "A\xC2\x90" "A\xC2\x9D" "A"},
        // Overlong forms, surrogates, past U+10FFFF, stray and cut-off sequences.
        Fall{"KaputteFolgen", "A\x80" "B\xC0\x80" "C\xE0\x80\x80" "D\xED\xA0\x80" "E"
                                "\xF4\x90\x80\x80" "F\xF5" "G\xFF" "H\xE2\x82" "I\xC3\xC3\xA4"
                                "J\xE2\x82\n" "K\xC3"},
        // A text in Windows-1252 read as UTF-8: broken at every umlaut, for long stretches.
        Fall{"Windows1252AlsUtf8Gelesen", wiederholt("Gr\xFC\xDF" "e an \xC4nne, ", 2000)},
        Fall{"LangeStreckeOhneAscii",
             wiederholt("\xE4", 9000) + "A\xC3\xA4" + wiederholt("\xE4\xC3\xA4", 3000) + "Z"},
        // German text as a terminal has it, long enough for the widest vectors.
        Fall{"DeutscherText",
             wiederholt("Der Schl\xC3\xBCssel liegt unter der Matte, "
                        "Stra\xC3\x9F" "e (\xC2\xA7 7) kostet 5\xE2\x82\xAC.\r\n"
                        "\xC3\x84pfel und \xC3\x96l f\xC3\xBCr \xC3\x9C" "berall!\r\n", 60)},
        // Many cache parts, a sequence cut at many of their ends.
        Fall{"LangerDeutscherText",
             wiederholt("Der Schl\xC3\xBCssel liegt unter der Matte, "
                        "Stra\xC3\x9F" "e (\xC2\xA7 7) kostet 5\xE2\x82\xAC.\r\n"
                        "\xC3\x84pfel \xF0\x9F\x98\x80 \xC3\x96l\r\n", 700)},
        // LF lines, as Linux has them, in parts that skip the conversion: a broken or cut
        // sequence before an LF, and text the code page lacks.
        Fall{"LfZeilenMitKaputtenFolgen",
             wiederholt("Der Schl\xC3\xBCssel liegt unter der Matte, 5\xE2\x82\xAC.\n"
                        "\xC3\x84pfel \xFF \xD0\x96 \xE2\x82\n\n", 700)},
        // Lone line breaks amid long runs that the vectors take whole.
        Fall{"EinzelneUmbruecheInLangemText", zeilenAllerArt(false)},
        Fall{"NulSpaetInLangemText", zeilenAllerArt(true)},
        // The reader drops what follows a NUL, also the end of a sequence cut by a piece.
        Fall{"NulZwischenDenBytesEinerFolge", "A\xC3\0\xA4" "B\xE2\x82\0\xAC" "C"s},
        Fall{"Zufallsgemisch1", gemisch(1)}, Fall{"Zufallsgemisch2", gemisch(2)},
        Fall{"Zufallsgemisch3", gemisch(3)}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
// clang-format on

} // namespace

namespace {

std::string windows1252WieStart(const std::string& datei)
{
    std::string text = TextAusDateiinhalt(datei);
    Verschiebelauf l = lauf();
    l.Verschieben(text.data(), text.data() + text.size());
    std::string ergebnis = DateiinhaltAusText(text);
    if (text.empty() || text.back() != '\n')
        ergebnis += "\r\n";
    return ergebnis;
}

} // namespace

// Lines ended mostly by CR LF, as the program writes them, mostly by LF, as Linux has them,
// or mostly by a lone CR, each with the odd other break and NUL: every piece size up to two
// vector blocks and beyond, at every level.
TEST(Windows1252Strom, JedeTeilungGibtWasStartGibt)
{
    std::mt19937 zufall(22);
    for (const char* haupt : {"\r\n", "\n", "\r"}) {
        const char* const teile[] = {"Der Schl\xFC"
                                     "ssel, 5\x80!",
                                     haupt,
                                     haupt,
                                     haupt,
                                     "ABC",
                                     "\r",
                                     "\n",
                                     "\r\n",
                                     "\t~",
                                     "\xFF"};
        for (const std::size_t laenge : {100, 9000, 20000}) {
            for (const bool mitNul : {false, true}) {
                std::uniform_int_distribution<std::size_t> wahl(0, std::size(teile) - 1);
                std::string datei;
                while (datei.size() < laenge)
                    datei += teile[wahl(zufall)];
                if (mitNul)
                    datei.insert(datei.size() * 3 / 4, 1, '\0');
                const std::string erwartet = windows1252WieStart(datei);
                std::vector<std::size_t> groessen{4096, 8193, 65536};
                for (std::size_t stueck = 1; stueck <= 140; ++stueck)
                    groessen.push_back(stueck);
                for (const Befehlssatz stufe : VorhandeneBefehlssaetze())
                    for (const std::size_t stueck : groessen)
                        ASSERT_EQ(gestroemt(datei, stueck, false, stufe), erwartet)
                            << BefehlssatzName(stufe) << ", " << laenge
                            << (mitNul ? " with a NUL" : "") << ", pieces of " << stueck;
            }
        }
    }
}
