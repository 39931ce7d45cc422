#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for.
namespace cli {

enum class Befehl { Verschluesseln, Entschluesseln, Zahlenfolge, Schluesselwort, Analysieren };

struct Auftrag {
    Befehl befehl = Befehl::Verschluesseln;
    std::optional<QString> schluesselwort;      // -s
    std::optional<QString> schluesselwortDatei; // -S
    bool erweitert = false;
    std::optional<QString> codezahl; // set: shuffle; empty: the default code number
    QString ausgabe;                 // empty or "-": standard output
    bool utf8 = false;
    QString eingabe;                // empty or "-": standard input
    QString laenge;                 // schluesselwort only
    bool klartext = false;          // analysieren: the plain text, not the key
    bool gemischt = false;          // analysieren: a shuffled alphabet
    std::optional<QString> bekannt; // analysieren: the known beginning
    int64_t vonCodezahl = 0;        // analysieren: the code numbers searched
    int64_t bisCodezahl = 999'999'999;
    std::optional<QString> nurText; // --help, --version: this text is the whole output
};

// Throws Aufruffehler.
Auftrag auftragLesen(const QStringList& argumente);

} // namespace cli
