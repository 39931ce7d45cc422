#include "cli/Strom.h"

#include "core/Dateiformat.h"
#include "core/Utf8.h"
#include "dateien/Zeichensatz.h"

#include <algorithm>
#include <utility>

namespace cli {
namespace {

// How many bytes at the end begin a UTF-8 sequence that is not complete yet.
std::size_t offenerRest(std::string_view bytes)
{
    for (std::size_t k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - k]);
        if ((c & 0xC0) == 0x80)
            continue;
        const std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return laenge > k ? k : 0;
    }
    return 0;
}

} // namespace

Verschiebestrom::Verschiebestrom(borkan::Verschiebelauf lauf, bool utf8, borkan::Befehlssatz stufe)
    : lauf_(std::move(lauf)), utf8_(utf8), stufe_(stufe)
{
}

void Verschiebestrom::verschieben(std::string& text, std::string& ausgabe)
{
    if (text.empty())
        return;
    endetMitUmbruch_ = text.back() == '\n';
    if (!utf8_) {
        // Line breaks belong to no alphabet: the row runs on over them as over the
        // lines of the input area.
        if (!vorausVerschoben_)
            lauf_.Verschieben(text.data(), text.data() + text.size(), stufe_);
        vorausVerschoben_ = false;
        borkan::DateiinhaltAnhaengen(text, ausgabe);
        return;
    }
    std::string_view quelle = text;
    if (!offen_.empty()) {
        offen_ += text;
        quelle = offen_;
    }
    const std::size_t ganz = quelle.size() - offenerRest(quelle);
    utf8Verschieben(quelle.substr(0, ganz), ausgabe);
    std::string rest(quelle.substr(ganz)); // quelle may be offen_ itself
    offen_ = std::move(rest);
}

// Whole sequences go straight to the core's bytes and back. Bytes that are not valid
// UTF-8 (and NUL, which the reader never lets through) go through QStringDecoder in stretches that
// end before an ASCII byte, where the decoder starts afresh, so each stretch decodes as it would
// within the whole text. A stretch is long enough that a text full of such bytes costs no call per
// byte.
void Verschiebestrom::utf8Verschieben(std::string_view ganz, std::string& ausgabe)
{
    constexpr std::size_t Mindeststrecke = 4096;
    while (!ganz.empty()) {
        kern_.clear();
        fremd_.clear();
        const std::size_t gelesen = borkan::utf8::utf8FuerKern(ganz, kern_, fremd_, stufe_);
        lauf_.Verschieben(kern_.data(), kern_.data() + kern_.size(), stufe_);
        borkan::utf8::utf8Zurueck(kern_, fremd_, ausgabe, true, stufe_);
        ganz.remove_prefix(gelesen);
        if (ganz.empty())
            return;
        std::size_t strecke = std::min(Mindeststrecke, ganz.size());
        while (strecke < ganz.size() && static_cast<unsigned char>(ganz[strecke]) >= 0x80)
            ++strecke;
        unicodeVerschieben(dekoder_.decode(QByteArrayView(ganz.data(), qsizetype(strecke))),
                           ausgabe);
        ganz.remove_prefix(strecke);
    }
}

// As Start does it: characters Windows-1252 lacks pass at their place.
void Verschiebestrom::unicodeVerschieben(const QString& stueck, std::string& ausgabe)
{
    std::string bytes = zeichensatz::kodierenMitNul(stueck);
    lauf_.Verschieben(bytes.data(), bytes.data() + bytes.size(), stufe_);
    const QByteArray utf8 = zeichensatz::dekodierenMitFremden(bytes, stueck).toUtf8();
    borkan::DateiinhaltAnhaengen(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                                 ausgabe);
}

