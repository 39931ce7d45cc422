#include "cli/Analyse.h"

#include "cli/EinAusgabe.h"
#include "cli/Fehler.h"
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "core/Analyse.h"
#include "core/Dateiformat.h"
#include "core/Ersatzschluessel.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace cli {
namespace {

// The whole input as the file format reads it, line breaks as '\n'; in UTF-8 with --utf8.
std::string allesLesen(const QString& pfad)
{
    Eingabe eingabe(pfad);
    borkan::DateiinhaltLeser leser;
    std::string text;
    while (!leser.Beendet()) {
        const std::string_view stueck = eingabe.lesen();
        if (stueck.empty())
            break;
        leser.Lesen(stueck, text);
    }
    return text;
}

std::string fuerKern(const std::string& roh, bool utf8)
{
    return utf8 ? zeichensatz::fuerKern(QString::fromUtf8(roh.data(), qsizetype(roh.size())))
                : roh;
}

QString zahl(int64_t n)
{
    return QLocale(QLocale::German).toString(static_cast<qlonglong>(n));
}

void berichten(const QString& zeile)
{
    std::fputs((zeile + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

// The analysis of `kern` under `alphabet`, with the refusals a user should read.
std::string schluesselFinden(const std::string& kern, const borkan::Alphabet& alphabet,
                             double& zuversicht)
{
    const borkan::Analyseergebnis e = borkan::SchluesselAnalysieren(kern, alphabet);
    if (e.zeichen == 0)
        throw Eingabefehler("Der Text enthält kein Zeichen des gewählten Alphabets, es gibt "
                            "nichts zu analysieren");
    if (e.zeichen < borkan::MindestzeichenAnalyse)
        throw Eingabefehler(
            QStringLiteral("Der Text ist zu kurz für eine Analyse: er hat %1 Zeichen des "
                           "Alphabets, nötig sind mindestens %2")
                .arg(zahl(e.zeichen), zahl(borkan::MindestzeichenAnalyse))
                .toStdString());
    const std::optional<std::string> wort = borkan::Ersatzschluesselwort(e.verschiebungen, alphabet);
    if (!wort) // the analysis keeps to rows a key word can have
        throw Eingabefehler("Zu dieser Zahlenfolge gibt es kein Schlüsselwort");
    zuversicht = e.zuversicht;
    return *wort;
}

} // namespace

void analysieren(const Auftrag& a)
{
    const borkan::Alphabet alphabet(a.erweitert ? borkan::ErweitertAlphabet
                                                : borkan::StandardAlphabet);
    const std::string roh = allesLesen(a.eingabe);
    if (roh.empty())
        throw Eingabefehler("Es gibt nichts zu verarbeiten!");
    const std::string kern = fuerKern(roh, a.utf8);

    double zuversicht = 0;
    const std::string wort = schluesselFinden(kern, alphabet, zuversicht);
    const auto laenge = static_cast<int32_t>(alphabet.size());
    const borkan::Zahlenfolge folge = borkan::ZahlenfolgeBilden(wort, alphabet, laenge);

    std::string klar = kern;
    borkan::Verschiebelauf(alphabet, laenge, folge, borkan::Entschluesseln)
        .Verschieben(klar.data(), klar.data() + klar.size());
    int64_t imAlphabet = 0;
    for (const char c : wort)
        imAlphabet += borkan::ZeichenPosition(alphabet, c) > 0;
    berichten(QStringLiteral("Schlüssellänge: %1 Zeichen, davon %2 im Alphabet")
                  .arg(zahl(static_cast<int64_t>(wort.size())), zahl(imAlphabet)));
    berichten(QStringLiteral("Zuversicht: %1 %").arg(std::lround(zuversicht * 100)));
    berichten(QStringLiteral("Erste Zeile: %1")
                  .arg(zeichensatz::dekodieren(klar.substr(0, klar.find('\n')))));

    Ausgabe ausgabe(a.ausgabe);
    std::string bytes;
    if (a.klartext) {
        Verschiebestrom strom(borkan::Verschiebelauf(alphabet, laenge, folge, borkan::Entschluesseln),
                              a.utf8);
        std::string text = roh;
        strom.verschieben(text, bytes);
        strom.abschliessen(bytes);
    } else if (a.utf8) {
        bytes = zeichensatz::dekodieren(wort).toUtf8().toStdString() + "\r\n";
    } else {
        bytes = wort + "\r\n";
    }
    ausgabe.schreiben(bytes);
    ausgabe.abschliessen();
}

} // namespace cli
