#pragma once
#include "core/Dateiformat.h"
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
    std::string puffer_;
};

class Ausgabe {
public:
    // Empty or "-": standard output; a file is replaced only by abschliessen(). On
    // standard output a non-blocking pipe is waited for, and a write past the file-size
    // limit fails (the program ignores SIGXFSZ) instead of ending the program.
    explicit Ausgabe(const QString& pfad);

    void schreiben(std::string_view bytes); // throws dateifehler::Schreibfehler
    void abschliessen();

private:
    std::unique_ptr<dateien::SichereDatei> datei_;
};

// Reads on until there is text; false at the end of the input or after a NUL. The start
// of a piece that needs no conversion goes to `durchlass` where it lies, which says how
// much of it it took.
template <typename Durchlass>
bool weiterlesen(Eingabe& eingabe, borkan::DateiinhaltLeser& leser, std::string& text,
                 Durchlass durchlass)
{
    while (text.empty() && !leser.Beendet()) {
        const std::span<char> stueck = eingabe.lesen();
        if (stueck.empty())
            return false;
        const std::size_t genommen = durchlass(stueck);
        leser.Lesen(std::string_view(stueck.data() + genommen, stueck.size() - genommen), text);
    }
    return !text.empty();
}

// The size of the pieces read. Measured over 1 GiB: 64 KiB stays in the cache through
// every pass over a piece and beats 128 KiB and 1 MiB by 15 %, with little more system time
// than larger pieces.
inline constexpr std::size_t Stueckgroesse = 64 * 1024;

} // namespace cli
