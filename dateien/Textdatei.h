#pragma once
#include <QByteArray>
#include <QString>

#include <QStringList>

#include <string>

namespace dateien {
struct Fortgang;
}

// Text, code and key word files as the commands read and write them.
namespace textdatei {

// The most characters a text file may bring: beyond them reading stops and decoding
// never starts. The window's areas take no more (ui/bedienelemente/Kapazitaet.h).
inline constexpr qsizetype Kapazitaet = 16 * 1024 * 1024;

// The file's bytes, but never more than could still make Kapazitaet characters. Anything
// but a regular file (a pipe, device, socket or folder) is NichtGeoeffnet, at once.
QByteArray lesen(const QString& pfad);

// The area's text for a file's bytes; refuses more than Kapazitaet characters.
QString textAusInhalt(const QByteArray& inhalt);

// The same text as Windows-1252 bytes, lines joined by '\n', without decoding it.
std::string bytesAusInhalt(const QByteArray& inhalt);

// A file's bytes for an area's text; refuses a character that Windows-1252 lacks, and
// NUL, which loading takes for the text's end.
QByteArray inhaltAusText(const QString& text);

// Replaces the file only once every byte has safely reached the disk (SichereDatei), so
// a failure leaves the old one; `fortgang` follows it from another thread. Returns what
// interrupted saves of the file left that it lacks (SichereDatei::reste()).
QStringList schreiben(const QString& pfad, const QByteArray& inhalt,
                      dateien::Fortgang* fortgang = nullptr);

} // namespace textdatei
