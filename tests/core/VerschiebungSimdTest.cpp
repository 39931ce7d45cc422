#include "core/Alphabete.h"
#include "core/Befehlssatz.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/VerschiebungSimd.h"
#include "core/Zufallsgenerator.h"

#include "RandomText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

using namespace borkan;

namespace {

Alphabet jedes(int schritt, int von, int bis)
{
    Alphabet a;
    for (int b = von; b < bis; b += schritt)
        a += static_cast<char>(b);
    return a;
}

struct AlphabetFall {
    const char* name;
    Alphabet alphabet;
};

const std::vector<AlphabetFall>& alphabete()
{
    static const std::vector<AlphabetFall> a{
        {"standard", Alphabet(StandardAlphabet)},
        {"erweitert", Alphabet(ErweitertAlphabet)},
        {"standard gemischt", shuffled(StandardAlphabet, 815)},
        {"erweitert gemischt", shuffled(ErweitertAlphabet, 4711)},
        // Beyond the program's own: a short run and single bytes, every third byte
        // value, the upper half (the largest the vector tables hold) and more than that.
        {"lauf und einzelne", "jihgfedcba\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x7F\xFF"},
        // One single byte: most slots are free, and the run's first byte (not the first
        // in the alphabet) lands in one of them.
        {"lauf rueckwaerts und eines", "JIHGFEDCBA\x80"},
        // Sixteen single bytes, eight to a high nibble with the same low nibbles: one
        // nibble's bytes must move to the slots the other leaves free.
        {"sechzehn einzelne", "ABCDEFGHIJ" + jedes(2, 0x80, 0xA0)},
        {"verstreut", jedes(3, 1, 256)},
        {"obere haelfte", jedes(1, 128, 256)},
        {"fast alle", jedes(1, 1, 200)},
        // Runs in order, as the extended alphabet has them, split inside high nibbles and
        // inside eights of positions; two bytes of one nibble that fit no piece.
        {"drei laeufe", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
        {"zwei einzelne", "ABCDEFGH\xD1\xD4\xD8\xDB"},
    };
    return a;
}

Zahlenfolge zufallsfolge(std::mt19937& zufall, std::size_t n)
{
    Zahlenfolge folge(n + 1, 0);
    std::uniform_int_distribution<int32_t> eintrag(0, static_cast<int32_t>(n));
    for (std::size_t k = 1; k <= n; ++k)
        folge[k] = eintrag(zufall);
    return folge;
}

// `laenge` bytes of which about `anteil` percent are alphabet characters; the others are
// drawn from every byte value outside the alphabet.
std::string zufallstext(std::mt19937& zufall, std::string_view alphabet, int anteil,
                        std::size_t laenge)
{
    std::string fremd;
    for (int b = 0; b < 256; ++b)
        if (alphabet.find(static_cast<char>(b)) == std::string_view::npos)
            fremd += static_cast<char>(b);
    std::uniform_int_distribution<int> prozent(0, 99);
    std::uniform_int_distribution<std::size_t> drin(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> draussen(0, fremd.size() - 1);
    std::string text(laenge, '\0');
    for (char& c : text)
        c = prozent(zufall) < anteil ? alphabet[drin(zufall)] : fremd[draussen(zufall)];
    return text;
}

// The run over the text in pieces of 1, 2, ... 64 bytes and again from 1, so that a piece
// ends at every place of a vector block, and on as one call for the rest.
std::string inStuecken(Verschiebelauf lauf, std::string text, Befehlssatz stufe)
{
    std::size_t ab = 0;
    for (std::size_t stueck = 1; ab < text.size(); stueck = stueck % 64 + 1) {
        const std::size_t n = std::min(stueck, text.size() - ab);
        lauf.Verschieben(text.data() + ab, text.data() + ab + n, stufe);
        ab += n;
    }
    return text;
}

std::string amStueck(Verschiebelauf lauf, std::string text, Befehlssatz stufe)
{
    lauf.Verschieben(text.data(), text.data() + text.size(), stufe);
    return text;
}

// Where two results first differ, npos when they are the same: a short message for
// texts of megabytes.
std::size_t ersteAbweichung(const std::string& a, const std::string& b)
{
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return x == a.end() && y == b.end() ? std::string::npos
                                        : static_cast<std::size_t>(x - a.begin());
}

class Befehlssaetze : public testing::TestWithParam<Befehlssatz> {
protected:
    void SetUp() override
    {
        if (GetParam() > VorhandenerBefehlssatz())
            GTEST_SKIP() << "this processor lacks " << BefehlssatzName(GetParam());
    }
};

// Every level against the scalar run: whole texts and texts in pieces, both directions,
// rows of many lengths and texts from no alphabet characters to nothing else.
TEST_P(Befehlssaetze, GibtDieBytesDesSkalarenLaufs)
{
    std::mt19937 zufall(22);
    for (const auto& a : alphabete()) {
        const auto L = static_cast<int32_t>(a.alphabet.size());
        for (const std::size_t n :
             {1, 2, 3, 7, 16, 26, 31, 63, 64, 65, 100, 104, 127, 128, 129, 255, 1000, 4711}) {
            const Zahlenfolge folge = zufallsfolge(zufall, n);
            for (const int anteil : {0, 5, 50, 100}) {
                const std::string text = zufallstext(zufall, a.alphabet, anteil,
                                                     std::max<std::size_t>(3000, 2 * n + 200));
                for (const int32_t richtung : {Verschluesseln, Entschluesseln}) {
                    const Verschiebelauf lauf(a.alphabet, L, folge, richtung);
                    const std::string erwartet = amStueck(lauf, text, Befehlssatz::Skalar);
                    ASSERT_EQ(ersteAbweichung(amStueck(lauf, text, GetParam()), erwartet),
                              std::string::npos)
                        << a.name << ", n " << n << ", " << anteil << " %, " << richtung;
                    ASSERT_EQ(ersteAbweichung(inStuecken(lauf, text, GetParam()), erwartet),
                              std::string::npos)
                        << a.name << ", n " << n << ", " << anteil << " %, " << richtung
                        << " in pieces";
                    ASSERT_EQ(
                        ersteAbweichung(inStuecken(lauf, text, Befehlssatz::Skalar), erwartet),
                        std::string::npos)
                        << a.name << ", n " << n << ", " << anteil << " %, " << richtung
                        << " scalar in pieces";
                }
            }
        }
    }
}

// A row as long as the longest key word, used through and begun again.
TEST_P(Befehlssaetze, LaengsteFolgeLaeuftUmWieImSkalarenLauf)
{
    constexpr std::size_t n = 10'000'000;
    std::mt19937 zufall(4711);
    const Zahlenfolge folge = zufallsfolge(zufall, n);
    for (const auto& a : alphabete()) {
        const std::string text = zufallstext(zufall, a.alphabet, 100, n + 5000);
        const Verschiebelauf lauf(a.alphabet, static_cast<int32_t>(a.alphabet.size()), folge,
                                  Entschluesseln);
        const std::string erwartet = amStueck(lauf, text, Befehlssatz::Skalar);
        ASSERT_EQ(ersteAbweichung(amStueck(lauf, text, GetParam()), erwartet), std::string::npos)
            << a.name;
        ASSERT_EQ(ersteAbweichung(inStuecken(lauf, text, GetParam()), erwartet), std::string::npos)
            << a.name << " in pieces";
    }
}

// Every byte value, in every place of a block: all 256 of them, rotated.
TEST_P(Befehlssaetze, JederBytewertAnJederStelle)
{
    std::string alle(256, '\0');
    for (int b = 0; b < 256; ++b)
        alle[static_cast<std::size_t>(b)] = static_cast<char>(b);
    std::string text;
    for (int r = 0; r < 64; ++r)
        text +=
            alle.substr(static_cast<std::size_t>(r)) + alle.substr(0, static_cast<std::size_t>(r));
    std::mt19937 zufall(7);
    for (const auto& a : alphabete()) {
        const Zahlenfolge folge = zufallsfolge(zufall, 37);
        for (const int32_t richtung : {Verschluesseln, Entschluesseln}) {
            const Verschiebelauf lauf(a.alphabet, static_cast<int32_t>(a.alphabet.size()), folge,
                                      richtung);
            EXPECT_EQ(ersteAbweichung(amStueck(lauf, text, GetParam()),
                                      amStueck(lauf, text, Befehlssatz::Skalar)),
                      std::string::npos)
                << a.name << ", " << richtung;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stufen, Befehlssaetze,
                         testing::Values(Befehlssatz::Ssse3, Befehlssatz::Avx2,
                                         Befehlssatz::Avx512),
                         [](const auto& info) { return std::string(BefehlssatzName(info.param)); });

simd::Tabellen tabellen(const Alphabet& alphabet)
{
    std::array<uint16_t, 256> position{};
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        position[static_cast<unsigned char>(alphabet[i])] = static_cast<uint16_t>(i + 1);
    simd::Tabellen t;
    t.bilden(position, alphabet);
    return t;
}

// Which alphabets the 16- and 32-byte levels take on rather than leaving to the scalar run:
// a run and up to 16 other bytes, each of which needs a slot of its own in one table.
TEST(VektorTabellen, NehmenEinenLaufUndBisZuSechzehnAndereBytes)
{
    const struct {
        const char* name;
        Alphabet alphabet;
        bool vektor;
    } faelle[] = {
        {"standard", Alphabet(StandardAlphabet), true},
        {"erweitert", Alphabet(ErweitertAlphabet), true},
        {"erweitert gemischt", shuffled(ErweitertAlphabet, 4711), true},
        {"lauf und einzelne", "jihgfedcba\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x7F\xFF", true},
        {"sechzehn einzelne", "ABCDEFGHIJ" + jedes(2, 0x80, 0xA0), true},
        {"siebzehn einzelne", "ABCDEFGHIJ" + jedes(2, 0x80, 0xA2), false},
        // Sixteen bytes no choice spreads over the slots: the low nibbles under 0x9 are not
        // the gap those under 0x8 leave, moved by any XOR.
        {"unverteilbar", "abcdefghij" + jedes(1, 0x80, 0x88) + jedes(1, 0x90, 0x97) + "\x98",
         false},
        {"verstreut", jedes(3, 1, 256), false},
        {"obere haelfte", jedes(1, 128, 256), true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(tabellen(f.alphabet).fuerSchmal, f.vektor) << f.name;
}

// Which of them the 16- and 32-byte levels take without chained lookups: an alphabet in the
// order of its bytes (the standard one), or in pieces of that order (the extended one).
TEST(VektorTabellen, AlphabeteInDerFolgeIhrerBytesOhneVerketteteSuche)
{
    const struct {
        const char* name;
        Alphabet alphabet;
        bool inReihe, stueckweise;
    } faelle[] = {
        {"standard", Alphabet(StandardAlphabet), true, true},
        {"erweitert", Alphabet(ErweitertAlphabet), false, true},
        {"standard gemischt", shuffled(StandardAlphabet, 815), false, false},
        {"erweitert gemischt", shuffled(ErweitertAlphabet, 4711), false, false},
        {"drei laeufe", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", false,
         true},
        {"zwei einzelne", "ABCDEFGH\xD1\xD4\xD8\xDB", false, true},
        {"drei einzelne", "ABCDEFGH\xD1\xD4\xD8\xDB\xDE", false, false},
        {"obere haelfte", jedes(1, 128, 256), true, true},
        {"rueckwaerts", "ZYXWVUTSRQPONMLKJIHGFEDCBA", false, false},
    };
    for (const auto& f : faelle) {
        const simd::Tabellen t = tabellen(f.alphabet);
        EXPECT_EQ(t.inReihe, f.inReihe) << f.name;
        EXPECT_EQ(t.stueckweise, f.stueckweise) << f.name;
    }
}

TEST(Befehlssatz, UmgebungSenktDieStufeHebtSieNie)
{
    struct Fall {
        const char* wunsch;
        Befehlssatz vorhanden;
        Befehlssatz gewaehlt;
    };
    const Fall faelle[] = {
        {nullptr, Befehlssatz::Avx512, Befehlssatz::Avx512},
        {"scalar", Befehlssatz::Avx512, Befehlssatz::Skalar},
        {"ssse3", Befehlssatz::Avx2, Befehlssatz::Ssse3},
        {"avx2", Befehlssatz::Avx512, Befehlssatz::Avx2},
        {"avx512", Befehlssatz::Avx2, Befehlssatz::Avx2},
        {"avx512", Befehlssatz::Skalar, Befehlssatz::Skalar},
        {"AVX2", Befehlssatz::Avx512, Befehlssatz::Avx512},
        {"", Befehlssatz::Ssse3, Befehlssatz::Ssse3},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(BefehlssatzWaehlen(f.wunsch, f.vorhanden), f.gewaehlt)
            << (f.wunsch ? f.wunsch : "(unset)");
    const std::vector<Befehlssatz> alle = VorhandeneBefehlssaetze();
    EXPECT_EQ(alle.front(), Befehlssatz::Skalar);
    EXPECT_EQ(alle.back(), VorhandenerBefehlssatz());
    EXPECT_TRUE(std::is_sorted(alle.begin(), alle.end()));
}

} // namespace
