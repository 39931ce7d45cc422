// The AVX-512 kernels compiled over portable instructions (Avx512Nachgebildet.h), against the
// scalar run and codec: their bytes are checked on a processor without AVX-512 too.
#include "core/Alphabete.h"
#include "core/Befehlssatz.h"
#include "core/Mischen.h"
#include "core/Utf8.h"
#include "core/Utf8Kerne.h"
#include "core/Verschiebung.h"
#include "core/VerschiebungSimd.h"
#include "core/Windows1252.h"
#include "core/Zufallsgenerator.h"

#include "RandomText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace borkan::simd::nachgebildet {
std::size_t VerschiebenAvx512(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                              std::size_t periode, char* anfang, char* ende);
}
namespace borkan::utf8::kern::nachgebildet {
Stand zuKernbytesAvx512(const unsigned char* p, const unsigned char* ende, char* ziel);
Stand zurueckAvx512(bool umbruchAlsCrLf, const unsigned char* k, const unsigned char* ende,
                    char* ziel, const std::array<uint32_t, 256>& r);
} // namespace borkan::utf8::kern::nachgebildet

using namespace borkan;

namespace {

// The run with the AVX-512 kernel as Verschiebelauf drives it: its tables, and the row as
// entries reduced below L, repeated to a period of at least 64 and 64 beyond it.
struct Avx512Lauf {
    simd::Tabellen t;
    std::vector<uint8_t> schritt;
    std::size_t periode = 0, k = 0;

    Avx512Lauf(const Alphabet& a, const Zahlenfolge& folge, int32_t richtung)
    {
        std::array<uint16_t, 256> position{};
        for (std::size_t i = 0; i < a.size(); ++i)
            position[static_cast<unsigned char>(a[i])] = static_cast<uint16_t>(i + 1);
        t.bilden(position, a);
        const std::size_t n = folge.size() - 1;
        const auto L = static_cast<int64_t>(a.size());
        periode = n * ((64 + n - 1) / n);
        schritt.resize(periode + 64);
        for (std::size_t i = 0; i < schritt.size(); ++i) {
            const int64_t s = (static_cast<int64_t>(folge[i % n + 1]) * richtung) % L;
            schritt[i] = static_cast<uint8_t>(s < 0 ? s + L : s);
        }
    }
    void verschieben(char* anfang, char* ende)
    {
        k = simd::nachgebildet::VerschiebenAvx512(t, schritt.data(), k, periode, anfang, ende);
    }
};

std::string zufallstext(std::mt19937& zufall, const Alphabet& a, int anteil, std::size_t n)
{
    std::uniform_int_distribution<int> prozent(0, 99), byte(0, 255);
    std::uniform_int_distribution<std::size_t> drin(0, a.size() - 1);
    std::string s(n, '\0');
    for (char& c : s)
        c = prozent(zufall) < anteil ? a[drin(zufall)] : static_cast<char>(byte(zufall));
    return s;
}

} // namespace

// Every alphabet whose tables AVX-512 takes, rows of many lengths, texts from no alphabet
// characters to nothing else and every byte value at every place, whole and in pieces of
// 1 to 64 bytes: the scalar run's bytes.
TEST(Avx512Nachgebildet, VerschiebungGibtDieBytesDesSkalarenLaufs)
{
    std::string alle;
    for (int r = 0; r < 64; ++r)
        for (int b = 0; b < 256; ++b)
            alle += static_cast<char>((b + r) % 256);
    std::string oben;
    for (int b = 128; b < 256; ++b)
        oben += static_cast<char>(b);
    const Alphabet alphabete[] = {Alphabet(StandardAlphabet),
                                  Alphabet(ErweitertAlphabet),
                                  shuffled(StandardAlphabet, 815),
                                  shuffled(ErweitertAlphabet, 4711),
                                  "jihgfedcba\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\x01\x7F\xFF",
                                  oben};
    std::mt19937 zufall(512);
    for (const Alphabet& a : alphabete) {
        const auto L = static_cast<int32_t>(a.size());
        for (const std::size_t n : {1, 7, 26, 63, 64, 65, 1000}) {
            Zahlenfolge folge(n + 1, 0);
            std::uniform_int_distribution<int32_t> eintrag(0, static_cast<int32_t>(n));
            for (std::size_t i = 1; i <= n; ++i)
                folge[i] = eintrag(zufall);
            for (const int anteil : {0, 50, 100, -1}) {
                const std::string text = anteil < 0 ? alle : zufallstext(zufall, a, anteil, 3000);
                for (const int32_t richtung : {Verschluesseln, Entschluesseln}) {
                    Verschiebelauf skalar(a, L, folge, richtung);
                    std::string erwartet = text;
                    skalar.Verschieben(erwartet.data(), erwartet.data() + erwartet.size(),
                                       Befehlssatz::Skalar);
                    Avx512Lauf ganz(a, folge, richtung), stuecke(a, folge, richtung);
                    ASSERT_TRUE(ganz.t.fuer512);
                    std::string x = text, y = text;
                    ganz.verschieben(x.data(), x.data() + x.size());
                    std::size_t ab = 0;
                    for (std::size_t stueck = 1; ab < y.size(); stueck = stueck % 64 + 1) {
                        const std::size_t m = std::min(stueck, y.size() - ab);
                        stuecke.verschieben(y.data() + ab, y.data() + ab + m);
                        ab += m;
                    }
                    ASSERT_EQ(x, erwartet) << a.size() << ", n " << n << ", " << anteil;
                    ASSERT_EQ(y, erwartet)
                        << a.size() << ", n " << n << ", " << anteil << " in pieces";
                }
            }
        }
    }
}

