#include "cli/Analyse.h"

#include "analyse/Abstimmung.h"
#include "analyse/Analyse.h"
#include "analyse/Codezahlanalyse.h"
#include "analyse/Ersatzschluessel.h"
#include "analyse/Meldungen.h"
#include "cli/EinAusgabe.h"
#include "cli/Fehler.h"
#include "cli/Strom.h"
#include "core/Alphabete.h"
#include "core/Befehlsregeln.h"
#include "core/Dateiformat.h"
#include "core/Verschiebung.h"
#include "core/Zahlenfolge.h"
#include "dateien/Textdatei.h"
#include "dateien/Zeichensatz.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include <unistd.h>

namespace cli {
namespace {

std::string alsKernbytes(const std::string& roh, bool utf8)
{
    return utf8 ? zeichensatz::kodierenMitNul(QString::fromUtf8(roh.data(), qsizetype(roh.size())))
                : roh;
}

void berichten(const std::string& zeile)
{
    std::fputs((zeile + '\n').c_str(), stderr);
}

// The input's beginning, as far as the analysis reads it: up to HoechstzeichenAnalyse
// alphabet characters and a little beyond, for the last one's context, or at most
// HoechstbytesAnalyse bytes. The rest is left in the input for --klartext to stream.
struct Anfang {
    std::string datei; // the file bytes read
    std::string roh;   // their text, line breaks as '\n', in the input's encoding
    std::string kern;  // the same as the core's bytes
    bool ganz = false; // the input ended within it
};

Anfang anfangLesen(Eingabe& eingabe, std::string_view basis, bool utf8)
{
    std::array<bool, 256> imAlphabet{};
    for (const char c : basis)
        imAlphabet[static_cast<unsigned char>(c)] = true;
    Anfang a;
    borkan::DateiinhaltLeser leser;
    int64_t gezaehlt = 0;
    // Under UTF-8 each lead byte of a longer sequence counts, as it may be an umlaut: the
    // count is never below the characters' and stops reading no later than it should.
    while (gezaehlt <= analyse::HoechstzeichenAnalyse + 64
           && static_cast<int64_t>(a.roh.size()) < analyse::HoechstbytesAnalyse) {
        if (leser.Beendet()) {
            a.ganz = true;
            break;
        }
        const std::span<char> stueck = eingabe.lesen();
        if (stueck.empty()) {
            a.ganz = true;
            break;
        }
        a.datei.append(stueck.data(), stueck.size());
        const std::size_t vorher = a.roh.size();
        leser.Lesen(std::string_view(stueck.data(), stueck.size()), a.roh);
        for (std::size_t i = vorher; i < a.roh.size(); ++i) {
            const auto c = static_cast<unsigned char>(a.roh[i]);
            gezaehlt += imAlphabet[c] || (utf8 && c >= 0xC0);
        }
    }
    a.kern = alsKernbytes(a.roh, utf8);
    return a;
}

// The search's progress as the window tells it (share of the code numbers searched, the
// time left), once the search has run a second: rewritten in place on a terminal, a line
// every tenth elsewhere.
class Fortschritt {
public:
    Fortschritt(int64_t von, int64_t bis) : von_(von), bis_(bis), terminal_(isatty(fileno(stderr)))
    {
    }
    ~Fortschritt()
    {
        if (gezeigt_ && terminal_)
            std::fputs("\n", stderr);
    }
    void operator()(double anteil)
    {
        const double sekunden =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang_).count();
        if (sekunden < 1)
            return;
        const auto zehntel = static_cast<int>(analyse::GesuchterAnteil(anteil) * 10);
        if (!terminal_ && zehntel == letztes_ && gezeigt_)
            return;
        gezeigt_ = true;
        letztes_ = zehntel;
        const std::string zeile = analyse::SuchfortschrittMeldung(anteil, von_, bis_, sekunden);
        // On a terminal the line is rewritten: what a longer one left behind is blanked.
        std::string ausgabe = terminal_ ? "\r" + zeile : zeile + "\n";
        if (terminal_ && zeile.size() < laenge_)
            ausgabe += std::string(laenge_ - zeile.size(), ' ');
        laenge_ = std::max(laenge_, zeile.size());
        std::fputs(ausgabe.c_str(), stderr);
        std::fflush(stderr);
    }

private:
    int64_t von_, bis_;
    bool terminal_;
    bool gezeigt_ = false;
    int letztes_ = -1;
    std::size_t laenge_ = 0;
    std::chrono::steady_clock::time_point anfang_ = std::chrono::steady_clock::now();
};

// The analysis' refusals are the user's input refused; a row not to rely on is exit 3.
void pruefen(const analyse::Analyseergebnis& e)
{
    switch (e.befund) {
    case analyse::Befund::Gefunden: return;
    case analyse::Befund::Unsicher: throw KeinVerlaesslicherSchluessel(e.meldung);
    default: throw Eingabefehler(e.meldung);
    }
}

} // namespace

