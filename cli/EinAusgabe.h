#pragma once
#include "dateien/SichereDatei.h"

#include <QFile>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

// Where the bytes come from and go to: a named file or the standard streams.
namespace cli {

class Eingabe {
public:
    // Empty or "-": standard input. Throws dateifehler::NichtGeoeffnet.
    explicit Eingabe(const QString& pfad);

    // The next piece, empty at the end; throws dateifehler::Lesefehler.
    std::string_view lesen();

private:
    QFile datei_;
    std::string puffer_;
};

class Ausgabe {
public:
    // Empty or "-": standard output; a file is replaced only by abschliessen().
    explicit Ausgabe(const QString& pfad);

    void schreiben(std::string_view bytes); // throws dateifehler::Schreibfehler
    void abschliessen();

private:
    QFile standard_;
    std::unique_ptr<dateien::SichereDatei> datei_;
};

// The size of the pieces read: large enough that system calls cost little, small
// enough that a stream of any length stays in a few megabytes.
inline constexpr std::size_t Stueckgroesse = 1 << 20;

} // namespace cli
