#pragma once
#include "core/Befehlssatz.h"
#include "core/Dateiformat.h"
#include "core/Verschiebung.h"

#include <QStringDecoder>

#include <string>
#include <string_view>

// The shift run over a file that arrives in pieces, giving the file bytes that saving the
// output area after Start would write: CR LF between lines and after the last one.
namespace cli {

class Verschiebestrom {
public:
    // utf8: the file's bytes are UTF-8, and so are the bytes written. With the vector
    // instructions of `stufe`, which the processor must have.
    Verschiebestrom(borkan::Verschiebelauf lauf, bool utf8,
                    borkan::Befehlssatz stufe = borkan::GewaehlterBefehlssatz());

    // The bytes to write for the next piece of the file, valid until the next call: its line
    // breaks, whatever they were, as CR LF, and nothing from a NUL on.
    std::string_view verschieben(std::string_view stueck);

    // A NUL has been read: later pieces give nothing, so there is no need to read on.
    bool beendet() const { return wandler_.Beendet(); }

    // What follows the last piece: Start's output always ends with a line break.
    std::string_view abschliessen();

private:
    // Appends the text of whole UTF-8 sequences, its line breaks CR LF already, or LF to be
    // written as CR LF.
    void utf8Verschieben(std::string_view ganz, bool lfAlsCrLf);
    void unicodeVerschieben(const QString& stueck, bool lfAlsCrLf);
    char* platz(std::size_t bytes); // room for so many more bytes to write

    borkan::Verschiebelauf lauf_;
    bool utf8_;
    borkan::Befehlssatz stufe_;
    borkan::Umbruchwandler wandler_;
    bool lfUebernehmen_; // the alphabet has no line break: LF lines may skip the conversion
    // Buffers that only grow, kept from piece to piece: filling them afresh for every
    // piece costs more than the conversion.
    std::string ausgabe_;
    std::size_t geschrieben_ = 0; // of ausgabe_
    std::string gewandelt_;       // a part's bytes with CR LF breaks, under UTF-8
    std::string kern_, fremd_;    // the core's bytes of a part, and what Windows-1252 lacks
    std::string offen_;           // the start of a UTF-8 sequence that the next piece completes
    // Fed only whole sequences: Qt 6.4's decoder, when it carries an invalid sequence
    // from one piece into the next, drops the byte that follows it. A BOM is text too.
    QStringDecoder dekoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom
                                                      | QStringDecoder::Flag::Stateless};
};

} // namespace cli
