#include "dateien/Textdatei.h"

#include "core/Dateiformat.h"
#include "dateien/Dateifehler.h"
#include "dateien/Zeichensatz.h"

#include <QFile>
#include <QSaveFile>

#include <string>
#include <string_view>

namespace textdatei {
namespace {

qint64 einfachSchreiben(QIODevice& ziel, const QByteArray& inhalt)
{
    return ziel.write(inhalt);
}

Schreiber aktuellerSchreiber = einfachSchreiben;

QString zeichenBeschreiben(const QString& text, qsizetype i)
{
    char32_t code = text[i].unicode();
    qsizetype laenge = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text[i], text[i + 1]);
        laenge = 2;
    }
    const qsizetype zeile = text.left(i).count(QLatin1Char('\n')) + 1;
    const QString nummer = QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("Der Text enthält in Zeile %1 das Zeichen „%2“ (U+%3), das eine "
                          "Windows-1252-Datei nicht aufnehmen kann; nichts wurde gespeichert")
        .arg(QString::number(zeile), text.mid(i, laenge), nummer);
}

} // namespace

QByteArray lesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw dateifehler::NichtGeoeffnet(pfad);
    // Only CR LF turns two bytes into one character, so this many bytes without a NUL
    // are too much whatever follows; a huge file is refused without reading it all.
    const QByteArray inhalt = datei.read(2 * Kapazitaet + 2);
    if (datei.error() != QFileDevice::NoError)
        throw dateifehler::Lesefehler();
    return inhalt;
}

QString textAusInhalt(const QByteArray& inhalt)
{
    const std::string text =
        borkan::TextAusDateiinhalt(std::string_view(inhalt.constData(), inhalt.size()));
    if (static_cast<qsizetype>(text.size()) > Kapazitaet)
        throw dateifehler::ZuGross();
    return zeichensatz::dekodieren(text);
}

QByteArray inhaltAusText(const QString& text)
{
    if (const auto i = zeichensatz::ersterFremder(text))
        throw dateifehler::Fremdzeichen(zeichenBeschreiben(text, *i));
    const std::string bytes = borkan::DateiinhaltAusText(zeichensatz::kodieren(text));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw dateifehler::NichtErstellt(pfad);
    // Without commit() the destructor throws the temporary file away.
    if (aktuellerSchreiber(datei, inhalt) != inhalt.size() || !datei.commit())
        throw dateifehler::Schreibfehler();
}

void schreiberSetzen(Schreiber s)
{
    aktuellerSchreiber = s ? s : einfachSchreiben;
}

} // namespace textdatei
