#pragma once
#include "core/Dateiformat.h"
#include "core/Verschiebung.h"

#include <QStringDecoder>

#include <span>
#include <string>
#include <string_view>

// The shift run over a text that arrives in pieces, giving the file bytes that saving
// the output area after Start would write: CR LF between lines and after the last one.
namespace cli {

class Verschiebestrom {
public:
    // utf8: the text's bytes are UTF-8, and so are the bytes written. With the vector
    // instructions of `stufe`, which the processor must have.
    Verschiebestrom(borkan::Verschiebelauf lauf, bool utf8,
                    borkan::Befehlssatz stufe = borkan::GewaehlterBefehlssatz());

    // Shifts the next piece of text (line breaks as '\n') in place and appends its
    // bytes to `ausgabe`.
    void verschieben(std::string& text, std::string& ausgabe);

    struct Durchgelassen {
        std::size_t genommen;   // bytes of the piece taken
        std::string_view bytes; // what to write for them
    };

    // Shifts the start of a piece of file bytes that reading and writing give back
    // unchanged (DateiinhaltLeser::Unveraendert), its line breaks CR LF as they are: in
    // place, so that the bytes to write are the piece's own, or under UTF-8 into `puffer`,
    // which it only ever enlarges. The rest of the piece is the reader's. Without UTF-8 the
    // whole piece is shifted in place: the text the reader makes of the rest is shifted
    // already, and the next verschieben() passes it as it is. An LF at the start that ends
    // the last piece's CR goes to `leser`.
    Durchgelassen unveraendertVerschieben(std::span<char> stueck, borkan::DateiinhaltLeser& leser,
                                          std::string& puffer);

    // Appends what follows the last piece: Start's output always ends with a line break.
    void abschliessen(std::string& ausgabe);

private:
    void utf8Verschieben(std::string_view ganz, std::string& ausgabe);
    void unicodeVerschieben(const QString& stueck, std::string& ausgabe);

    borkan::Verschiebelauf lauf_;
    bool utf8_;
    borkan::Befehlssatz stufe_;
    bool endetMitUmbruch_ = false;
    bool vorausVerschoben_ = false; // the next text is the rest of a piece shifted in place
    std::string offen_;             // the start of a UTF-8 sequence that the next piece completes
    std::string kern_, fremd_;      // kept from piece to piece, so no piece allocates
    std::string kernTeil_;          // the core bytes of one part of a piece, never shrunk
    std::string naht_;              // the bytes of a sequence split between two pieces
    // Fed only whole sequences: Qt 6.4's decoder, when it carries an invalid sequence
    // from one piece into the next, drops the byte that follows it. A BOM is text too.
    QStringDecoder dekoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom
                                                      | QStringDecoder::Flag::Stateless};
};

} // namespace cli
