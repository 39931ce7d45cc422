#include "dateien/Zeichensatz.h"

#include "core/Windows1252.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace zeichensatz {
namespace {

std::u16string_view einheiten(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::span<char16_t> schreibbar(QString& text)
{
    return {reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(text.size())};
}

// The core's byte for each code point below U+0800, the one- and two-byte sequences;
// 0 where Windows-1252 has none.
struct Hinweg {
    std::array<char, 0x800> byte{};
};

const Hinweg& hinweg()
{
    static const Hinweg h = [] {
        Hinweg t;
        for (char16_t c = 0; c < t.byte.size(); ++c)
            t.byte[c] = static_cast<char>(cp1252::fromUnicode(c).value_or(0));
        return t;
    }();
    return h;
}

// Each byte as it goes into a UTF-8 file: its character's sequence in the low three bytes
// in memory order, so that one unaligned store of four writes it, and the sequence's length
// in the high byte. A line break is CR LF.
const std::array<uint32_t, 256>& rueckweg()
{
    static const std::array<uint32_t, 256> r = [] {
        std::array<uint32_t, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b) {
            const char16_t c = cp1252::toUnicode(static_cast<unsigned char>(b));
            unsigned char u[4] = {};
            if (c == u'\n') {
                u[0] = '\r';
                u[1] = '\n';
                u[3] = 2;
            } else if (c < 0x80) {
                u[0] = static_cast<unsigned char>(c);
                u[3] = 1;
            } else if (c < 0x800) {
                u[0] = static_cast<unsigned char>(0xC0 | c >> 6);
                u[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                u[3] = 2;
            } else {
                u[0] = static_cast<unsigned char>(0xE0 | c >> 12);
                u[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
                u[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
                u[3] = 3;
            }
            std::memcpy(&t[b], u, 4);
        }
        return t;
    }();
    return r;
}

constexpr uint64_t HoheBits = 0x8080808080808080;

uint64_t acht(const void* p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Marks in the high bits: the lowest one is exact, those above a NUL may not be.
uint64_t nulMarken(uint64_t w)
{
    return (w - 0x0101010101010101) & ~w & HoheBits;
}

bool hatNul(uint64_t w)
{
    return nulMarken(w) != 0;
}

// Marks the bytes that are NUL or not ASCII; the lowest mark is the first such byte.
uint64_t nichtAscii(uint64_t w)
{
    return (w & HoheBits) | nulMarken(w);
}

// How many of the next eight bytes come before the first whose mask bit is set.
std::size_t vorDemErsten(uint64_t maske)
{
    static_assert(std::endian::native == std::endian::little);
    return static_cast<std::size_t>(std::countr_zero(maske)) / 8;
}

bool folgebyte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence with lead byte p[0] (not ASCII), 0 when the
// bytes up to `ende` are not one: overlong forms, surrogates and code points past
// U+10FFFF included, as every decoder refuses them.
std::size_t sequenz(const unsigned char* p, const unsigned char* ende)
{
    const unsigned char c = p[0];
    const auto rest = static_cast<std::size_t>(ende - p);
    if (c >= 0xC2 && c <= 0xDF)
        return rest >= 2 && folgebyte(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (rest < 3 || !folgebyte(p[1]) || !folgebyte(p[2]))
            return 0;
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (rest < 4 || !folgebyte(p[1]) || !folgebyte(p[2]) || !folgebyte(p[3]))
            return 0;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

std::string fuerKern(const QString& text)
{
    return cp1252::encode(einheiten(text), '\0');
}

std::string schluesselwortFuerKern(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += '\0';
            ++i;
            continue;
        }
        const auto b = cp1252::fromUnicode(text[i].unicode());
        bytes += b ? static_cast<char>(*b) : '\0';
    }
    return bytes;
}

QString zurueck(std::string_view bytes, const QString& original)
{
    QString ergebnis = original;
    cp1252::restore(bytes, schreibbar(ergebnis));
    return ergebnis;
}

QString dekodieren(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    cp1252::decode(bytes, schreibbar(text));
    return text;
}

std::optional<qsizetype> ersterFremder(const QString& text)
{
    const auto i = cp1252::firstUnencodable(einheiten(text));
    if (!i)
        return std::nullopt;
    return static_cast<qsizetype>(*i);
}

std::string kodieren(const QString& text)
{
    return cp1252::encode(einheiten(text), '?');
}

std::size_t utf8FuerKern(std::string_view utf8, std::string& bytes, std::string& fremd)
{
    const Hinweg& h = hinweg();
    const std::size_t alt = bytes.size();
    bytes.resize(alt + utf8.size() + 8); // room for the last store of eight
    char* ziel = bytes.data() + alt;
    const auto* const anfang = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const ende = anfang + utf8.size();
    const auto* p = anfang;
    while (p != ende) {
        if (ende - p >= 8) { // a run of ASCII, eight bytes at a time
            const uint64_t w = acht(p);
            const uint64_t maske = nichtAscii(w);
            if (!maske) {
                std::memcpy(ziel, &w, 8);
                p += 8;
                ziel += 8;
                continue;
            }
            const std::size_t n = vorDemErsten(maske);
            std::memcpy(ziel, &w, 8);
            p += n;
            ziel += n;
        }
        const unsigned char c = *p;
        if (c == 0)
            break; // a NUL byte would not tell a character the code page lacks from itself
        if (c < 0x80) {
            *ziel++ = static_cast<char>(c);
            ++p;
            continue;
        }
        const std::size_t n = sequenz(p, ende);
        if (n == 0)
            break;
        char b = '\0';
        if (n == 2)
            b = h.byte[(c & 0x1F) << 6 | (p[1] & 0x3F)];
        else if (n == 3)
            b = static_cast<char>(
                cp1252::fromUnicode(static_cast<char16_t>((c & 0x0F) << 12 | (p[1] & 0x3F) << 6
                                                          | (p[2] & 0x3F)))
                    .value_or(0));
        *ziel++ = b;
        if (b == '\0')
            fremd.append(reinterpret_cast<const char*>(p), n);
        p += n;
    }
    bytes.resize(static_cast<std::size_t>(ziel - bytes.data()));
    return static_cast<std::size_t>(p - anfang);
}

void utf8Zurueck(std::string_view bytes, std::string_view fremd, std::string& ausgabe)
{
    const std::array<uint32_t, 256>& r = rueckweg();
    const std::size_t alt = ausgabe.size();
    // Three bytes at most for a byte of the code page, four more for the last store.
    ausgabe.resize(alt + 3 * bytes.size() + fremd.size() + 4);
    char* ziel = ausgabe.data() + alt;
    const char* f = fremd.data();
    const auto zeichen = [&](unsigned char b) {
        const uint32_t folge = r[b];
        std::memcpy(ziel, &folge, 4);
        ziel += folge >> 24;
    };
    const auto fremdOderZeichen = [&](unsigned char b) {
        if (b != 0)
            return zeichen(b);
        const auto c = static_cast<unsigned char>(*f);
        const std::size_t n = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::memcpy(ziel, f, n);
        f += n;
        ziel += n;
    };
    const auto* k = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const ende = k + bytes.size();
    // One load for eight bytes and a table entry for each: with a tenth of the characters
    // outside ASCII under the extended alphabet, checking for plain runs costs more.
    for (; ende - k >= 8; k += 8) {
        uint64_t w = acht(k);
        if (hatNul(w)) {
            for (int i = 0; i < 8; ++i)
                fremdOderZeichen(k[i]);
            continue;
        }
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            zeichen(static_cast<unsigned char>(w));
            w >>= 8;
        }
    }
    for (; k != ende; ++k)
        fremdOderZeichen(*k);
    ausgabe.resize(static_cast<std::size_t>(ziel - ausgabe.data()));
}

} // namespace zeichensatz
