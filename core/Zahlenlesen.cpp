#include "core/Zahlenlesen.h"

#include "core/Fehler.h"

#include <limits>
#include <string>

namespace borkan {
namespace {

int hexZiffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Walks a text from left to right; every reading ends in fehler() or a value.
struct Leser {
    std::string_view text;
    std::size_t i = 0;

    [[noreturn]] void fehler() const { throw Konvertierungsfehler(std::string(text)); }
    bool ende() const { return i == text.size(); }
    char jetzt() const { return text[i]; }

    void leerzeichenUeberspringen()
    {
        while (!ende() && jetzt() == ' ')
            ++i;
    }
    // True for "-"; a "+" is skipped.
    bool vorzeichen()
    {
        if (ende())
            return false;
        if (jetzt() == '-') {
            ++i;
            return true;
        }
        if (jetzt() == '+')
            ++i;
        return false;
    }
    bool praefix(std::string_view p)
    {
        if (text.substr(i, p.size()) != p)
            return false;
        i += p.size();
        return true;
    }
    // Reads digits to the end of the text; none or any other character fails.
    // `grenze` is the largest magnitude allowed.
    uint64_t ziffern(int basis, uint64_t grenze)
    {
        if (ende())
            fehler();
        uint64_t wert = 0;
        for (; !ende(); ++i) {
            const int z = basis == 16 ? hexZiffer(jetzt())
                                      : (jetzt() >= '0' && jetzt() <= '9' ? jetzt() - '0' : -1);
            if (z < 0)
                fehler();
            if (wert > (grenze - static_cast<uint64_t>(z)) / static_cast<uint64_t>(basis))
                fehler();
            wert = wert * static_cast<uint64_t>(basis) + static_cast<uint64_t>(z);
        }
        return wert;
    }
    // Up to `stellen` significant hexadecimal digits to the end of the text.
    uint64_t hexStellen(std::size_t stellen)
    {
        if (ende())
            fehler();
        uint64_t wert = 0;
        std::size_t gezaehlt = 0;
        for (; !ende(); ++i) {
            const int z = hexZiffer(jetzt());
            if (z < 0)
                fehler();
            if (wert != 0 || z != 0)
                ++gezaehlt;
            if (gezaehlt > stellen)
                fehler();
            wert = wert * 16 + static_cast<uint64_t>(z);
        }
        return wert;
    }
};

constexpr uint64_t max64 = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

} // namespace

int64_t GanzzahlLesen64(std::string_view text)
{
    Leser l{text};
    if (l.ende())
        l.fehler();
    l.leerzeichenUeberspringen();
    const bool negativ = l.vorzeichen();
    if (l.praefix("$") || l.praefix("0x") || l.praefix("0X")) {
        const auto wert = static_cast<int64_t>(l.ziffern(16, max64));
        return negativ ? -wert : wert;
    }
    const uint64_t betrag = l.ziffern(10, negativ ? max64 + 1 : max64);
    return negativ ? static_cast<int64_t>(0 - betrag) : static_cast<int64_t>(betrag);
}

int32_t GanzzahlLesen32(std::string_view text)
{
    Leser l{text};
    if (l.ende())
        l.fehler();
    l.leerzeichenUeberspringen();
    const std::size_t vorVorzeichen = l.i;
    const bool negativ = l.vorzeichen();
    const bool mitVorzeichen = l.i != vorVorzeichen;
    if (!mitVorzeichen
        && (l.praefix("$") || l.praefix("0x") || l.praefix("0X") || l.praefix("x")
            || l.praefix("X")))
        return static_cast<int32_t>(static_cast<uint32_t>(l.hexStellen(8)));
    const uint64_t max32 = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const uint64_t betrag = l.ziffern(10, negativ ? max32 + 1 : max32);
    return static_cast<int32_t>(negativ ? -static_cast<int64_t>(betrag)
                                        : static_cast<int64_t>(betrag));
}

int32_t CodezahlLesen(std::string_view text, std::string_view vorgabe)
{
    const int64_t wert = GanzzahlLesen64(text.empty() ? vorgabe : text);
    if (wert < std::numeric_limits<int32_t>::min() || wert > std::numeric_limits<int32_t>::max())
        throw Bereichsfehler();
    return static_cast<int32_t>(wert);
}

} // namespace borkan
