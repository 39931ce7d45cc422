#include "core/Dateiformat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

using namespace borkan;
using namespace std::string_view_literals;
using testing::PrintToString;

TEST(Dateiformat, LesenMachtJedenUmbruchZuEinem)
{
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"", ""},
        {"A", "A"},
        {"A\r\nB", "A\nB"},
        {"A\rB", "A\nB"},
        {"A\nB", "A\nB"},
        {"A\n\rB", "A\n\nB"}, // LF CR is two breaks
        {"A\r\n", "A\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"A\r\n\r\nB", "A\n\nB"},
        {"A\0B\r\n"sv, "A"}, // NUL ends the text
        {"\0A"sv, ""},
        {"\t\x01\x1A\x7F\x80\xFF", "\t\x01\x1A\x7F\x80\xFF"},
    };
    for (const auto& [datei, text] : faelle)
        EXPECT_EQ(TextAusDateiinhalt(datei), text);
}

TEST(Dateiformat, SchreibenSetztCrLfAnJedenUmbruchUndNurDort)
{
    // clang-format off
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"", ""},
        {"A", "A"},
        {"A\nB", "A\r\nB"},
        {"A\n", "A\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\xE4\t\x80\n", "\xE4\t\x80\r\n"},
    };
    // clang-format on
    for (const auto& [text, datei] : faelle) {
        EXPECT_EQ(DateiinhaltAusText(text), datei);
        EXPECT_EQ(TextAusDateiinhalt(DateiinhaltAusText(text)), text);
    }
}

TEST(Dateiformat, JedesAndereByteHinUndZurueck)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    const std::string datei = bytes + "\r\n" + bytes + "\r\n";
    EXPECT_EQ(TextAusDateiinhalt(datei), bytes + '\n' + bytes + '\n');
    EXPECT_EQ(DateiinhaltAusText(TextAusDateiinhalt(datei)), datei);
}

namespace {

struct Stueckfall {
    const char* name;
    std::string_view datei;
    std::string_view text;
};

std::ostream& operator<<(std::ostream& os, const Stueckfall& f)
{
    return os << ::testing::PrintToString(std::string(f.datei));
}

class DateiinhaltInStuecken : public ::testing::TestWithParam<Stueckfall> {
protected:
    // Feeds the pieces between the cut positions, with an empty piece after each.
    static std::string lesen(std::string_view datei, const std::vector<std::size_t>& schnitte)
    {
        DateiinhaltLeser leser;
        std::string text;
        std::size_t anfang = 0;
        for (const std::size_t ende : schnitte) {
            leser.Lesen(datei.substr(anfang, ende - anfang), text);
            leser.Lesen({}, text);
            anfang = ende;
        }
        leser.Lesen(datei.substr(anfang), text);
        return text;
    }
};

} // namespace

TEST_P(DateiinhaltInStuecken, JedeTeilungLiestSichWieDieGanzeDatei)
{
    const auto& [name, datei, text] = GetParam();
    ASSERT_EQ(TextAusDateiinhalt(datei), text);
    const std::size_t n = datei.size();
    for (std::size_t i = 0; i <= n; ++i)
        for (std::size_t j = i; j <= n; ++j)
            EXPECT_EQ(lesen(datei, {i, j}), text) << "cut at " << i << " and " << j;
    std::vector<std::size_t> jedesByte;
    for (std::size_t i = 1; i < n; ++i)
        jedesByte.push_back(i);
    EXPECT_EQ(lesen(datei, jedesByte), text) << "one byte at a time";
}

TEST_P(DateiinhaltInStuecken, NachDemNulWirdNichtsGelesen)
{
    const auto& [name, datei, text] = GetParam();
    DateiinhaltLeser leser;
    std::string gelesen;
    leser.Lesen(datei, gelesen);
    EXPECT_EQ(leser.Beendet(), datei.find('\0') != std::string_view::npos);
    leser.Lesen("NACH\r\n", gelesen);
    EXPECT_EQ(gelesen, leser.Beendet() ? std::string(text) : std::string(text) + "NACH\n");
}

namespace {

// The pieces between the cut positions through one Umbruchwandler, with an empty piece
// after each.
// With uebernehmen, each piece that NurLfUebernehmen takes gets its CRs as its caller
// writes them, and each that CrLfUebernehmen takes goes as it is.
std::string gewandelt(std::string_view datei, const std::vector<std::size_t>& schnitte,
                      Befehlssatz stufe, bool uebernehmen = false)
{
    Umbruchwandler wandler(stufe);
    std::string bytes;
    const auto wandeln = [&](std::string_view stueck) {
        if (uebernehmen && wandler.NurLfUebernehmen(stueck)) {
            for (const char c : stueck)
                bytes += c == '\n' ? "\r\n" : std::string(1, c);
            return;
        }
        if (uebernehmen && wandler.CrLfUebernehmen(stueck)) {
            bytes += stueck;
            return;
        }
        std::string ziel(Umbruchwandler::Platz(stueck.size()), '?');
        ziel.resize(wandler.Wandeln(stueck, ziel.data()));
        bytes += ziel;
    };
    std::size_t anfang = 0;
    for (const std::size_t ende : schnitte) {
        wandeln(datei.substr(anfang, ende - anfang));
        wandeln({});
        anfang = ende;
    }
    wandeln(datei.substr(anfang));
    EXPECT_EQ(wandler.Beendet(), datei.find('\0') != std::string_view::npos);
    const std::string text = TextAusDateiinhalt(datei);
    EXPECT_EQ(wandler.EndetMitUmbruch(), !text.empty() && text.back() == '\n');
    return bytes;
}

std::string wieLesenUndSpeichern(std::string_view datei)
{
    return DateiinhaltAusText(TextAusDateiinhalt(datei));
}

} // namespace

