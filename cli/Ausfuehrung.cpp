#include "cli/Ausfuehrung.h"

#include "cli/Analyse.h"
#include "cli/EinAusgabe.h"
#include "cli/Fehler.h"
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "core/Befehlsregeln.h"
#include "core/Dateiformat.h"
#include "core/Mischen.h"
#include "core/Zahlenfolge.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"

#include <algorithm>

namespace cli {
namespace {

// As the alphabet menu leaves it: a shuffle seeds the generator from the code number.
borkan::Alphabet alphabetWaehlen(const Auftrag& a, borkan::Zufallsgenerator& generator)
{
    const std::string_view basis =
        a.erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
    if (!a.codezahl)
        return borkan::Alphabet(basis);
    return borkan::AlphabetAusCodezahl(generator, a.codezahl->toStdString(), basis);
}

// The key word area's text as the core's bytes, as loading the file or typing the word
// would leave it. A file's bytes are that already: Windows-1252 decodes each byte to a unit
// of its own, which the key word rule turns back into that byte.
std::string schluesselwortBytes(const Auftrag& a)
{
    if (a.schluesselwortDatei)
        return textdatei::bytesAusInhalt(textdatei::lesen(*a.schluesselwortDatei));
    QString text = a.schluesselwort.value_or(QString());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return zeichensatz::schluesselwortBytes(text);
}

void startPruefen(bool eingabeLeer, std::string_view wort)
{
    const borkan::Startpruefung p = borkan::StartPruefen(eingabeLeer, wort);
    if (p != borkan::Startpruefung::Bereit)
        throw Eingabefehler(std::string(borkan::StartMeldung(p)));
}

void verschieben(const Auftrag& a, int32_t richtung)
{
    borkan::Zufallsgenerator generator;
    const borkan::Alphabet alphabet = alphabetWaehlen(a, generator);
    const std::string wortBytes = schluesselwortBytes(a);
    Eingabe eingabe(a.eingabe);
    // The text is empty when the file is, or begins with the NUL that ends it.
    std::span<char> stueck = eingabe.lesen();
    const bool leer = stueck.empty() || stueck.front() == '\0';
    const std::string wort = borkan::SchluesselwortLesen(wortBytes);
    startPruefen(leer, wort);
    const auto laenge = static_cast<int32_t>(alphabet.size());
    Verschiebestrom strom(borkan::Verschiebelauf(alphabet, laenge,
                                                 borkan::ZahlenfolgeBilden(wort, alphabet, laenge),
                                                 richtung),
                          a.utf8);

    Ausgabe ausgabe(a.ausgabe);
    for (; !stueck.empty() && !strom.beendet(); stueck = eingabe.lesen())
        ausgabe.schreiben(strom.verschieben(std::string_view(stueck.data(), stueck.size())));
    ausgabe.schreiben(strom.abschliessen());
    ausgabe.abschliessen();
}

// One line and its line break, as saving an area that holds it writes it.
void zeileAusgeben(const Auftrag& a, std::string zeile)
{
    std::string bytes;
    if (a.utf8) {
        const QByteArray utf8 = zeichensatz::dekodieren(zeile).toUtf8();
        bytes.assign(utf8.constData(), std::size_t(utf8.size()));
    } else {
        bytes = std::move(zeile);
    }
    bytes += "\r\n";
    Ausgabe ausgabe(a.ausgabe);
    ausgabe.schreiben(bytes);
    ausgabe.abschliessen();
}

void zahlenfolge(const Auftrag& a)
{
    borkan::Zufallsgenerator generator;
    const borkan::Alphabet alphabet = alphabetWaehlen(a, generator);
    const std::string wort = borkan::SchluesselwortLesen(schluesselwortBytes(a));
    startPruefen(false, wort);
    const auto folge =
        borkan::ZahlenfolgeBilden(wort, alphabet, static_cast<int32_t>(alphabet.size()));
    // Written a stretch of fields at a time, so that ten million entries need no line of
    // ninety million bytes. Digits and spaces are the same bytes in UTF-8.
    const auto n = static_cast<int32_t>(wort.size());
    constexpr int32_t Felder = 1 << 16;
    Ausgabe ausgabe(a.ausgabe);
    for (int32_t erstes = 1; erstes <= n; erstes += Felder)
        ausgabe.schreiben(
            borkan::ZahlenfolgeFelder(folge, n, erstes, std::min(Felder, n - erstes + 1)));
    ausgabe.schreiben("\r\n");
    ausgabe.abschliessen();
}

void schluesselwort(const Auftrag& a)
{
    borkan::Zufallsgenerator generator;
    generator.StartwertAusUhrzeit(); // as at the window's start; a shuffle seeds anew
    const borkan::Alphabet alphabet = alphabetWaehlen(a, generator);
    const int32_t laenge = borkan::SchluesselwortLaengeLesen(a.laenge.toStdString());
    if (auto abgelehnt = borkan::SchluesselwortLaengePruefen(laenge))
        throw Eingabefehler(*abgelehnt);
    zeileAusgeben(a, borkan::SchluesselwortErzeugen(generator, alphabet,
                                                    static_cast<int32_t>(alphabet.size()), laenge));
}

} // namespace

void ausfuehren(const Auftrag& a)
{
    if (a.nurText) {
        const QByteArray text = a.nurText->toLocal8Bit();
        Ausgabe ausgabe({});
        ausgabe.schreiben(std::string_view(text.constData(), std::size_t(text.size())));
        ausgabe.abschliessen();
        return;
    }
    switch (a.befehl) {
    case Befehl::Verschluesseln: verschieben(a, borkan::Verschluesseln); break;
    case Befehl::Entschluesseln: verschieben(a, borkan::Entschluesseln); break;
    case Befehl::Zahlenfolge: zahlenfolge(a); break;
    case Befehl::Schluesselwort: schluesselwort(a); break;
    case Befehl::Analysieren: analysieren(a); break;
    }
}

} // namespace cli
