// The UTF-8 codec at every level of vector instructions, in one process: each against a
// definition written out character by character.
#include "core/Befehlssatz.h"
#include "core/Utf8.h"
#include "core/Windows1252.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace borkan;
using namespace std::string_literals;

namespace {

class Utf8Stufen : public testing::TestWithParam<Befehlssatz> {
protected:
    void SetUp() override
    {
        if (GetParam() > VorhandenerBefehlssatz())
            GTEST_SKIP() << "this processor lacks " << BefehlssatzName(GetParam());
    }
};

// The UTF-8 of a code point below U+10000.
std::string utf8Von(char16_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The UTF-8 of core bytes as the code page says, each NUL standing for the next of `fremd`
// (whole sequences, one after the other).
std::string utf8WieDieCodeSeite(std::string_view bytes, std::string_view fremd, bool crLf)
{
    std::string s;
    std::size_t naechstes = 0;
    for (const char b : bytes) {
        if (b == '\0') {
            const auto c = static_cast<unsigned char>(fremd[naechstes]);
            const std::size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            s += fremd.substr(naechstes, n);
            naechstes += n;
        } else if (b == '\n' && crLf) {
            s += "\r\n";
        } else {
            s += utf8Von(cp1252::toUnicode(static_cast<unsigned char>(b)));
        }
    }
    return s;
}

struct Gelesen {
    std::size_t gelesen;
    std::string bytes, fremd;
};

Gelesen lesen(std::string_view utf8, Befehlssatz stufe)
{
    Gelesen g;
    g.gelesen = utf8::utf8FuerKern(utf8, g.bytes, g.fremd, stufe);
    return g;
}

} // namespace

// Where reading stops and what it gives: a NUL and the first bytes that are not a
// well-formed sequence end it (what those become is the Unicode decoder's to say), each
// after a short and a long run that the vectors take whole.
TEST_P(Utf8Stufen, LesenEndetVorNulUndKaputtenFolgen)
{
    const std::string lang = std::string(100, 'a') + "\xC3\xA4\xE2\x82\xAC" + std::string(60, 'z');
    const std::string langKern = std::string(100, 'a') + "\xE4\x80" + std::string(60, 'z');
    const struct {
        const char* name;
        std::string utf8;
        std::size_t gelesen;
        std::string bytes, fremd;
    } faelle[] = {
        {"ascii", "Treffpunkt 12:30", 16, "Treffpunkt 12:30", ""},
        {"umlaute und euro", "\xC3\x84pfel 5\xE2\x82\xAC", 11, "\xC4pfel 5\x80", ""},
        {"fremde zeichen",
         "A\xD0\x96"
         "B\xF0\x9F\x98\x80",
         8, "A\0B\0"s, "\xD0\x96\xF0\x9F\x98\x80"},
        {"nul", "Ab\0cd"s, 2, "Ab", ""},
        {"nul nach langem lauf", lang + "\0"s + lang, lang.size(), langKern, ""},
        {"nul mitten in einer folge", "x\xC3\0\xA4"s, 1, "x", ""},
        {"abgeschnittene folge", "x\xE2\x82", 1, "x", ""},
        {"ueberlang", lang + "\xC0\x80" + lang, lang.size(), langKern, ""},
        {"folgebyte allein", "ab\x80", 2, "ab", ""},
    };
    for (const auto& f : faelle) {
        const Gelesen g = lesen(f.utf8, GetParam());
        EXPECT_EQ(g.gelesen, f.gelesen) << f.name;
        EXPECT_EQ(g.bytes, f.bytes) << f.name;
        EXPECT_EQ(g.fremd, f.fremd) << f.name;
    }
}

// Every character of the code page and some it lacks, at every place of the widest vector,
// read and written back: the same bytes at every level, and the text again.
TEST_P(Utf8Stufen, JedesZeichenAnJederStelleHinUndZurueck)
{
    std::string alle;
    for (int b = 1; b < 256; ++b)
        alle += utf8Von(cp1252::toUnicode(static_cast<unsigned char>(b)));
    alle += "\xD0\x96\xE2\x86\x92\xF0\x9F\x98\x80";
    std::mt19937 zufall(5);
    std::uniform_int_distribution<int> buchstabe('a', 'z');
    for (std::size_t vorne = 0; vorne < 70; ++vorne) {
        std::string text;
        for (std::size_t i = 0; i < vorne; ++i)
            text += static_cast<char>(buchstabe(zufall));
        text += alle + alle + std::string(vorne, 'q');
        const Gelesen g = lesen(text, GetParam());
        ASSERT_EQ(g.gelesen, text.size()) << vorne;
        const Gelesen skalar = lesen(text, Befehlssatz::Skalar);
        ASSERT_EQ(g.bytes, skalar.bytes) << vorne;
        ASSERT_EQ(g.fremd, skalar.fremd) << vorne;
        for (const bool crLf : {false, true}) {
            std::string zurueck;
            utf8::utf8Zurueck(g.bytes, g.fremd, zurueck, crLf, GetParam());
            ASSERT_EQ(zurueck, utf8WieDieCodeSeite(g.bytes, g.fremd, crLf)) << vorne;
        }
    }
}

// The euro sign's three bytes at every place of two vector blocks, followed by each kind of
// byte: one of one UTF-8 byte, of two, another euro sign, a line break, a byte of
// 0x80..0x9F, a NUL and the end of the bytes.
TEST_P(Utf8Stufen, EurozeichenAnJederStelleVorJederArtByte)
{
    const std::string fremd = "\xE2\x86\x92";
    for (const bool crLf : {false, true}) {
        for (const char danach : {'a', '\xE4', '\x80', '\n', '\x8C', '\0', 'E'}) {
            for (std::size_t stelle = 0; stelle < 140; ++stelle) {
                std::string bytes;
                for (std::size_t i = 0; i < stelle; ++i)
                    bytes += i % 5 == 0 ? '\xFC' : static_cast<char>('a' + i % 26);
                bytes += '\x80';
                if (danach != 'E')
                    bytes += danach;
                if (danach != 'E')
                    bytes += std::string(200 - bytes.size(), 'z');
                const std::string f = danach == '\0' ? fremd : std::string();
                std::string ausgabe;
                utf8::utf8Zurueck(bytes, f, ausgabe, crLf, GetParam());
                ASSERT_EQ(ausgabe, utf8WieDieCodeSeite(bytes, f, crLf))
                    << "euro sign at " << stelle << ", then byte "
                    << int(static_cast<unsigned char>(danach)) << (crLf ? ", CR LF" : "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stufen, Utf8Stufen,
                         testing::Values(Befehlssatz::Skalar, Befehlssatz::Ssse3, Befehlssatz::Avx2,
                                         Befehlssatz::Avx512),
                         [](const auto& info) { return std::string(BefehlssatzName(info.param)); });
