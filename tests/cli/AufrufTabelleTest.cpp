// borkan-cli run as a program: input bytes and arguments in, output bytes, message and
// exit status out.
#include "Aufruf.h"

#include "core/Zahlenlesen.h"
#include "tests/hilfen/Dateien.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <Vorgabe.h>

using namespace borkan;

namespace {

// clang-format off
struct Fall {
    // Rows that need no key word file stop after the status and get nullopt. Passing "" still
    // makes a present, empty array, so LeereSchluesseldatei tests an empty file and not a missing
    // one.
    Fall(const char* n, QStringList arg, QByteArray ein, QByteArray aus, QByteArray m, int s,
         std::optional<QByteArray> datei = std::nullopt)
        : name(n), argumente(std::move(arg)), eingabe(std::move(ein)), ausgabe(std::move(aus)),
          meldung(std::move(m)), status(s), schluesseldatei(std::move(datei)) {}

    // Also serves as the test name suffix in the instantiation at the end, so it must be unique in
    // the table and use only characters that gtest accepts in names. The bare pointer works
    // because the rows pass string literals.
    const char* name;
    QStringList argumente;    // "@WORT" stands for the path of the key word file
    // A literal with a NUL inside must go through roh(): QByteArray built from a plain char
    // pointer ends at the first NUL, which would silently shorten the case.
    QByteArray eingabe;
    QByteArray ausgabe;
    QByteArray meldung;       // the whole of standard error
    // The rows keep three values apart: 0 for success, 1 for input, numbers or files that are
    // refused, 2 for a command line that is wrong in itself.
    int status;
    std::optional<QByteArray> schluesseldatei;
};
// clang-format on

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

// Reads the literals as UTF-8, so a row can write "Äa" or an emoji as an argument. Arguments with
// a NUL cannot be expressed here, since each one ends at its terminator.
QStringList a(std::initializer_list<const char*> teile)
{
    QStringList l;
    for (const char* t : teile)
        l << QString::fromUtf8(t);
    return l;
}

// Messages end in a single LF, while converted text ends its lines in CR LF. The umlauts are
// compared as the UTF-8 bytes of this source.
QByteArray meldung(const char* text)
{
    return QByteArray(text) + '\n';
}

const std::string_view S = StandardAlphabet;
const std::string_view E = ErweitertAlphabet;
// Mixes capitals, small letters, digits and punctuation over two lines, so that under the standard
// alphabet some characters shift and use up key numbers while others, such as the small letters,
// pass through.
const QByteArray Probe = "Der Schatz liegt UNTER der Linde,\r\n12 Schritte gen OSTEN.\r\n";

// Runs when gtest registers the suite, before the first test. Expected output is either a literal
// worked out by hand or a result of the core through wieDasFenster; the literals keep the table
// from merely comparing the core with itself. An example with key word "BA", numbers 2 1: in
// "A\r\nA\rA\nA" the first A moves two places to C, the second one place to B, then the numbers
// start over, giving C, B, C, B. A line break does not restart them.
std::vector<Fall> faelle()
{
    // Input that starts with a NUL counts as empty too, because the text ends there. With both
    // input and key word absent this message wins, so the program has to look at the input first.
    const QByteArray nichts = meldung("Es gibt nichts zu verarbeiten!");
    // Shared by key words that are missing, empty or made of line breaks alone: "\n\r\n" is empty
    // once its breaks are dropped, so the check has to come after the joining of the lines.
    const QByteArray keinWort = meldung("Du hast kein Schlüsselwort eingegeben!");
    // Expected by two spellings of one number: $1F is 1 * 16 + 15 = 31, and 000000031 is decimal
    // despite its leading zeros. The shuffled alphabets are locals, which is enough because
    // wieDasFenster turns them into bytes while the table is being built.
    const Alphabet s31 = shuffled(S, 31);
    // As the value after -c, "-5" is taken as a number. The same text standing alone is read as an
    // option, as the row NegativeLaengeOhneStriche shows.
    const Alphabet eMinus5 = shuffled(E, -5);
    // An empty code number is not the same as none: --codezahl= shuffles with the default number,
    // whereas a row without the option is compared with the unshuffled S.
    const Alphabet sVorgabe = shuffled(S, CodezahlLesen("", VorgabeCodezahl));
    const Alphabet s1 = shuffled(S, 1);
    // One generator serves both steps below. The key word has to continue from the state that the
    // shuffle leaves behind; seeding again in between would start the draws over and no longer
    // follow the program's order.
    Zufallsgenerator nachMischen;
    nachMischen.StartwertSetzen(1);
    // The returned alphabet is dropped, as s1 already holds the one shuffled with 1. The call is
    // needed for the random numbers it draws.
    AlphabetMischen(nachMischen, S);
    // The last argument is the length and has to agree with the "10" in the row
    // SchluesselwortNachDemMischenWiederholbar; the row itself appends the CR LF.
    const QByteArray wort10 =
        QByteArray::fromStdString(SchluesselwortErzeugen(nachMischen, s1, 26, 10));

    // clang-format off
    return {
        // Hand-checked: "B" gives the row 1; "BA" gives 2 1, as A is ranked before B.
        {"JederGrossbuchstabeUmEins", a({"verschluesseln", "-s", "B"}), "HALLO WELT\nabc",
         "IBMMP XFMU\r\nabc\r\n", {}, 0},
        {"ZWirdZuA", a({"verschluesseln", "-s", "B"}), "XYZ", "YZA\r\n", {}, 0},
        {"AWirdZurueckZuZ", a({"entschluesseln", "-s", "B"}), "ABC\r\n", "ZAB\r\n", {}, 0},
        {"FolgeLaeuftUeberJedeArtZeilenumbruch", a({"verschluesseln", "-s", "BA"}),
         "A\r\nA\rA\nA", "C\r\nB\r\nC\r\nB\r\n", {}, 0},
        {"LfCrSindZweiUmbrueche", a({"verschluesseln", "-s", "BA"}), "A\n\rA", "C\r\n\r\nB\r\n",
         {}, 0},
        {"LeereZeilenVerbrauchenKeineStelle", a({"verschluesseln", "-s", "BA"}), "\n\nA\n\nA\n",
         "\r\n\r\nC\r\n\r\nB\r\n", {}, 0},
        {"NulBeendetDenText", a({"verschluesseln", "-s", "BA"}), roh("AA\0AA\r\n"), "CB\r\n", {},
         0},
        {"LetzterUmbruchNichtDoppelt", a({"verschluesseln", "-s", "BA"}), "AB\r\n", "CC\r\n", {},
         0},
        {"EinUmbruchIstEineLeereZeile", a({"verschluesseln", "-s", "B"}), "\n", "\r\n", {}, 0},
        {"AndereBytesBleiben", a({"verschluesseln", "-s", "B"}), "\t\x01\x7F\xFF\xC4" "A",
         "\t\x01\x7F\xFF\xC4" "B\r\n", {}, 0},
        {"SchluesselOhneAlphabetzeichenAendertNichts", a({"verschluesseln", "-s", "abc"}),
         "HALLO", "HALLO\r\n", {}, 0},
        {"UmbruecheImSchluesselwortFallenWeg", a({"verschluesseln", "-s", "B\r\n\nA"}), "AAAA",
         "CBCB\r\n", {}, 0},
        {"StandardeingabeAlsStrich", a({"verschluesseln", "-s", "B", "-"}), "A", "B\r\n", {}, 0},
        // Hand-checked in the extended alphabet: z+1 = ä, space+1 = ß, 9+1 = space, €+1 = A.
        {"ErweitertVerschiebtKleinbuchstabenZiffernUndLeerzeichen",
         a({"verschluesseln", "-a", "erweitert", "-s", "B"}), "z 9\x80\t", "\xE4\xDF A\t\r\n",
         {}, 0},
        {"Utf8EinUndAus", a({"verschluesseln", "--alphabet=erweitert", "-s", "B", "--utf8"}),
         "z 9€\t", "äß A\t\r\n", {}, 0},
        {"Utf8ZeichenOhneWindows1252BleibenOhneStelle",
         a({"verschluesseln", "--utf8", "-s", "BA"}), "A→A 😀 A", "C→B 😀 C\r\n", {}, 0},
        {"Utf8BehaeltDieBytereihenfolgemarke", a({"verschluesseln", "--utf8", "-s", "B"}),
         "\xEF\xBB\xBF" "A",
         "\xEF\xBB\xBF" "B\r\n", {}, 0},
        {"Utf8AbgeschnittenAmEndeWirdErsatzzeichen", a({"verschluesseln", "--utf8", "-s", "B"}),
         "A\xC3", "B\xEF\xBF\xBD\r\n", {}, 0},
        {"SchluesselwortDerBefehlszeileIstUtf8", a({"zahlenfolge", "-a", "erweitert", "-s", "Äa"}),
         {},
         " 1 2\r\n", {}, 0},

        // Against the core.
        {"StandardMitSchluesselwort", a({"verschluesseln", "-s", "GEHEIMNIS"}), Probe,
         wieDasFenster(Probe, S, "GEHEIMNIS", Verschluesseln), {}, 0},
        {"ErweitertEntschluesselt", a({"entschluesseln", "-a", "erweitert", "-s", "Geheim 42"}),
         Probe,
         wieDasFenster(Probe, E, "Geheim 42", Entschluesseln), {}, 0},
        {"CodezahlHexadezimal", a({"verschluesseln", "-c", "$1F", "-s", "GEHEIMNIS"}), Probe,
         wieDasFenster(Probe, s31, "GEHEIMNIS", Verschluesseln), {}, 0},
        {"NegativeCodezahl", a({"verschluesseln", "-a", "erweitert", "-c", "-5", "-s", "Rose"}),
         Probe, wieDasFenster(Probe, eMinus5, "Rose", Verschluesseln), {}, 0},
        {"LeereCodezahlIstDieVorgabe", a({"verschluesseln", "--codezahl=", "-s", "GEHEIMNIS"}),
         Probe, wieDasFenster(Probe, sVorgabe, "GEHEIMNIS", Verschluesseln), {}, 0},
        {"FuehrendeNullenZaehlenNicht", a({"verschluesseln", "-c", "000000031", "-s", "GEHEIMNIS"}),
         Probe, wieDasFenster(Probe, s31, "GEHEIMNIS", Verschluesseln), {}, 0},
        {"SchluesseldateiZeilenVerbunden", a({"verschluesseln", "-S", "@WORT"}), Probe,
         wieDasFenster(Probe, S, "GEHEIMNIS", Verschluesseln), {}, 0, "GEH\r\nEIM\rNIS\n"},
        {"SchluesseldateiEndetBeiNul", a({"verschluesseln", "--schluesselwort-datei", "@WORT"}),
         Probe,
         wieDasFenster(Probe, S, "GEHEIMNIS", Verschluesseln), {}, 0, roh("GEHEIMNIS\r\n\0XYZ")},
        {"SchluesseldateiIstWindows1252", a({"zahlenfolge", "-a", "erweitert", "-S", "@WORT"}), {},
         " 1 2\r\n", {}, 0, "\xC4\r\na\r\n"},

        {"Zahlenfolge", a({"zahlenfolge", "-s", "HALLO"}), {}, " 2 1 3 4 5\r\n", {}, 0},
        {"ZahlenfolgeAusNullen", a({"zahlenfolge", "-s", "abc"}), {}, " 0 0 0\r\n", {}, 0},
        // Read as Start reads the key word area: lines joined, one field for each character seen.
        {"ZahlenfolgeUeberDieZeilenDesSchluesselworts", a({"zahlenfolge", "-s", "B\r\n\nA\rC"}), {},
         " 2 1 3\r\n", {}, 0},
        {"ZahlenfolgeEmojiAmZeilenende", a({"zahlenfolge", "-s", "B\U0001F600\nA"}), {},
         " 2 0 1\r\n", {}, 0},
        // A character outside the basic plane is one character, one field.
        {"ZahlenfolgeEmojiIstEinFeld", a({"zahlenfolge", "-s", "AAB\U0001F600CD"}), {},
         " 1 2 3 0 4 5\r\n", {}, 0},
        {"ZahlenfolgeBreiteFolgtDerSchluessellaenge", a({"zahlenfolge", "-s", "ZYXWVUTSRQ"}), {},
         " 10  9  8  7  6  5  4  3  2  1\r\n", {}, 0},
        {"ZahlenfolgeGemischt", a({"zahlenfolge", "-c", "0", "-s", "AB"}), {},
         shuffled(S, 0).find('A') < shuffled(S, 0).find('B') ? " 1 2\r\n" : " 2 1\r\n", {}, 0},

        {"SchluesselwortNachDemMischenWiederholbar", a({"schluesselwort", "-c", "1", "10"}), {},
         wort10 + "\r\n", {}, 0},
        {"SchluesselwortDerLaengeNull", a({"schluesselwort", "0"}), {}, "\r\n", {}, 0},
        {"SchluesselwortNegativerLaenge", a({"schluesselwort", "--", "-5"}), {}, "\r\n", {}, 0},
        {"SchluessellaengeHexadezimalOhneVorzeichen", a({"schluesselwort", "$FFFFFFFF"}), {},
         "\r\n", {}, 0},
        {"SchluessellaengeKeineZahl", a({"schluesselwort", "abc"}), {}, {},
         meldung("'abc' ist kein gültiger Integerwert."), 1},
        {"SchluessellaengeUeberDerGrenze", a({"schluesselwort", "10000001"}), {}, {},
         meldung("Das Schlüsselwort darf höchstens 10.000.000 Zeichen lang sein."), 1},

        // Refused input: the window's messages, with the period its error display adds.
        {"LeereEingabe", a({"verschluesseln", "-s", "B"}), {}, {}, nichts, 1},
        {"EingabeBeginntMitNul", a({"verschluesseln", "-s", "B"}), roh("\0AB"), {}, nichts, 1},
        {"LeereEingabeVorDemSchluesselwortGemeldet", a({"verschluesseln"}), {}, {}, nichts, 1},
        {"KeinSchluesselwort", a({"verschluesseln"}), "A", {}, keinWort, 1},
        {"LeeresSchluesselwort", a({"entschluesseln", "-s", ""}), "A", {}, keinWort, 1},
        {"SchluesselwortNurAusUmbruechen", a({"verschluesseln", "-s", "\n\r\n"}), "A", {},
         keinWort, 1},
        {"LeereSchluesseldatei", a({"verschluesseln", "-S", "@WORT"}), "A", {}, keinWort, 1, ""},
        {"KeinSchluesselwortFuerDieZahlenfolge", a({"zahlenfolge"}), {}, {}, keinWort, 1},
        {"CodezahlKeineZahl", a({"verschluesseln", "-c", "abc", "-s", "B"}), "A", {},
         meldung("'abc' ist kein gültiger Integerwert."), 1},
        {"CodezahlAusserhalbDesBereichs", a({"verschluesseln", "-c", "$80000000", "-s", "B"}),
         "A", {},
         meldung("Fehler bei Bereichsprüfung."), 1},
        {"CodezahlUeber64Bit", a({"zahlenfolge", "-c", "99999999999999999999", "-s", "B"}),
         {}, {}, meldung("'99999999999999999999' ist kein gültiger Integerwert."), 1},
        {"EingabedateiFehlt", a({"verschluesseln", "-s", "B", "gibtesnicht.txt"}), {}, {},
         meldung("Datei gibtesnicht.txt kann nicht geöffnet werden."), 1},
        {"SchluesseldateiFehlt", a({"verschluesseln", "-S", "gibtesnicht.swd"}), "A", {},
         meldung("Datei gibtesnicht.swd kann nicht geöffnet werden."), 1},

        // Usage errors.
        {"KeinBefehl", {}, {}, {},
         meldung("Kein Befehl angegeben; möglich sind verschluesseln, entschluesseln, "
                 "zahlenfolge, schluesselwort und analysieren."), 2},
        {"UnbekannterBefehl", a({"verschlusseln", "-s", "B"}), {}, {},
         meldung("Unbekannter Befehl 'verschlusseln'; möglich sind verschluesseln, "
                 "entschluesseln, zahlenfolge, schluesselwort und analysieren."), 2},
        {"UnbekannteOption", a({"verschluesseln", "-s", "B", "-x"}), {}, {},
         meldung("Unbekannte Option 'x'."), 2},
        {"UnbekanntesAlphabet", a({"verschluesseln", "-a", "gross", "-s", "B"}), {}, {},
         meldung("Unbekanntes Alphabet 'gross'; möglich sind standard und erweitert."), 2},
        {"WertFehlt", a({"verschluesseln", "-s", "B", "-c"}), {}, {},
         meldung("Nach '-c' fehlt ein Wert."), 2},
        {"WertFuerEinenSchalter", a({"verschluesseln", "-s", "B", "--utf8=ja"}), {}, {},
         meldung("'--utf8' nimmt keinen Wert."), 2},
        {"BeideArtenSchluesselwort", a({"verschluesseln", "-s", "B", "-S", "x.swd"}), {}, {},
         meldung("Das Schlüsselwort kommt entweder mit -s oder mit -S, nicht mit beiden."), 2},
        {"ZweiEingaben", a({"verschluesseln", "-s", "B", "a.txt", "b.txt"}), {}, {},
         meldung("Zu viele Argumente: 'b.txt'"), 2},
        {"ZahlenfolgeNimmtKeineEingabe", a({"zahlenfolge", "-s", "B", "a.txt"}), {}, {},
         meldung("Zu viele Argumente: 'a.txt'"), 2},
        {"SchluesselwortOhneLaenge", a({"schluesselwort"}), {}, {},
         meldung("Der Befehl schluesselwort braucht die LAENGE."), 2},
        {"SchluesselwortErzeugenNimmtKeinSchluesselwort", a({"schluesselwort", "-s", "B", "5"}),
         {}, {},
         meldung("Der Befehl schluesselwort nimmt kein Schlüsselwort, weder mit -s noch mit -S."), 2},
        {"NegativeLaengeOhneStriche", a({"schluesselwort", "-5"}), {}, {},
         meldung("Unbekannte Option '5'."), 2},
        {"VersionDesBaus", a({"--version"}), {}, "borkan-cli " BORKAN_VERSION "\n", {}, 0},
    };
    // clang-format on
}

// gtest constructs a new fixture for each row, so each run gets its own empty folder and the file
// count at the end cannot be disturbed by another row.
class Aufruftabelle : public ::testing::TestWithParam<Fall> {
protected:
    QTemporaryDir ordner_;
};

// Prepares the key word file if the row has one, runs the program once and compares all three
// results. The checks on the results are EXPECTs, so a wrong status still shows the message that
// came with it.
TEST_P(Aufruftabelle, GibtBytesMeldungUndStatus)
{
    const Fall& f = GetParam();
    ASSERT_TRUE(ordner_.isValid());
    // A copy, because the parameter is const and the placeholder has to be replaced by a path
    // known only now.
    QStringList argumente = f.argumente;
    if (f.schluesseldatei) {
        const QString pfad = ordner_.filePath(QStringLiteral("wort.swd"));
        ASSERT_TRUE(hilfen::anlegen(pfad, *f.schluesseldatei));
        // Replaces the text wherever it occurs inside an argument. The path is absolute and so
        // does not depend on the working directory set below.
        argumente.replaceInStrings(QStringLiteral("@WORT"), pfad);
    }
    // Relative names such as gibtesnicht.txt are looked up in the temporary folder, where they
    // surely do not exist, and a file written under a relative name would show up in the count
    // below.
    const Ergebnis e =
        aufrufen(argumente, f.eingabe, [&](QProcess& p) { p.setWorkingDirectory(ordner_.path()); });
    EXPECT_EQ(e.status, f.status);
    // std::string compares the full length, embedded NULs included, and gtest prints it as text
    // when it differs.
    EXPECT_EQ(e.ausgabe.toStdString(), f.ausgabe.toStdString());
    // Successful rows leave the message empty, so this also requires them to write nothing to
    // standard error.
    EXPECT_EQ(e.fehler.toStdString(), f.meldung.toStdString());
    // Only the key word file: a refused command leaves nothing behind either.
    EXPECT_EQ(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden).size(),
              f.schluesseldatei ? 1 : 0);
}

// The lambda turns the row's name into the test name, so a single case can be picked with a gtest
// filter.
INSTANTIATE_TEST_SUITE_P(BorkanCli, Aufruftabelle, ::testing::ValuesIn(faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