namespace {

std::string deutsch(std::size_t n, std::size_t vorne)
{
    std::string s(vorne, 'x');
    while (s.size() < n)
        s += "Der Schl\xC3\xBCssel liegt unter der Matte, Stra\xC3\x9F"
             "e (\xC2\xA7 7) kostet 5\xE2\x82\xAC. \xC3\x84pfel \xC3\x96l\r\n";
    return s;
}

} // namespace

// The decoder over German text from every place of a block, and with what ends its run (a
// NUL, a character it leaves to the others, a broken sequence) amid it: what it took, the
// scalar codec takes the same way.
TEST(Avx512Nachgebildet, DekodierenNimmtWasDerSkalareCodecNimmt)
{
    for (std::size_t vorne = 0; vorne < 64; ++vorne) {
        for (const std::string& stopp :
             {std::string(), std::string(1, '\0'), std::string("\xD0\x96"), std::string("\xC3"),
              std::string("\x80")}) {
            std::string text = deutsch(3000, vorne);
            text.insert(2000 + vorne, stopp);
            const auto* p = reinterpret_cast<const unsigned char*>(text.data());
            std::string ziel(text.size() + 64, '?');
            const utf8::kern::Stand s =
                utf8::kern::nachgebildet::zuKernbytesAvx512(p, p + text.size(), ziel.data());
            const auto genommen = static_cast<std::size_t>(s.quelle - p);
            ASSERT_GT(genommen, stopp.empty() ? text.size() - 70 : 1900) << vorne;
            ziel.resize(static_cast<std::size_t>(s.ziel - ziel.data()));
            std::string bytes, fremd;
            const std::size_t n = utf8::utf8FuerKern(std::string_view(text).substr(0, genommen),
                                                     bytes, fremd, Befehlssatz::Skalar);
            ASSERT_EQ(n, genommen) << vorne;
            ASSERT_EQ(ziel, bytes) << vorne;
            ASSERT_TRUE(fremd.empty()) << vorne;
        }
    }
}

// The encoder over core bytes of every kind, the euro sign at every place and before every
// kind of byte, with LF as it is and as CR LF: the table's bytes for what it took.
TEST(Avx512Nachgebildet, KodierenGibtDieBytesDerTabelle)
{
    for (const bool crLf : {false, true}) {
        for (const char danach : {'a', '\xE4', '\x80', '\n', '\x8C', '\0'}) {
            for (std::size_t stelle = 0; stelle < 140; ++stelle) {
                std::string bytes;
                for (std::size_t i = 0; i < 300; ++i)
                    bytes += i % 5 == 0 ? '\xFC' : static_cast<char>('a' + i % 26);
                bytes[stelle] = '\x80';
                bytes[stelle + 1] = danach;
                const auto* k = reinterpret_cast<const unsigned char*>(bytes.data());
                std::string ziel(3 * bytes.size() + 64, '?');
                const utf8::kern::Stand s = utf8::kern::nachgebildet::zurueckAvx512(
                    crLf, k, k + bytes.size(), ziel.data(), utf8::kern::tabelle(crLf));
                const auto genommen = static_cast<std::size_t>(s.quelle - k);
                ASSERT_GE(genommen, danach == '\0' ? stelle / 64 * 64 : 256) << stelle;
                ziel.resize(static_cast<std::size_t>(s.ziel - ziel.data()));
                std::string erwartet;
                utf8::utf8Zurueck(std::string_view(bytes).substr(0, genommen), "", erwartet, crLf,
                                  Befehlssatz::Skalar);
                ASSERT_EQ(ziel, erwartet)
                    << stelle << ", " << int(static_cast<unsigned char>(danach))
                    << (crLf ? ", CR LF" : "");
            }
        }
    }
}
