#include "cli/Strom.h"

#include "core/Utf8.h"
#include "dateien/Zeichensatz.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace cli {
namespace {

// A piece goes through in parts that stay in the first-level cache through the line
// breaks' conversion, the shift and, under UTF-8, the decoding and encoding.
constexpr std::size_t Teil = 8 * 1024;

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

// Room for `bytes` in `puffer`, which only grows, half a page away from `gelesen` in the low
// twelve bits of the addresses: else a load of the bytes read may wait for a store before it
// that the processor takes for the same place. Measured (core_bench BM_Umbrueche, which does
// the same), it lifts the conversion of LF lines from 7.7 to 9.3 GB/s under AVX2.
char* halbeSeiteWeiter(std::string& puffer, std::size_t bytes, const char* gelesen)
{
    constexpr std::size_t Seite = 4096;
    if (puffer.size() < bytes + Seite)
        puffer.resize(bytes + Seite);
    const auto abstand =
        reinterpret_cast<std::uintptr_t>(puffer.data()) - reinterpret_cast<std::uintptr_t>(gelesen);
    return puffer.data() + (Seite / 2 - abstand % Seite) % Seite;
}

// Room for `bytes` in `puffer`, which only grows, read while `gelesen` is read and read back
// while `geschrieben` is written: a quarter, half or three quarters of a page from both in the
// low twelve bits of the addresses, whichever is farthest, for the same reason. Measured,
// --utf8 ran 270 instead of 190 ms over 256 MiB when the core's bytes of a part happened to
// lie there.
char* abseits(std::string& puffer, std::size_t bytes, const char* gelesen, const char* geschrieben)
{
    constexpr std::size_t Seite = 4096;
    if (puffer.size() < bytes + Seite)
        puffer.resize(bytes + Seite);
    const auto abstand = [](std::uintptr_t von, std::uintptr_t nach) {
        const std::size_t d = (nach - von) % Seite;
        return std::min(d, Seite - d);
    };
    const auto lesen = reinterpret_cast<std::uintptr_t>(gelesen);
    const auto schreiben = reinterpret_cast<std::uintptr_t>(geschrieben);
    std::uintptr_t bester = 0;
    std::size_t besterAbstand = 0;
    for (const std::size_t viertel : {1, 2, 3}) {
        const std::uintptr_t ort = lesen + viertel * Seite / 4;
        const std::size_t a = std::min(abstand(lesen, ort), abstand(ort, schreiben));
        if (a > besterAbstand) {
            bester = ort;
            besterAbstand = a;
        }
    }
    const auto anfang = reinterpret_cast<std::uintptr_t>(puffer.data());
    return puffer.data() + (bester - anfang) % Seite;
}

} // namespace

Verschiebestrom::Verschiebestrom(borkan::Verschiebelauf lauf, bool utf8, borkan::Befehlssatz stufe)
    : lauf_(std::move(lauf)), utf8_(utf8), stufe_(stufe), wandler_(stufe),
      lfUebernehmen_(!lauf_.Verschiebt('\n') && !lauf_.Verschiebt('\r'))
{
}

char* Verschiebestrom::platz(std::size_t bytes)
{
    if (ausgabe_.size() < geschrieben_ + bytes)
        ausgabe_.resize(std::max(geschrieben_ + bytes, 2 * ausgabe_.size()));
    return ausgabe_.data() + geschrieben_;
}

