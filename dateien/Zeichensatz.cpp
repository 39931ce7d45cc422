#include "dateien/Zeichensatz.h"

#include "core/Windows1252.h"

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

} // namespace

std::string kodierenMitNul(const QString& text)
{
    return cp1252::encode(einheiten(text), '\0');
}

std::string schluesselwortBytes(const QString& text)
{
    // Written in place: a key word may have ten million characters.
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    std::size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { // where the code page is Latin-1
            bytes[n++] = static_cast<char>(c);
            continue;
        }
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes[n++] = '\0';
            ++i;
            continue;
        }
        const auto b = cp1252::fromUnicode(c);
        bytes[n++] = b ? static_cast<char>(*b) : '\0';
    }
    bytes.resize(n);
    return bytes;
}

QString dekodierenMitFremden(std::string_view bytes, const QString& original)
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

QString ausUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

} // namespace zeichensatz
