#pragma once
#include <string>
#include <string_view>

// Text, code and key word files: the text of one area in Windows-1252, CR LF between lines.
// In memory a line break is a single '\n'.
namespace borkan {

// CR LF, lone CR and lone LF each become one line break; a NUL byte ends the text.
std::string TextAusDateiinhalt(std::string_view bytes);

// The length of the longest start of `bytes` in which every CR is followed by an LF and
// every LF follows a CR, without a NUL and not ending in a CR. `bytes` is taken to follow
// a byte that is not a CR.
std::size_t UnveraenderterAnfang(std::string_view bytes);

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

    // How many bytes at the start of `stueck` are already the file bytes that writing
    // their text gives back: line breaks only as CR LF, no NUL, not ending in a CR. The
    // reader takes them as read, so the caller may use them where they lie and hand only
    // the rest to Lesen. 0 after a CR or a NUL.
    std::size_t Unveraendert(std::string_view stueck) const;

    // Whether such a start may begin here: not after a CR, no NUL read.
    bool NimmtUnveraendert() const { return !nachCr_ && !beendet_; }

    // A NUL has been read: every later byte is dropped, so there is no need to read on.
    bool Beendet() const { return beendet_; }

private:
    bool nachCr_ = false; // an LF at the start of the next piece belongs to this CR
    bool beendet_ = false;
};

} // namespace borkan