std::string_view Verschiebestrom::verschieben(std::string_view stueck)
{
    geschrieben_ = 0;
    if (!utf8_) {
        char* const z =
            halbeSeiteWeiter(ausgabe_, borkan::Umbruchwandler::Platz(stueck.size()), stueck.data());
        const std::size_t n = wandler_.Wandeln(stueck, z);
        // Line breaks belong to no alphabet: the row runs on over them as over the lines
        // of the input area.
        for (std::size_t ab = 0; ab < n; ab += Teil)
            lauf_.Verschieben(z + ab, z + std::min(n, ab + Teil), stufe_);
        return {z, n};
    }
    for (std::size_t ab = 0; ab < stueck.size() && !wandler_.Beendet(); ab += Teil) {
        const std::string_view teil = stueck.substr(ab, Teil);
        // A part of CR LF lines goes as it is, and so does one of LF lines, as a Linux text
        // has them: the encoding writes its LFs as CR LF, which the shift leaves alone.
        const bool nurLf = lfUebernehmen_ && wandler_.NurLfUebernehmen(teil);
        std::string_view quelle = teil;
        if (!nurLf && !wandler_.CrLfUebernehmen(teil)) {
            char* const g =
                halbeSeiteWeiter(gewandelt_, borkan::Umbruchwandler::Platz(Teil), teil.data());
            quelle = {g, wandler_.Wandeln(teil, g)};
        }
        if (!offen_.empty()) { // a sequence's start, which has no line break
            offen_ += quelle;
            quelle = offen_;
        }
        const std::size_t ganz = quelle.size() - offenerRest(quelle);
        utf8Verschieben(quelle.substr(0, ganz), nurLf);
        std::string rest(quelle.substr(ganz)); // quelle may be offen_ itself
        offen_ = std::move(rest);
    }
    return {ausgabe_.data(), geschrieben_};
}

// Whole sequences go straight to the core's bytes and back. Bytes that are not valid UTF-8
// (and NUL, which the conversion never lets through) go through QStringDecoder in stretches
// that end before an ASCII byte, where the decoder starts afresh, so each stretch decodes as
// it would within the whole text. A stretch is long enough that a text full of such bytes
// costs no call per byte.
void Verschiebestrom::utf8Verschieben(std::string_view ganz, bool lfAlsCrLf)
{
    constexpr std::size_t Mindeststrecke = 4096;
    while (!ganz.empty()) {
        // Room for the UTF-8 of as many core bytes and of as many characters the code page
        // lacks as there are bytes, at most.
        char* const z = platz(4 * ganz.size() + 64);
        char* const kern =
            abseits(kern_, borkan::utf8::utf8FuerKernPlatz(ganz.size()), ganz.data(), z);
        fremd_.clear();
        const borkan::utf8::Kernbytes k =
            borkan::utf8::utf8FuerKernNach(ganz, kern, fremd_, stufe_);
        lauf_.Verschieben(kern, kern + k.geschrieben, stufe_);
        const std::string_view bytes(kern, k.geschrieben);
        geschrieben_ += borkan::utf8::utf8ZurueckNach(bytes, fremd_, z, lfAlsCrLf, stufe_);
        ganz.remove_prefix(k.gelesen);
        if (ganz.empty())
            return;
        std::size_t strecke = std::min(Mindeststrecke, ganz.size());
        while (strecke < ganz.size() && static_cast<unsigned char>(ganz[strecke]) >= 0x80)
            ++strecke;
        unicodeVerschieben(dekoder_.decode(QByteArrayView(ganz.data(), qsizetype(strecke))),
                           lfAlsCrLf);
        ganz.remove_prefix(strecke);
    }
}

// As Start does it: characters Windows-1252 lacks pass at their place.
void Verschiebestrom::unicodeVerschieben(const QString& stueck, bool lfAlsCrLf)
{
    std::string bytes = zeichensatz::kodierenMitNul(stueck);
    lauf_.Verschieben(bytes.data(), bytes.data() + bytes.size(), stufe_);
    QString text = zeichensatz::dekodierenMitFremden(bytes, stueck);
    if (lfAlsCrLf)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray utf8 = text.toUtf8();
    std::copy(utf8.begin(), utf8.end(), platz(std::size_t(utf8.size())));
    geschrieben_ += std::size_t(utf8.size());
}

std::string_view Verschiebestrom::abschliessen()
{
    geschrieben_ = 0;
    if (!offen_.empty()) { // cut off by the end of the text: U+FFFD, as anywhere else
        unicodeVerschieben(dekoder_.decode(QByteArrayView(offen_.data(), qsizetype(offen_.size()))),
                           false);
        offen_.clear();
    }
    if (!wandler_.EndetMitUmbruch()) {
        std::copy_n("\r\n", 2, platz(2));
        geschrieben_ += 2;
    }
    return {ausgabe_.data(), geschrieben_};
}

} // namespace cli