Verschiebestrom::Durchgelassen
Verschiebestrom::unveraendertVerschieben(std::span<char> stueck, borkan::DateiinhaltLeser& leser,
                                         std::string& puffer)
{
    // A part at a time, looked through, converted, shifted and converted back while it
    // is in the first-level cache; each looked at with the byte after it, the LF of a CR
    // at its end.
    constexpr std::size_t Teil = 8 * 1024;
    // The LF of a CR LF that the last piece cut belongs to that CR, which the reader has
    // made a line break of: the reader takes it, and the rest of the piece need not wait.
    std::size_t lfDesCr = 0;
    if (!stueck.empty() && stueck[0] == '\n' && !leser.NimmtUnveraendert() && !leser.Beendet()) {
        std::string nichts;
        leser.Lesen(std::string_view(stueck.data(), 1), nichts);
        lfDesCr = 1;
    }
    if (utf8_) {
        const std::string_view datei(stueck.data(), stueck.size());
        std::size_t ab = lfDesCr, geschrieben = 0;
        if (!offen_.empty() && !leser.Beendet()) {
            // A sequence begun in the last piece ends with this one's continuation bytes,
            // which the file reader would hand on as they are: the rest of the piece need
            // not wait for it. Every second piece of a text ends in such a cut.
            while (ab < 3 && ab < datei.size()
                   && (static_cast<unsigned char>(datei[ab]) & 0xC0) == 0x80)
                ++ab;
            if (ab == 0)
                return {0, {}};
            std::string kopf(datei.substr(0, ab));
            naht_.clear();
            verschieben(kopf, naht_);
            if (puffer.size() < naht_.size())
                puffer.resize(naht_.size());
            std::copy(naht_.begin(), naht_.end(), puffer.begin());
            geschrieben = naht_.size();
            if (!offen_.empty())
                return {ab, std::string_view(puffer.data(), geschrieben)};
        }
        // Buffers that only grow: filling them afresh for every piece costs more than the
        // conversion.
        if (kernTeil_.size() < borkan::utf8::utf8FuerKernPlatz(Teil + 1))
            kernTeil_.resize(borkan::utf8::utf8FuerKernPlatz(Teil + 1));
        const std::size_t erster = ab;
        while (ab < datei.size()) {
            const std::string_view teil = datei.substr(ab, Teil + 1);
            // Up to what QStringDecoder is to decide or the reader is to change; a sequence
            // cut off at the part's end begins the next part. The continuation bytes before
            // `erster` leave the reader as it was.
            if (ab == erster && !leser.NimmtUnveraendert())
                break;
            fremd_.clear();
            const borkan::utf8::Kernbytes k =
                borkan::utf8::unveraendertFuerKernNach(teil, kernTeil_.data(), fremd_, stufe_);
            if (k.gelesen == 0)
                break;
            char* const kern = kernTeil_.data();
            lauf_.Verschieben(kern, kern + k.geschrieben, stufe_);
            const std::string_view bytes(kern, k.geschrieben);
            const std::size_t platz = geschrieben + borkan::utf8::utf8ZurueckPlatz(bytes, fremd_);
            if (puffer.size() < platz)
                puffer.resize(std::max(platz, 4 * datei.size() + 64));
            geschrieben += borkan::utf8::utf8ZurueckNach(bytes, fremd_, puffer.data() + geschrieben,
                                                         false, stufe_);
            ab += k.gelesen;
        }
        if (ab > lfDesCr)
            endetMitUmbruch_ = datei[ab - 1] == '\n';
        return {ab, std::string_view(puffer.data(), geschrieben)};
    }
    // Line breaks and NUL belong to no alphabet, and reading only turns line breaks into
    // others and drops what follows a NUL: shifting the bytes of the piece before reading
    // gives what shifting the text after reading would. So each part is shifted first and
    // looked through after, while it is in the first-level cache, and the rest, which the
    // reader takes, is shifted already.
    std::size_t genommen = lfDesCr;
    bool weiter = true; // whether all bytes looked through so far are taken
    for (std::size_t ab = 0; ab < stueck.size(); ab += Teil) {
        const std::size_t ende = std::min(ab + Teil, stueck.size());
        lauf_.Verschieben(stueck.data() + ab, stueck.data() + ende, stufe_);
        if (!weiter || genommen >= ende)
            continue;
        const std::string_view teil(stueck.data() + genommen,
                                    std::min(ende + 1, stueck.size()) - genommen);
        const std::size_t n =
            genommen == lfDesCr ? leser.Unveraendert(teil) : borkan::UnveraenderterAnfang(teil);
        genommen += n;
        weiter = n > 0 && n + 1 >= teil.size(); // else what follows needs converting
    }
    vorausVerschoben_ = true;
    if (genommen > lfDesCr)
        endetMitUmbruch_ = stueck[genommen - 1] == '\n';
    return {genommen, std::string_view(stueck.data() + lfDesCr, genommen - lfDesCr)};
}

void Verschiebestrom::abschliessen(std::string& ausgabe)
{
    if (!offen_.empty()) // cut off by the end of the text: U+FFFD, as anywhere else
        unicodeVerschieben(dekoder_.decode(QByteArrayView(offen_.data(), qsizetype(offen_.size()))),
                           ausgabe);
    if (!endetMitUmbruch_)
        ausgabe += "\r\n";
}

} // namespace cli