// The one pass from file bytes to file bytes gives what reading and saving give, at every
// level and for every split.
TEST_P(DateiinhaltInStuecken, ZurueckschreibenInEinemDurchgangWieLesenUndSpeichern)
{
    const std::string_view datei = GetParam().datei;
    const std::string erwartet = DateiinhaltAusText(GetParam().text);
    for (const Befehlssatz stufe : VorhandeneBefehlssaetze()) {
        for (std::size_t i = 0; i <= datei.size(); ++i)
            for (std::size_t j = i; j <= datei.size(); ++j)
                ASSERT_EQ(gewandelt(datei, {i, j}, stufe), erwartet)
                    << BefehlssatzName(stufe) << ", cut at " << i << " and " << j;
    }
}

// Each kind of line break, alone and two close together, at every place of the widest vector
// block and the block after it; the piece cut at every place around it and at every place of
// a block. The vectors take 64 bytes at a time while 128 are left.
TEST(Umbruchwandler, JedeArtUmbruchAnJederStelleEinesBlocks)
{
    const std::string_view arten[] = {"\n", "\r\n", "\r", "\n\r", "\r\r\n\n", "\n\n\n"};
    for (const Befehlssatz stufe : VorhandeneBefehlssaetze()) {
        for (const std::string_view art : arten) {
            const std::string name =
                BefehlssatzName(stufe).data() + (", " + PrintToString(std::string(art)));
            for (std::size_t stelle = 0; stelle < 200; ++stelle) {
                const std::string datei = std::string(stelle, 'a') + std::string(art)
                                          + std::string(stelle % 7, 'b') + std::string(art)
                                          + std::string(300 - stelle, 'c');
                const std::string erwartet = wieLesenUndSpeichern(datei);
                ASSERT_EQ(gewandelt(datei, {}, stufe), erwartet) << name << " at " << stelle;
                for (std::size_t schnitt = stelle > 2 ? stelle - 2 : 0; schnitt < stelle + 4;
                     ++schnitt)
                    for (const bool nurLf : {false, true})
                        ASSERT_EQ(gewandelt(datei, {schnitt}, stufe, nurLf), erwartet)
                            << name << " at " << stelle << ", cut at " << schnitt
                            << (nurLf ? ", pieces taken" : "");
                ASSERT_EQ(gewandelt(datei, {stelle % 65, stelle % 65 + 130}, stufe), erwartet)
                    << name << " at " << stelle << ", cut at " << stelle % 65;
            }
        }
    }
}

// A piece of LF lines is taken whole, unless a CR or a NUL is at any place of a vector
// block or in the bytes after the last one, or its first LF belongs to the last piece's CR;
// a piece of CR LF lines unless a lone CR or LF or a NUL is anywhere.
TEST(Umbruchwandler, StueckeOhneWandlungNurWennNichtsZuWandelnIst)
{
    for (const Befehlssatz stufe : VorhandeneBefehlssaetze()) {
        const std::string name(BefehlssatzName(stufe));
        for (std::size_t laenge = 1; laenge < 140; ++laenge) {
            std::string stueck(laenge, 'a');
            for (std::size_t i = 0; i < laenge; i += 5)
                stueck[i] = '\n';
            Umbruchwandler wandler(stufe);
            ASSERT_TRUE(wandler.NurLfUebernehmen(stueck)) << name << ", " << laenge;
            EXPECT_EQ(wandler.EndetMitUmbruch(), stueck.back() == '\n');
            for (std::size_t stelle = 0; stelle < laenge; ++stelle)
                for (const char c : {'\r', '\0'}) {
                    std::string mit = stueck;
                    mit[stelle] = c;
                    ASSERT_FALSE(Umbruchwandler(stufe).NurLfUebernehmen(mit))
                        << name << ", " << laenge << ", " << int(c) << " at " << stelle;
                }
        }
        for (std::size_t laenge = 2; laenge < 140; ++laenge) {
            std::string stueck(laenge, 'a');
            for (std::size_t i = 1; i + 1 < laenge; i += 5)
                stueck.replace(i, 2, "\r\n");
            Umbruchwandler wandler(stufe);
            ASSERT_TRUE(wandler.CrLfUebernehmen(stueck)) << name << ", " << laenge;
            EXPECT_EQ(wandler.EndetMitUmbruch(), stueck.back() == '\n');
            for (std::size_t stelle = 0; stelle < laenge; ++stelle)
                for (const char c : {'\r', '\n', '\0'}) {
                    std::string mit = stueck;
                    mit[stelle] = c;
                    if (mit.find('\0') == std::string::npos && wieLesenUndSpeichern(mit) == mit)
                        continue; // still whole CR LF pairs
                    ASSERT_FALSE(Umbruchwandler(stufe).CrLfUebernehmen(mit))
                        << name << ", " << laenge << ", " << int(c) << " at " << stelle;
                }
        }
        Umbruchwandler wandler(stufe);
        char ziel[Umbruchwandler::Platz(2)];
        wandler.Wandeln("a\r", ziel);
        EXPECT_FALSE(wandler.NurLfUebernehmen("\nb")) << name;
        EXPECT_TRUE(wandler.NurLfUebernehmen("b\n")) << name;
        wandler.Wandeln("\0"sv, ziel);
        EXPECT_FALSE(wandler.NurLfUebernehmen("b\n")) << name << ", after a NUL";
    }
}

