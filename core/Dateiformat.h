#pragma once
#include "core/Befehlssatz.h"

#include <cstddef>
#include <string>
#include <string_view>

// Text, code and key word files: the text of one area in Windows-1252, CR LF between lines.
// In memory a line break is a single '\n'.
namespace borkan {

// CR LF, lone CR and lone LF each become one line break; a NUL byte ends the text.
std::string TextAusDateiinhalt(std::string_view bytes);

// Every line break becomes CR LF; nothing is added or removed.
std::string DateiinhaltAusText(std::string_view text);

// The same, appended to `bytes`, for a text that is written piece by piece.
void DateiinhaltAnhaengen(std::string_view text, std::string& bytes);

// Reads a file that arrives in pieces by the same rules as TextAusDateiinhalt: any
// split of the bytes gives the same text, also a CR LF split between two pieces.
class DateiinhaltLeser {
public:
    // Appends the text of the next piece to `text`.
    void Lesen(std::string_view stueck, std::string& text);

    // A NUL has been read: every later byte is dropped, so there is no need to read on.
    bool Beendet() const { return beendet_; }

private:
    bool nachCr_ = false; // an LF at the start of the next piece belongs to this CR
    bool beendet_ = false;
};

// File bytes that arrive in pieces, written back at once as reading and saving them would:
// every line break as it came (CR LF, a lone CR, a lone LF) becomes CR LF, and a NUL ends
// the text. One pass over the bytes, with the vector instructions of `stufe` (which the
// processor must have): any split of the bytes gives DateiinhaltAusText(TextAusDateiinhalt()),
// also a CR LF split between two pieces.
class Umbruchwandler {
public:
    explicit Umbruchwandler(Befehlssatz stufe = GewaehlterBefehlssatz()) : stufe_(stufe) {}

    // Writes the bytes of the next piece to `ziel`, which has room for Platz(stueck.size())
    // bytes, and returns how many it wrote.
    std::size_t Wandeln(std::string_view stueck, char* ziel);

    // Two bytes for each at most, and room for the vectors' last stores.
    static constexpr std::size_t Platz(std::size_t bytes) { return 2 * bytes + 192; }

    // A NUL has been read: every later byte is dropped.
    bool Beendet() const { return beendet_; }

    // The last byte taken was a line break.
    bool EndetMitUmbruch() const { return endetMitUmbruch_; }

    // Whether the next piece needs nothing but its LFs written as CR LF: it has no CR and no
    // NUL, and its first byte is no LF that a CR at the last piece's end has taken. If so it
    // is taken as Wandeln would take it, for a caller that writes the CRs itself later on
    // and so saves the pass.
    bool NurLfUebernehmen(std::string_view stueck);

    // The same for a piece that the conversion would write as it is: no NUL, and CR LF as
    // its only line break, whole within it.
    bool CrLfUebernehmen(std::string_view stueck);

private:
    Befehlssatz stufe_;
    bool nachCr_ = false; // an LF at the start of the next piece belongs to this CR
    bool beendet_ = false;
    bool endetMitUmbruch_ = false;
};

} // namespace borkan
