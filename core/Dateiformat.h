#pragma once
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

} // namespace borkan