// Lines of every length mod 64 ended by LF, CR LF, a lone CR and all of them mixed, with and
// without a NUL late in the text, in pieces of every size up to two blocks and beyond.
TEST(Umbruchwandler, ZeilenJederLaengeInStueckenJederGroesse)
{
    std::mt19937 zufall(32);
    const char* const enden[] = {"\n", "\r\n", "\r"};
    for (const std::size_t art : {0, 1, 2, 3}) {
        for (const bool nul : {false, true}) {
            std::string datei;
            for (int i = 0; i < 300; ++i) {
                datei.append(static_cast<std::size_t>(i % 67), i % 2 ? 'x' : '\xE4');
                datei += enden[art < 3 ? art : zufall() % 3];
            }
            if (nul)
                datei.insert(datei.size() - 500, 1, '\0');
            const std::string erwartet = wieLesenUndSpeichern(datei);
            for (const Befehlssatz stufe : VorhandeneBefehlssaetze()) {
                for (std::size_t stueck = 1; stueck < 400; stueck += stueck < 140 ? 1 : 37) {
                    std::vector<std::size_t> schnitte;
                    for (std::size_t ab = stueck; ab < datei.size(); ab += stueck)
                        schnitte.push_back(ab);
                    for (const bool nurLf : {false, true})
                        ASSERT_EQ(gewandelt(datei, schnitte, stufe, nurLf), erwartet)
                            << BefehlssatzName(stufe) << ", kind " << art << (nul ? ", NUL" : "")
                            << ", pieces of " << stueck << (nurLf ? ", pieces taken" : "");
                }
            }
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dateiformat, DateiinhaltInStuecken, ::testing::Values(
    Stueckfall{"Leer", "", ""},
    Stueckfall{"OhneUmbruch", "AB", "AB"},
    Stueckfall{"CrLf", "A\r\nB", "A\nB"},
    Stueckfall{"NurCr", "A\rB", "A\nB"},
    Stueckfall{"NurLf", "A\nB", "A\nB"},
    Stueckfall{"LfCr", "A\n\rB", "A\n\nB"},
    Stueckfall{"CrCrLfLfCr", "\r\r\n\n\r", "\n\n\n\n"},
    Stueckfall{"LeerzeileUndCrAmEnde", "A\r\n\r\nB\r", "A\n\nB\n"},
    Stueckfall{"NurUmbrueche", "\r\n\r\n", "\n\n"},
    Stueckfall{"CrVorNul", "AB\r\0\nC"sv, "AB\n"},  // the LF after the NUL is not the CR's
    Stueckfall{"NulInDerZeile", "A\0B\r\n"sv, "A"},
    Stueckfall{"NulAmAnfang", "\0A\r"sv, ""},
    Stueckfall{"AndereBytes", "\xE4\t\x80\r\n\xFF", "\xE4\t\x80\n\xFF"},
    // Longer than a vector, breaks of every kind past its end.
    Stueckfall{"LangMitCrLf", "Zeile eins\r\nZeile zwei\r\nZeile drei\r\n",
               "Zeile eins\nZeile zwei\nZeile drei\n"},
    Stueckfall{"LangGemischt", "Zeile eins\r\nZeile zwei, l\xE4nger\nZeile drei\r",
               "Zeile eins\nZeile zwei, l\xE4nger\nZeile drei\n"},
    Stueckfall{"LangOhneUmbruchAmEnde", "Zeile eins\r\nZeile zwei\rZeile drei",
               "Zeile eins\nZeile zwei\nZeile drei"},
    Stueckfall{"LangMitNul", "Zeile eins\r\nZeile zwei\r\n\0Zeile drei"sv,
               "Zeile eins\nZeile zwei\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on
