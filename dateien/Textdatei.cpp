#include "dateien/Textdatei.h"

#include "core/Dateiformat.h"
#include "dateien/Dateifehler.h"
#include "dateien/Oeffnen.h"
#include "dateien/SichereDatei.h"
#include "dateien/Zeichensatz.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace textdatei {
namespace {

QString zeichenBeschreiben(const QString& text, qsizetype i)
{
    const qsizetype zeile = text.left(i).count(QLatin1Char('\n')) + 1;
    // A NUL would be stored, but loading ends the text there.
    if (text[i].isNull())
        return QStringLiteral("Der Text enthält in Zeile %1 das Nullzeichen (U+0000), an dem "
                              "das Laden der Datei den Text abschneiden würde; nichts wurde "
                              "gespeichert")
            .arg(QString::number(zeile));
    char32_t code = text[i].unicode();
    qsizetype laenge = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text[i], text[i + 1]);
        laenge = 2;
    }
    const QString nummer = QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("Der Text enthält in Zeile %1 das Zeichen „%2“ (U+%3), das eine "
                          "Windows-1252-Datei nicht aufnehmen kann; nichts wurde gespeichert")
        .arg(QString::number(zeile), text.mid(i, laenge), nummer);
}

// The first character a file cannot give back as it was.
std::optional<qsizetype> ersterUnspeicherbarer(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    const auto fremd = zeichensatz::ersterFremder(text);
    if (nul < 0)
        return fremd;
    return fremd ? std::min(*fremd, nul) : nul;
}

} // namespace

QByteArray lesen(const QString& pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    // A pipe, device or socket would block or never end: only a regular file is read.
    // stat() spares devices an open; the descriptor's own fstat() closes the gap to the
    // open, which O_NONBLOCK keeps from waiting on a pipe that was put there meanwhile.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        throw dateifehler::NichtGeoeffnet(pfad);
    const int fd = dateien::posixOeffnen(name.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        throw dateifehler::NichtGeoeffnet(pfad);
    QFile datei;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw dateifehler::NichtGeoeffnet(pfad);
    }
    // Only CR LF turns two bytes into one character, so this many bytes without a NUL
    // are too much whatever follows; a huge file is refused without reading it all.
    const QByteArray inhalt = datei.read(2 * Kapazitaet + 2);
    if (datei.error() != QFileDevice::NoError)
        throw dateifehler::Lesefehler();
    return inhalt;
}

std::string bytesAusInhalt(const QByteArray& inhalt)
{
    std::string bytes =
        borkan::TextAusDateiinhalt(std::string_view(inhalt.constData(), inhalt.size()));
    // Before decoding, which would double what a huge file costs.
    if (static_cast<qsizetype>(bytes.size()) > Kapazitaet)
        throw dateifehler::ZuGross();
    return bytes;
}

QString textAusInhalt(const QByteArray& inhalt)
{
    return zeichensatz::dekodieren(bytesAusInhalt(inhalt));
}

QByteArray inhaltAusText(const QString& text)
{
    if (const auto i = ersterUnspeicherbarer(text))
        throw dateifehler::Fremdzeichen(zeichenBeschreiben(text, *i));
    const std::string bytes = borkan::DateiinhaltAusText(zeichensatz::kodieren(text));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QStringList schreiben(const QString& pfad, const QByteArray& inhalt, dateien::Fortgang* fortgang)
{
    dateien::SichereDatei datei(pfad, fortgang);
    datei.schreiben(inhalt);
    datei.abschliessen();
    return datei.reste();
}

} // namespace textdatei
