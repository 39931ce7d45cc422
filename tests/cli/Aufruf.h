#pragma once
#include "../core/RandomText.h" // shuffled()
#include "core/Alphabete.h"
#include "core/Dateiformat.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "tests/hilfen/Programm.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Runs the real borkan-cli and works out what the window would have written, through the
// core line by line as Start does, apart from the program's streaming.

using hilfen::Ergebnis;

inline Ergebnis aufrufen(const QStringList& argumente, const QByteArray& eingabe = {},
                         const std::function<void(QProcess&)>& vorbereiten = {})
{
    return hilfen::programmAusfuehren(QStringLiteral(BORKAN_CLI), argumente, eingabe, vorbereiten);
}

inline std::string_view sicht(const QByteArray& b)
{
    return {b.constData(), static_cast<std::size_t>(b.size())};
}

// The output area after Start over a file loaded into the input area, as saved.
inline QByteArray wieDasFenster(const QByteArray& datei, std::string_view alphabet,
                                std::string_view wort, int32_t richtung)
{
    const std::string text = borkan::TextAusDateiinhalt(sicht(datei));
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) { // the empty line after a final break is no line
        const std::size_t ende = std::min(text.find('\n', anfang), text.size());
        zeilen.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    const auto laenge = static_cast<int32_t>(alphabet.size());
    const borkan::Zahlenfolge folge = borkan::ZahlenfolgeBilden(wort, alphabet, laenge);
    QByteArray ergebnis;
    for (const std::string& zeile :
         borkan::TextVerschieben(zeilen, alphabet, laenge, folge, richtung))
        ergebnis += QByteArray::fromStdString(zeile) + "\r\n";
    return ergebnis;
}

// Bytes with NULs in them, from a literal.
template <std::size_t N>
QByteArray roh(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}
