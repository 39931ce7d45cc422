#include "cli/Analyse.h"

#include "cli/EinAusgabe.h"
#include "cli/Fehler.h"
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "analyse/Analyse.h"
#include "core/Befehlsregeln.h"
#include "analyse/Codezahlsuche.h"
#include "core/Dateiformat.h"
#include "analyse/Ersatzschluessel.h"
#include "core/Mischen.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"

#include <QLocale>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include <unistd.h>

namespace cli {
namespace {

// The whole input as the file format reads it, line breaks as '\n'; in UTF-8 with --utf8.
std::string allesLesen(const QString& pfad)
{
    Eingabe eingabe(pfad);
    borkan::DateiinhaltLeser leser;
    std::string text;
    while (!leser.Beendet()) {
        const std::span<char> stueck = eingabe.lesen();
        if (stueck.empty())
            break;
        leser.Lesen(std::string_view(stueck.data(), stueck.size()), text);
    }
    return text;
}

std::string alsKernbytes(const std::string& roh, bool utf8)
{
    return utf8 ? zeichensatz::kodierenMitNul(QString::fromUtf8(roh.data(), qsizetype(roh.size())))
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

// A shuffle keeps the alphabet's characters, so this holds for every code number and is
// said before a search for one.
void genugZeichen(int64_t zeichen)
{
    if (zeichen == 0)
        throw Eingabefehler("Der Text enthält kein Zeichen des gewählten Alphabets, es gibt "
                            "nichts zu analysieren");
    if (zeichen < borkan::MindestzeichenAnalyse)
        throw Eingabefehler(
            QStringLiteral("Der Text ist zu kurz für eine Analyse: er hat %1 Zeichen des "
                           "Alphabets, nötig sind mindestens %2")
                .arg(zahl(zeichen), zahl(borkan::MindestzeichenAnalyse))
                .toStdString());
}

// The key word of an analysis under `alphabet`, with the refusals a user should read.
std::string schluesselFinden(const borkan::Analyseergebnis& e, const borkan::Alphabet& alphabet,
                             double& zuversicht)
{
    genugZeichen(e.zeichen);
    const std::optional<std::string> wort =
        borkan::Ersatzschluesselwort(e.verschiebungen, alphabet);
    if (!wort) // the climb may end on a row no key word gives, for a text that does not
               // read like German or whose key is longer than the longest tried
        throw Eingabefehler("Zu dieser Zahlenfolge gibt es kein Schlüsselwort");
    zuversicht = e.zuversicht;
    return *wort;
}

borkan::Alphabet gemischt(std::string_view basis, int32_t codezahl)
{
    borkan::Zufallsgenerator generator;
    generator.StartwertSetzen(codezahl);
    return borkan::AlphabetMischen(generator, basis);
}

// "Codezahlen geprüft: 42 %" once the search has run a second: rewritten in place on a
// terminal, a line every tenth elsewhere.
class Fortschritt {
public:
    explicit Fortschritt(int64_t gesamt) : gesamt_(gesamt), terminal_(isatty(fileno(stderr))) {}
    ~Fortschritt()
    {
        if (gezeigt_ && terminal_)
            std::fputs("\n", stderr);
    }
    void operator()(int64_t geprueft)
    {
        if (std::chrono::steady_clock::now() - anfang_ < std::chrono::seconds(1))
            return;
        const int64_t prozent = geprueft * 100 / std::max<int64_t>(gesamt_, 1);
        if (!terminal_ && prozent / 10 == letztes_ / 10 && gezeigt_)
            return;
        gezeigt_ = true;
        letztes_ = prozent;
        const QString zeile = QStringLiteral("Codezahlen geprüft: %1 % (%2 von %3)")
                                  .arg(prozent)
                                  .arg(zahl(geprueft), zahl(gesamt_));
        std::fputs((terminal_ ? QLatin1Char('\r') + zeile : zeile + QLatin1Char('\n'))
                       .toUtf8()
                       .constData(),
                   stderr);
        std::fflush(stderr);
    }

private:
    int64_t gesamt_;
    bool terminal_;
    bool gezeigt_ = false;
    int64_t letztes_ = -1;
    std::chrono::steady_clock::time_point anfang_ = std::chrono::steady_clock::now();
};

struct Codezahlfund {
    int32_t codezahl;
    borkan::Analyseergebnis analyse; // of the text under its shuffled alphabet
};

// The code number whose shuffled alphabet fits the known beginning, the best analysis
// deciding between several that fit.
Codezahlfund codezahlFinden(const Auftrag& a, std::string_view basis, const std::string& kern)
{
    const std::string bekanntRoh =
        borkan::TextAusDateiinhalt(textdatei::lesen(*a.bekannt).toStdString());
    const std::optional<borkan::Krippe> krippe =
        borkan::KrippeAnlegen(kern, alsKernbytes(bekanntRoh, a.utf8), basis);
    if (!krippe)
        throw Eingabefehler("Der bekannte Anfang kann nicht der Anfang dieses Textes sein: "
                            "Zeichen außerhalb des Alphabets oder die Länge passen nicht");
    if (krippe->klar.size() < borkan::MindestzeichenKrippe)
        throw Eingabefehler(
            QStringLiteral("Der bekannte Anfang ist zu kurz: er hat %1 Zeichen des Alphabets, "
                           "nötig sind mindestens %2")
                .arg(zahl(static_cast<int64_t>(krippe->klar.size())),
                     zahl(static_cast<int64_t>(borkan::MindestzeichenKrippe)))
                .toStdString());
    std::vector<int32_t> treffer;
    {
        Fortschritt fortschritt(a.bisCodezahl - a.vonCodezahl + 1);
        treffer = borkan::CodezahlenSuchen(basis, *krippe, a.vonCodezahl, a.bisCodezahl + 1,
                                           std::max(1u, std::thread::hardware_concurrency()),
                                           std::ref(fortschritt));
    }
    if (treffer.empty())
        throw Eingabefehler(QStringLiteral("Keine Codezahl von %1 bis %2 passt zum bekannten "
                                           "Anfang")
                                .arg(zahl(a.vonCodezahl), zahl(a.bisCodezahl))
                                .toStdString());
    std::optional<Codezahlfund> beste;
    for (std::size_t i = 0; i < std::min<std::size_t>(treffer.size(), 20); ++i) {
        borkan::Analyseergebnis e =
            borkan::SchluesselAnalysieren(kern, gemischt(basis, treffer[i]));
        if (!beste || e.zuversicht > beste->analyse.zuversicht)
            beste = Codezahlfund{treffer[i], std::move(e)};
    }
    return std::move(*beste);
}

} // namespace

void analysieren(const Auftrag& a)
{
    const std::string_view basis =
        a.erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
    std::string roh = allesLesen(a.eingabe);
    if (roh.empty())
        throw Eingabefehler(std::string(borkan::NichtsZuVerarbeitenText));
    const std::string kern = alsKernbytes(roh, a.utf8);

    borkan::Alphabet alphabet(basis);
    borkan::Analyseergebnis analyse;
    if (a.gemischt) {
        genugZeichen(borkan::AlphabetZeichen(kern, basis));
        Codezahlfund fund = codezahlFinden(a, basis, kern);
        alphabet = gemischt(basis, fund.codezahl);
        analyse = std::move(fund.analyse);
        berichten(QStringLiteral("Codezahl: %1").arg(fund.codezahl));
    } else {
        analyse = borkan::SchluesselAnalysieren(kern, alphabet);
    }
    double zuversicht = 0;
    const std::string wort = schluesselFinden(analyse, alphabet, zuversicht);
    const auto laenge = static_cast<int32_t>(alphabet.size());
    const borkan::Zahlenfolge folge = borkan::ZahlenfolgeBilden(wort, alphabet, laenge);

    // Only the first line is shown; the run from the start shifts it as the whole text.
    std::string klar = kern.substr(0, kern.find('\n'));
    borkan::Verschiebelauf(alphabet, laenge, folge, borkan::Entschluesseln)
        .Verschieben(klar.data(), klar.data() + klar.size());
    int64_t imAlphabet = 0;
    for (const char c : wort)
        imAlphabet += borkan::ZeichenPosition(alphabet, c) > 0;
    berichten(QStringLiteral("Schlüssellänge: %1 Zeichen, davon %2 im Alphabet")
                  .arg(zahl(static_cast<int64_t>(wort.size())), zahl(imAlphabet)));
    berichten(QStringLiteral("Zuversicht: %1 %").arg(std::lround(zuversicht * 100)));
    // A one-line file is all first line: a terminal gets its start.
    QString ersteZeile = zeichensatz::dekodieren(klar);
    ersteZeile.replace(QChar(0), QChar(0xFFFD)); // what Windows-1252 lacks, under --utf8
    if (ersteZeile.size() > 200)
        ersteZeile = ersteZeile.left(200) + QStringLiteral(" …");
    berichten(QStringLiteral("Erste Zeile: %1").arg(ersteZeile));

    Ausgabe ausgabe(a.ausgabe);
    std::string bytes;
    if (a.klartext) {
        Verschiebestrom strom(
            borkan::Verschiebelauf(alphabet, laenge, folge, borkan::Entschluesseln), a.utf8);
        std::string text = std::move(roh);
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