void analysieren(const Auftrag& a)
{
    const std::string_view basis =
        a.erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
    Eingabe eingabe(a.eingabe);
    Anfang anfang = anfangLesen(eingabe, basis, a.utf8);
    if (anfang.roh.empty() && anfang.ganz)
        throw Eingabefehler(std::string(borkan::NichtsZuVerarbeitenText));

    borkan::Alphabet alphabet(basis);
    analyse::Analyseergebnis analyse;
    if (a.gemischt) {
        const std::string bekannt = alsKernbytes(
            borkan::TextAusDateiinhalt(textdatei::lesen(*a.bekannt).toStdString()), a.utf8);
        analyse::Codezahlfund fund;
        {
            Fortschritt fortschritt(a.vonCodezahl, a.bisCodezahl);
            analyse::Rueckmeldung rueckmeldung;
            rueckmeldung.fortschritt = std::ref(fortschritt);
            fund = analyse::CodezahlFinden(
                anfang.kern, bekannt, basis, a.vonCodezahl, a.bisCodezahl,
                std::max(1u, std::thread::hardware_concurrency()), rueckmeldung);
        }
        if (!fund.gefunden)
            throw Eingabefehler(fund.meldung);
        berichten("Codezahl: " + std::to_string(fund.codezahl));
        alphabet = std::move(fund.alphabet);
        analyse = std::move(fund.analyse);
    } else {
        analyse = analyse::SchluesselAnalysieren(anfang.kern, alphabet);
    }
    pruefen(analyse);

    const std::optional<std::string> wort =
        analyse::Ersatzschluesselwort(analyse.verschiebungen, alphabet);
    if (!wort && !a.klartext)
        throw Eingabefehler(analyse::KeinSchluesselwortMeldung());
    const auto laenge = static_cast<int32_t>(alphabet.size());
    // The key word's row, or where there is none the row of shifts itself: both shift alike.
    borkan::Zahlenfolge folge(analyse.verschiebungen.size() + 1, 0);
    if (wort)
        folge = borkan::ZahlenfolgeBilden(*wort, alphabet, laenge);
    else
        std::copy(analyse.verschiebungen.begin(), analyse.verschiebungen.end(), folge.begin() + 1);

    int64_t imAlphabet = analyse.imAlphabet;
    if (wort) {
        imAlphabet = 0;
        for (const char c : *wort)
            imAlphabet += borkan::ZeichenPosition(alphabet, c) > 0;
    }
    berichten("Schlüssellänge: " + analyse::DeutscheZahl(analyse.laenge) + " Zeichen, davon "
              + analyse::DeutscheZahl(imAlphabet) + " im Alphabet");
    berichten("Zuversicht: " + std::to_string(std::lround(analyse.zuversicht * 100)) + " %");
    berichten("Versuchte Schlüssellängen: 1 bis " + analyse::DeutscheZahl(analyse.laengster));
    // Only the start of the first line is shown; the run from the start shifts it as the
    // whole text.
    std::string klar = anfang.kern.substr(0, std::min(anfang.kern.find('\n'), std::size_t{1000}));
    borkan::Verschiebelauf(alphabet, laenge, folge, borkan::Entschluesseln)
        .Verschieben(klar.data(), klar.data() + klar.size());
    QString ersteZeile = zeichensatz::dekodieren(klar);
    ersteZeile.replace(QChar(0), QChar(0xFFFD)); // what Windows-1252 lacks, under --utf8
    if (ersteZeile.size() > 200)
        ersteZeile = ersteZeile.left(200) + QStringLiteral(" …");
    berichten("Erste Zeile: " + ersteZeile.toStdString());

    Ausgabe ausgabe(a.ausgabe);
    std::string bytes;
    if (a.klartext) {
        Verschiebestrom strom(
            borkan::Verschiebelauf(alphabet, laenge, folge, borkan::Entschluesseln), a.utf8);
        // The beginning read, then the rest of the input piece by piece.
        for (std::size_t i = 0; i < anfang.datei.size(); i += Stueckgroesse)
            ausgabe.schreiben(
                strom.verschieben(std::string_view(anfang.datei).substr(i, Stueckgroesse)));
        if (!anfang.ganz)
            for (std::span<char> stueck = eingabe.lesen(); !stueck.empty() && !strom.beendet();
                 stueck = eingabe.lesen())
                ausgabe.schreiben(
                    strom.verschieben(std::string_view(stueck.data(), stueck.size())));
        bytes = strom.abschliessen();
    } else if (a.utf8) {
        bytes = zeichensatz::dekodieren(*wort).toUtf8().toStdString() + "\r\n";
    } else {
        bytes = *wort + "\r\n";
    }
    ausgabe.schreiben(bytes);
    ausgabe.abschliessen();
}

} // namespace cli
