#pragma once
#include "dateien/SichereDatei.h"

#include <QFile>
#include <QString>

#include <memory>
#include <span>
#include <string>
#include <string_view>

// Where the bytes come from and go to: a named file or the standard streams.
namespace cli {

class Eingabe {
public:
    // Empty or "-": standard input. Throws dateifehler::NichtGeoeffnet.
    explicit Eingabe(const QString& pfad);

    // The next piece, empty at the end; throws dateifehler::Lesefehler. Its bytes are the
    // caller's to change until the next call. A non-blocking pipe is waited for.
    std::span<char> lesen();

private:
    QFile datei_;
    bool regulaer_ = false; // a file, which never keeps a read waiting
    std::string puffer_;
};

class Ausgabe {
public:
    // Empty or "-": standard output; a device (/dev/null, a terminal) is written as a
    // stream too; a file is replaced only by abschliessen(). A non-blocking pipe is waited
    // for, and a write past the file-size limit fails (the program ignores SIGXFSZ)
    // instead of ending the program.
    explicit Ausgabe(const QString& pfad);
    ~Ausgabe();
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;

    void schreiben(std::string_view bytes); // throws dateifehler::Schreibfehler
    // Names on standard error what interrupted saves of the file left that it lacks.
    void abschliessen();

private:
    std::unique_ptr<dateien::SichereDatei> datei_;
    QString dateiPfad_;
    int geraet_ = -1;
};

// The size of the pieces read. Measured over 1 GiB: 64 KiB stays in the cache through
// every pass over a piece and beats 128 KiB and 1 MiB by 15 %, with little more system time
// than larger pieces.
inline constexpr std::size_t Stueckgroesse = 64 * 1024;

} // namespace cli
