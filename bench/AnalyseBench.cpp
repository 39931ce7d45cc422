// borkan-cli analysieren over the grid of key lengths and text lengths, on German prose the
// statistics never saw (bench/texte/pruefung): which share of the cases the command answers
// with a key word that decrypts the text (at least 98 % of the alphabet characters), how
// sure it says it is, how long one case takes on one core, and with --programm how much
// memory the command takes. Then the code number from a known beginning, and Google
// Benchmark times a few single cases.
//
//   analyse_bench [--faelle=N] [--kerne=K] [--programm=BORKAN_CLI] [--krippe] [--eichen]
//                 [--spalte=S] [--ohne-tabelle] [Google Benchmark flags]
//
// --spalte=0, 1 or 2 runs only one column (capitals, mixed case, Erweitert).
// --programm runs that borkan-cli as a process for every case (so an older one can be
// compared), instead of the analysis in this process. --eichen prints one line per case of
// the calibration texts (bench/texte/eichung) for tools/zuversicht_eichen.py instead.
#include "bench/Analysefaelle.h"

#include "analyse/Abstimmung.h"
#include "analyse/Codezahlanalyse.h"
#include "core/Mischen.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

using namespace borkan;

namespace {

const int Schluessellaengen[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 30, 40, 60, 80, 100, 0};
const int64_t Textlaengen[] = {50, 100, 150, 200, 300, 400, 800, 1600, 3200};
const Spalte Spalten[] = {Spalte::Grossbuchstaben, Spalte::Gemischt, Spalte::Erweitert};

std::string schluesselName(int n)
{
    return n == 0 ? "typed" : std::to_string(n);
}

// What one case gave.
struct Antwort {
    bool berichtet = false; // a key word came back (exit 0)
    bool richtig = false;   // and it decrypts the text
    double anteil = 0;      // of the alphabet characters decrypted right
    double zuversicht = -1; // as reported, 0 to 1; -1: none
    double sekunden = 0;
    long speicherKb = 0; // the process's peak, with --programm
    analyse::Zuversichtsmerkmale merkmale;
};

// The analysis in this process, as borkan-cli analysieren runs it.
Antwort imProzess(std::string_view alphabet, const Fall& f)
{
    Antwort a;
    const auto anfang = std::chrono::steady_clock::now();
    const analyse::Analyseergebnis e = analyse::SchluesselAnalysieren(f.geheim, alphabet);
    std::optional<std::string> wort;
    if (e.befund == analyse::Befund::Gefunden)
        wort = analyse::Ersatzschluesselwort(e.verschiebungen, alphabet);
    a.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    a.zuversicht = e.zuversicht;
    a.merkmale = e.merkmale;
    // Right or not, whatever was reported: the calibration needs both.
    const std::string klar = analyse::Entschluesseln(f.geheim, alphabet, e.verschiebungen);
    a.anteil = e.verschiebungen.empty() ? 0 : analyse::AnteilRichtig(alphabet, f.klar, klar);
    a.berichtet = wort.has_value();
    if (wort)
        a.anteil = analyse::AnteilRichtig(
            alphabet, f.klar,
            analyse::MitSchluesselwort(f.geheim, alphabet, *wort, Entschluesseln));
    a.richtig = a.anteil >= analyse::RichtigAbAnteil;
    return a;
}

std::string dateiLesen(const std::string& pfad)
{
    std::ifstream d(pfad, std::ios::binary);
    std::stringstream s;
    s << d.rdbuf();
    return s.str();
}

// The program as a process over the code file, its peak memory from wait4.
Antwort alsProzess(const std::string& programm, std::string_view alphabet, const Fall& f,
                   const std::string& ordner, std::size_t nummer)
{
    const std::string basis = ordner + "/" + std::to_string(nummer);
    const std::string eingabe = basis + ".cod", ausgabe = basis + ".swd", fehler = basis + ".err";
    {
        std::ofstream d(eingabe, std::ios::binary);
        d << f.geheim;
    }
    const bool erweitert = alphabet.size() != StandardAlphabet.size();
    Antwort a;
    const auto anfang = std::chrono::steady_clock::now();
    const pid_t kind = fork();
    if (kind == 0) {
        const int e = open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(e, 2);
        std::vector<const char*> argv{programm.c_str(), "analysieren"};
        if (erweitert) {
            argv.push_back("-a");
            argv.push_back("erweitert");
        }
        for (const std::string* s : {&eingabe})
            argv.push_back(s->c_str());
        argv.push_back("-o");
        argv.push_back(ausgabe.c_str());
        argv.push_back(nullptr);
        execv(programm.c_str(), const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int status = 0;
    rusage nutzung{};
    wait4(kind, &status, 0, &nutzung);
    a.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    a.speicherKb = nutzung.ru_maxrss;
    const std::string bericht = dateiLesen(fehler);
    std::smatch treffer;
    if (std::regex_search(bericht, treffer, std::regex("Zuversicht:? ([0-9]+) %")))
        a.zuversicht = std::stod(treffer[1]) / 100;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::string wort = dateiLesen(ausgabe);
        while (!wort.empty() && (wort.back() == '\n' || wort.back() == '\r'))
            wort.pop_back();
        a.berichtet = true;
        a.anteil = wort.empty()
                       ? 0
                       : analyse::AnteilRichtig(
                           alphabet, f.klar,
                           analyse::MitSchluesselwort(f.geheim, alphabet, wort, Entschluesseln));
        a.richtig = a.anteil >= analyse::RichtigAbAnteil;
    }
    for (const std::string* s : {&eingabe, &ausgabe, &fehler})
        std::remove(s->c_str());
    return a;
}

struct Lauf {
    int faelle = 5;
    unsigned kerne = 1;
    std::string programm; // empty: in this process
    std::string ordner;   // for the program's files
};

// Runs `anzahl` jobs on `kerne` threads, one case each.
template <typename Arbeit>
void verteilen(std::size_t anzahl, unsigned kerne, Arbeit arbeit)
{
    std::atomic<std::size_t> naechster{0};
    std::vector<std::thread> faeden;
    for (unsigned k = 0; k < kerne; ++k)
        faeden.emplace_back([&] {
            for (std::size_t i; (i = naechster++) < anzahl;)
                arbeit(i);
        });
    for (auto& t : faeden)
        t.join();
}

Antwort beantworten(const Lauf& lauf, std::string_view alphabet, const Fall& f, std::size_t i)
{
    return lauf.programm.empty() ? imProzess(alphabet, f)
                                 : alsProzess(lauf.programm, alphabet, f, lauf.ordner, i);
}

std::string prosaFuer(Spalte s, const std::string& korpus)
{
    return s == Spalte::Grossbuchstaben ? grossGeschrieben(korpus) : korpus;
}

struct Auftrag {
    int schluessel;
    int64_t zeichen;
    int fall;
};

std::vector<Auftrag> gitter(int faelle)
{
    std::vector<Auftrag> a;
    for (const int n : Schluessellaengen)
        for (const int64_t z : Textlaengen)
            if (2 * n <= z) // no key longer than half the text
                for (int f = 0; f < faelle; ++f)
                    a.push_back({n, z, f});
    return a;
}

unsigned saatVon(const Auftrag& a, Spalte s, unsigned versatz)
{
    return static_cast<unsigned>(a.schluessel * 100000 + a.zeichen * 10 + a.fall)
           + 7919u * static_cast<unsigned>(s) + versatz;
}

// Of the reports that said p %, how many were right, in bands of 10.
void eichtafel(const std::vector<Antwort>& antworten)
{
    int anzahl[10] = {}, richtig[10] = {};
    for (const Antwort& a : antworten) {
        if (a.zuversicht < 0)
            continue;
        const int band = std::min(9, static_cast<int>(a.zuversicht * 10));
        ++anzahl[band];
        richtig[band] += a.richtig;
    }
    std::printf("confidence band | cases | right\n");
    for (int b = 0; b < 10; ++b)
        if (anzahl[b])
            std::printf("  %3d-%3d %%     | %5d | %5.1f %%\n", 10 * b, b == 9 ? 100 : 10 * b + 9,
                        anzahl[b], 100.0 * richtig[b] / anzahl[b]);
}

void tabelle(Spalte spalte, const std::string& korpus, const Lauf& lauf)
{
    const std::string_view alphabet = alphabetVon(spalte);
    const std::string prosa = prosaFuer(spalte, korpus);
    const std::vector<Auftrag> auftraege = gitter(lauf.faelle);
    std::vector<Antwort> antworten(auftraege.size());
    verteilen(auftraege.size(), lauf.kerne, [&](std::size_t i) {
        const Auftrag& a = auftraege[i];
        const Fall f = fallBauen(spalte, prosa, a.schluessel, a.zeichen, saatVon(a, spalte, 0));
        antworten[i] = beantworten(lauf, alphabet, f, i);
    });

    std::map<std::pair<int, int64_t>, std::vector<const Antwort*>> zellen;
    for (std::size_t i = 0; i < auftraege.size(); ++i)
        zellen[{auftraege[i].schluessel, auftraege[i].zeichen}].push_back(&antworten[i]);
    std::printf("\n%s: solved/cases (a key word reported that decrypts the text), median and "
                "max seconds per case\n",
                nameVon(spalte));
    std::printf("  key \\ chars");
    for (const int64_t z : Textlaengen)
        std::printf(" | %17lld", static_cast<long long>(z));
    std::printf("\n");
    auto geloest = [](const Antwort* a) { return a->berichtet && a->richtig; };
    for (const int n : Schluessellaengen) {
        std::printf("%13s", schluesselName(n).c_str());
        for (const int64_t z : Textlaengen) {
            const auto it = zellen.find({n, z});
            if (it == zellen.end()) {
                std::printf(" | %17s", "");
                continue;
            }
            std::vector<double> zeiten;
            int g = 0;
            for (const Antwort* a : it->second) {
                zeiten.push_back(a->sekunden);
                g += geloest(a);
            }
            std::sort(zeiten.begin(), zeiten.end());
            std::printf(" | %2d/%-2zu %5.2f %5.2f", g, it->second.size(), zeiten[zeiten.size() / 2],
                        zeiten.back());
        }
        std::printf("\n");
    }
    // The shortest text from which every case of it and of every longer text is solved.
    auto abWann = [&](int von, int bis) {
        int64_t ab = -1;
        for (auto it = std::rbegin(Textlaengen); it != std::rend(Textlaengen); ++it) {
            bool alle = true, gab = false;
            for (const int n : Schluessellaengen)
                if (n >= von && n <= bis)
                    if (const auto z = zellen.find({n, *it}); z != zellen.end()) {
                        gab = true;
                        for (const Antwort* a : z->second)
                            alle = alle && geloest(a);
                    }
            if (!alle || !gab)
                break;
            ab = *it;
        }
        return static_cast<long long>(ab);
    };
    std::printf("solved in every case from: keys 3-12: %lld, 20: %lld, 30: %lld, 40: %lld, 60: "
                "%lld, 80: %lld, 100: %lld, typed: %lld characters\n",
                abWann(3, 12), abWann(20, 20), abWann(30, 30), abWann(40, 40), abWann(60, 60),
                abWann(80, 80), abWann(100, 100), abWann(0, 0));
    std::vector<double> zeiten;
    int g = 0, falschUeber60 = 0, falschBerichtet = 0, nichtBerichtet = 0;
    long speicher = 0;
    for (std::size_t i = 0; i < antworten.size(); ++i) {
        const Antwort& a = antworten[i];
        if (auftraege[i].schluessel == 0)
            continue; // the grid is the random key words'
        zeiten.push_back(a.sekunden);
        g += geloest(&a);
        falschBerichtet += a.berichtet && !a.richtig;
        falschUeber60 += a.berichtet && !a.richtig && a.zuversicht > 0.6;
        nichtBerichtet += !a.berichtet;
        speicher = std::max(speicher, a.speicherKb);
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::printf("whole grid (keys 3-100): %.1f %% solved of %zu, %d wrong keys reported (%d of "
                "them above 60 %%), %d without a key; median %.2f s, slowest %.2f s",
                100.0 * g / static_cast<double>(zeiten.size()), zeiten.size(), falschBerichtet,
                falschUeber60, nichtBerichtet, zeiten[zeiten.size() / 2], zeiten.back());
    if (speicher > 0)
        std::printf(", peak memory %.1f MB", speicher / 1024.0);
    std::printf("\n");
    for (std::size_t i = 0; i < antworten.size(); ++i)
        if (antworten[i].berichtet && !antworten[i].richtig)
            std::printf(
                "  wrong key reported: key %s, %lld characters, case %d: confidence %.0f %%, "
                "%.0f %% decrypted right\n",
                schluesselName(auftraege[i].schluessel).c_str(),
                static_cast<long long>(auftraege[i].zeichen), auftraege[i].fall,
                100 * antworten[i].zuversicht, 100 * antworten[i].anteil);
    eichtafel(antworten);
    std::fflush(stdout);
}

// Texts that are no German under the alphabet: the command must not report a key, unless
// it decrypts the text right (two rows together can be one).
struct Gegenfall {
    const char* name;
    std::function<Fall(std::mt19937&, int64_t)> bauen;
    Spalte spalte;
};

void gegenfaelle(const std::string& korpus, const std::string& englisch, const Lauf& lauf,
                 int nurSpalte)
{
    const std::string gross = grossGeschrieben(korpus), englischGross = grossGeschrieben(englisch);
    auto verschluesselt = [](const std::string& prosa, std::string_view textAlphabet,
                             std::string_view alphabet, int64_t z, std::mt19937& zufall) {
        std::uniform_int_distribution<int> laenge(3, 40);
        Fall f;
        f.klar = textStueck(zufall, prosa, textAlphabet, z);
        f.geheim = analyse::MitSchluesselwort(
            f.klar, alphabet, zufallswort(zufall, alphabet, laenge(zufall)), Verschluesseln);
        return f;
    };
    auto keinDeutsch = [](Fall f) {
        f.klar = std::string(f.geheim.size(), '\0');
        return f;
    };
    auto zweimal = [](Fall f, std::string_view alphabet, std::mt19937& z) {
        f.geheim = analyse::MitSchluesselwort(f.geheim, alphabet, zufallswort(z, alphabet, 7),
                                              Verschluesseln);
        return f;
    };
    const std::string_view S = StandardAlphabet, E = ErweitertAlphabet;
    auto zufall = [](std::string_view alphabet) {
        return [alphabet](std::mt19937& z, int64_t n) {
            Fall f;
            f.geheim = randomText(z, alphabet, static_cast<std::size_t>(n));
            f.klar = std::string(f.geheim.size(), '\0');
            return f;
        };
    };
    auto gemischt = [](std::string_view basis, std::mt19937& z) {
        return shuffled(basis, static_cast<int32_t>(z() % 1000000000));
    };
    // clang-format off
    const std::vector<Gegenfall> arten = {
        {"random capitals", zufall(S), Spalte::Grossbuchstaben},
        {"random characters", zufall(E), Spalte::Erweitert},
        {"English, capitals", [&](std::mt19937& z, int64_t n) { return keinDeutsch(verschluesselt(englischGross, S, S, n, z)); }, Spalte::Grossbuchstaben},
        {"English, as written", [&](std::mt19937& z, int64_t n) { return keinDeutsch(verschluesselt(englisch, S, S, std::min<int64_t>(n, 100), z)); }, Spalte::Gemischt},
        {"English, Erweitert", [&](std::mt19937& z, int64_t n) { return keinDeutsch(verschluesselt(englisch, E, E, n, z)); }, Spalte::Erweitert},
        {"twice encrypted, capitals", [&](std::mt19937& z, int64_t n) { return zweimal(verschluesselt(gross, S, S, n, z), S, z); }, Spalte::Grossbuchstaben},
        {"twice encrypted, as written", [&](std::mt19937& z, int64_t n) { return zweimal(verschluesselt(korpus, S, S, n, z), S, z); }, Spalte::Gemischt},
        {"twice encrypted, Erweitert", [&](std::mt19937& z, int64_t n) { return zweimal(verschluesselt(korpus, E, E, n, z), E, z); }, Spalte::Erweitert},
        {"shuffled alphabet, capitals", [&](std::mt19937& z, int64_t n) { return verschluesselt(gross, S, gemischt(S, z), n, z); }, Spalte::Grossbuchstaben},
        {"shuffled alphabet, as written", [&](std::mt19937& z, int64_t n) { return verschluesselt(korpus, S, gemischt(S, z), n, z); }, Spalte::Gemischt},
        {"shuffled alphabet, Erweitert", [&](std::mt19937& z, int64_t n) { return verschluesselt(korpus, E, gemischt(E, z), n, z); }, Spalte::Erweitert},
        {"Erweitert's text as Standard", [&](std::mt19937& z, int64_t n) { return verschluesselt(korpus, S, E, n, z); }, Spalte::Gemischt},
        {"Standard's text as Erweitert", [&](std::mt19937& z, int64_t n) { return verschluesselt(korpus, E, S, n, z); }, Spalte::Erweitert},
    };
    // clang-format on
    std::printf("\nNot German under this alphabet (%d cases each over 50-3200 characters): keys "
                "reported that do not decrypt it / that do, highest confidence of a wrong one\n",
                lauf.faelle * static_cast<int>(std::size(Textlaengen)));
    for (const Gegenfall& art : arten) {
        if (nurSpalte >= 0 && static_cast<int>(art.spalte) != nurSpalte)
            continue;
        std::vector<Antwort> antworten(static_cast<std::size_t>(lauf.faelle)
                                       * std::size(Textlaengen));
        verteilen(antworten.size(), lauf.kerne, [&](std::size_t i) {
            std::mt19937 z(static_cast<unsigned>(1000 + i));
            antworten[i] = beantworten(lauf, alphabetVon(art.spalte),
                                       art.bauen(z, Textlaengen[i % std::size(Textlaengen)]), i);
        });
        int falsch = 0, richtig = 0;
        double hoechste = 0;
        for (const Antwort& a : antworten) {
            falsch += a.berichtet && !a.richtig;
            richtig += a.berichtet && a.richtig;
            if (!a.richtig)
                hoechste = std::max(hoechste, a.zuversicht);
        }
        std::printf("  %-30s %3d / %3d of %3zu   %3.0f %%\n", art.name, falsch, richtig,
                    antworten.size(), 100 * hoechste);
    }
    std::fflush(stdout);
}

// One line per case for the fit: the column, the three measures, right or not.
void eichen(const std::string& korpus, const std::string& englisch, const Lauf& lauf)
{
    std::printf("spalte,art,schluessel,zeichen,guete,abweichung,abweichungZ,vorsprung,"
                "vorsprungJeZeichen,zeichenJeStelle,richtig\n");
    for (const Spalte spalte : Spalten) {
        const std::string_view alphabet = alphabetVon(spalte);
        const std::vector<Auftrag> auftraege = gitter(lauf.faelle);
        // The grid's cases, and as many that are no German or not under this alphabet.
        std::vector<Antwort> antworten(2 * auftraege.size());
        const std::string prosa = prosaFuer(spalte, korpus);
        const std::string fremd = prosaFuer(spalte, englisch);
        verteilen(antworten.size(), lauf.kerne, [&](std::size_t i) {
            const Auftrag& a = auftraege[i % auftraege.size()];
            Fall f;
            if (i < auftraege.size()) {
                f = fallBauen(spalte, prosa, a.schluessel, a.zeichen, saatVon(a, spalte, 333));
            } else {
                std::mt19937 zufall(saatVon(a, spalte, 555));
                // English as written has few capitals: no more than its text holds.
                const int64_t englisch =
                    spalte == Spalte::Gemischt ? std::min<int64_t>(a.zeichen, 100) : a.zeichen;
                const int zuerst = a.schluessel ? a.schluessel : 9;
                // The other alphabet's ciphertext: Erweitert's under Standard and back.
                const std::string_view anderes =
                    spalte == Spalte::Erweitert ? StandardAlphabet : ErweitertAlphabet;
                switch (i % 4) {
                case 0: // no German: nothing decrypts it right
                    f = fallBauen(spalte, fremd, a.schluessel, englisch, zufall());
                    f.klar = std::string(f.geheim.size(), '\0');
                    break;
                case 1: // right only where the two rows together are one
                    f = fallBauen(spalte, prosa, zuerst, a.zeichen, zufall());
                    f.geheim = analyse::MitSchluesselwort(
                        f.geheim, alphabet, zufallswort(zufall, alphabet, 5), Verschluesseln);
                    break;
                case 2:
                    f.klar = textStueck(zufall, prosa, alphabet, a.zeichen);
                    f.geheim = analyse::MitSchluesselwort(
                        f.klar, shuffled(alphabet, static_cast<int32_t>(zufall() % 99999)),
                        zufallswort(zufall, alphabet, zuerst), Verschluesseln);
                    break;
                default:
                    f.klar = textStueck(zufall, prosa, alphabet, a.zeichen);
                    f.geheim = analyse::MitSchluesselwort(
                        f.klar, anderes, zufallswort(zufall, anderes, zuerst), Verschluesseln);
                }
            }
            antworten[i] = imProzess(alphabet, f);
        });
        // art: 0 German of the grid, 1 English, 2 twice encrypted, 3 a shuffled alphabet,
        // 4 the other alphabet
        for (std::size_t i = 0; i < antworten.size(); ++i) {
            const Antwort& a = antworten[i];
            const Auftrag& auftrag = auftraege[i % auftraege.size()];
            const int art = i < auftraege.size() ? 0 : 1 + static_cast<int>(i % 4);
            std::printf(
                "%d,%d,%d,%lld,%.5f,%.5f,%.5f,%.5f,%.5f,%.5f,%d\n", static_cast<int>(spalte), art,
                auftrag.schluessel, static_cast<long long>(auftrag.zeichen), a.merkmale.guete,
                a.merkmale.abweichung, a.merkmale.abweichungZ, a.merkmale.vorsprung,
                a.merkmale.vorsprungJeZeichen, a.merkmale.zeichenJeStelle, a.richtig ? 1 : 0);
        }
    }
}

// The code number of a shuffled alphabet from the first 16 alphabet characters of the plain
// text, over the whole range on every core.
void krippen(const std::string& korpus, const Lauf& lauf)
{
    std::printf("\nCode number from a known beginning of 16 alphabet characters, all code "
                "numbers, %u threads\n",
                std::thread::hardware_concurrency());
    std::printf("  alphabet    key  code number  found  seconds\n");
    std::mt19937 zufall(99);
    for (const Spalte spalte : {Spalte::Grossbuchstaben, Spalte::Erweitert}) {
        const std::string_view basis = alphabetVon(spalte);
        const std::string prosa = prosaFuer(spalte, korpus);
        for (const int laenge : {5, 9, 14}) {
            const auto codezahl = static_cast<int32_t>(zufall() % 1000000000);
            const std::string klar = textStueck(zufall, prosa, basis, 1200);
            const std::string wort = zufallswort(zufall, basis, laenge);
            const std::string geheim =
                analyse::MitSchluesselwort(klar, shuffled(basis, codezahl), wort, Verschluesseln);
            std::size_t ende = 0;
            for (int gezaehlt = 0; gezaehlt < 16; ++ende)
                gezaehlt += ZeichenPosition(basis, klar[ende]) > 0;
            const auto anfang = std::chrono::steady_clock::now();
            bool gefunden = false;
            if (lauf.programm.empty()) {
                const analyse::Codezahlfund f =
                    analyse::CodezahlFinden(geheim, klar.substr(0, ende), basis, 0, 999'999'999,
                                            std::thread::hardware_concurrency());
                gefunden = f.gefunden && f.codezahl == codezahl;
            } else {
                const std::string b = lauf.ordner + "/krippe";
                std::ofstream(b + ".cod", std::ios::binary) << geheim;
                std::ofstream(b + ".txt", std::ios::binary) << klar.substr(0, ende) << "\n";
                const std::string befehl = lauf.programm + " analysieren --gemischt --bekannt " + b
                                           + ".txt" + (basis.size() > 26 ? " -a erweitert " : " ")
                                           + b + ".cod 2>&1 >/dev/null | grep -a '^Codezahl: '";
                FILE* p = popen(befehl.c_str(), "r");
                char zeile[256] = {};
                const bool gelesen = std::fgets(zeile, sizeof zeile, p) != nullptr;
                pclose(p);
                gefunden = gelesen && std::atoi(zeile + 10) == codezahl;
            }
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
            std::printf("  %-10s %4d  %11d  %5s  %7.1f\n",
                        spalte == Spalte::Erweitert ? "Erweitert" : "Standard", laenge, codezahl,
                        gefunden ? "yes" : "NO", s);
            std::fflush(stdout);
        }
    }
}

void BM_Analysieren(benchmark::State& state, Spalte spalte)
{
    static const std::string korpus = korpusLesen(BORKAN_PRUEFTEXTE);
    const std::string prosa = prosaFuer(spalte, korpus);
    const Fall f = fallBauen(spalte, prosa, static_cast<int>(state.range(0)), state.range(1), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(analyse::SchluesselAnalysieren(f.geheim, alphabetVon(spalte)));
    state.counters["geloest"] = imProzess(alphabetVon(spalte), f).richtig;
}

BENCHMARK_CAPTURE(BM_Analysieren, Grossbuchstaben, Spalte::Grossbuchstaben)
    ->Args({12, 200})
    ->Args({40, 400})
    ->Args({100, 3200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Analysieren, Gemischt, Spalte::Gemischt)
    ->Args({12, 200})
    ->Args({40, 400})
    ->Args({100, 3200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Analysieren, Erweitert, Spalte::Erweitert)
    ->Args({12, 100})
    ->Args({40, 200})
    ->Args({100, 3200})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Lauf lauf;
    bool ohneTabelle = false, mitKrippe = false, eichlauf = false;
    int nurSpalte = -1;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--faelle=", 9) == 0)
            lauf.faelle = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--kerne=", 8) == 0)
            lauf.kerne = static_cast<unsigned>(std::max(1, std::atoi(argv[i] + 8)));
        else if (std::strncmp(argv[i], "--programm=", 11) == 0)
            lauf.programm = argv[i] + 11;
        else if (std::strncmp(argv[i], "--spalte=", 9) == 0)
            nurSpalte = std::atoi(argv[i] + 9);
        else if (std::strcmp(argv[i], "--ohne-tabelle") == 0)
            ohneTabelle = true;
        else if (std::strcmp(argv[i], "--krippe") == 0)
            mitKrippe = true;
        else if (std::strcmp(argv[i], "--eichen") == 0)
            eichlauf = true;
        else
            rest.push_back(argv[i]);
    }
    std::string vorlage = "/tmp/analyse_bench-XXXXXX";
    if (const char* tmp = std::getenv("TMPDIR"))
        vorlage = std::string(tmp) + "/analyse_bench-XXXXXX";
    lauf.ordner = mkdtemp(vorlage.data()) ? vorlage : ".";

    const std::string englisch = prosaLesen(BORKAN_ENGLISCH);
    if (eichlauf) {
        eichen(korpusLesen(BORKAN_EICHTEXTE), englisch, lauf);
        std::filesystem::remove_all(lauf.ordner);
        return 0;
    }
    if (!ohneTabelle) {
        const std::string korpus = korpusLesen(BORKAN_PRUEFTEXTE);
        std::printf("Aims: every case solved from (keys 3-12 / 20 / 30 / 40) capitals only 50 / "
                    "100 / 150 / 200, mixed case 100 / 150 / 200 / 300, Erweitert 50 / 50 / 100 / "
                    "100; typed key words from 200 (capitals) and 400 (mixed); whole grid >= 97 %% "
                    "solved, no wrong key above 60 %%, median <= 0.5 s, slowest <= 5 s on one "
                    "core, memory <= 50 MB.\n");
        std::printf("Reporting threshold: %.0f %% confidence; %s.\n",
                    100 * analyse::Zuversichtsschwelle,
                    lauf.programm.empty() ? "the analysis in this process"
                                          : ("the program " + lauf.programm).c_str());
        for (const Spalte s : Spalten)
            if (nurSpalte < 0 || static_cast<int>(s) == nurSpalte)
                tabelle(s, korpus, lauf);
        gegenfaelle(korpus, englisch, lauf, nurSpalte);
    }
    if (mitKrippe)
        krippen(korpusLesen(BORKAN_PRUEFTEXTE), lauf);
    std::filesystem::remove_all(lauf.ordner);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
