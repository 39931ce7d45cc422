#include "analyse/Textsicht.h"

#include "analyse/Abstimmung.h"
#include "core/Alphabete.h"

#include <cmath>
#include <stdexcept>

namespace analyse {

std::array<int16_t, 256> Positionen(std::string_view alphabet)
{
    std::array<int16_t, 256> position;
    position.fill(-1);
    for (std::size_t i = alphabet.size(); i-- > 0;)
        position[static_cast<unsigned char>(alphabet[i])] = static_cast<int16_t>(i);
    return position;
}

namespace {

bool klein(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC || c == 0xDF;
}

// In capitals, German spells the small letters as the statistics count them (upper case,
// umlauts as AE, OE, UE, ß as SS): the model reads them beside the capitals. Signs, digits
// and spaces are a word boundary, one for each run of them, as the counts have it.
void kleineMitlesen(Lesefolge& f, unsigned char c)
{
    auto fest = [&](const char* buchstaben) {
        for (const char* b = buchstaben; *b; ++b)
            f.fest.push_back(static_cast<uint8_t>(*b - 'A'));
    };
    if (c >= 'a' && c <= 'z') {
        f.fest.push_back(static_cast<uint8_t>(c - 'a'));
        return;
    }
    switch (c) {
    case 0xC4:
    case 0xE4: fest("AE"); break;
    case 0xD6:
    case 0xF6: fest("OE"); break;
    case 0xDC:
    case 0xFC: fest("UE"); break;
    case 0xDF: fest("SS"); break;
    default:
        if (f.fest.empty() || f.fest.back() != Wortgrenze)
            f.fest.push_back(Wortgrenze);
    }
}

} // namespace

Textsicht TextLesen(std::string_view text, std::string_view alphabet, int64_t hoechstens)
{
    Textsicht t;
    t.modell = SprachmodellFuer(alphabet);
    if (!t.modell)
        throw std::invalid_argument("Alphabet ohne Sprachmodell");
    t.l = static_cast<int32_t>(alphabet.size());
    const auto l = static_cast<std::size_t>(t.l);
    t.modellIndex.resize(l);
    for (std::size_t p = 0; p < l; ++p)
        t.modellIndex[p] = static_cast<uint8_t>(t.modell->basis.find(alphabet[p]));
    const std::array<int16_t, 256> position = Positionen(alphabet);

    // The analysed part: up to the character after the last analysed alphabet character,
    // for that one's context.
    std::vector<std::size_t> stellen;
    int64_t kleine = 0;
    std::size_t ende = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (position[c] >= 0) {
            if (++t.zeichen <= hoechstens) {
                t.folge.push_back(static_cast<uint8_t>(position[c]));
                stellen.push_back(i);
            } else if (ende == text.size()) {
                ende = i;
            }
        } else if (ende == text.size()) {
            kleine += klein(c);
        }
    }
    const std::size_t n = t.folge.size();
    const bool standard = t.modell->basis == borkan::StandardAlphabet;
    t.lesart = !standard ? Lesart::Erweitert
               : kleine >= GemischtKleineJeGrossbuchstabe * static_cast<int64_t>(n)
                   ? Lesart::Gemischt
                   : Lesart::Grossbuchstaben;

    if (t.lesart == Lesart::Gemischt) {
        const Kontextmodell& kontext = DeutschGemischt();
        t.werte_.resize(n * l);
        float p[26];
        for (std::size_t i = 0; i < n; ++i) {
            kontext.Bewerten(text, stellen[i], p);
            double e = 0, q = 0;
            for (const float lp : p) {
                const double wahr = std::exp(static_cast<double>(lp));
                e += wahr * lp;
                q += wahr * lp * lp;
            }
            t.kontextErwartet += e;
            t.kontextVarianz += q - e * e;
            float* w = t.werte_.data() + i * l;
            double summe = 0;
            for (std::size_t s = 0; s < l; ++s) {
                w[s] = p[t.modellIndex[(t.folge[i] + l - s) % l]];
                summe += w[s];
            }
            t.zufallErwartet += summe / static_cast<double>(l);
        }
        t.deutschErwartet = static_cast<double>(n) * kontext.deutschProZeichen;
        return t;
    }

    t.werte_.resize(l * l);
    for (std::size_t y = 0; y < l; ++y)
        for (std::size_t s = 0; s < l; ++s)
            t.werte_[y * l + s] = t.modell->einzel[t.modellIndex[(y + l - s) % l]];
    Lesefolge& f = t.lesefolge;
    if (standard) {
        f.fest.push_back(Wortgrenze); // a text starts with a word
        for (std::size_t i = 0; i < ende; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (position[c] >= 0) {
                f.stelle.push_back(static_cast<uint32_t>(f.fest.size()));
                f.fest.push_back(0);
            } else {
                kleineMitlesen(f, c);
            }
        }
    } else {
        f.fest.assign(n, 0);
        f.stelle.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            f.stelle[i] = static_cast<uint32_t>(i);
    }
    const auto gruppen =
        static_cast<double>(f.fest.size()) - static_cast<double>(t.modell->gruppe - 1);
    t.deutschErwartet = std::max(gruppen, 0.0) * t.modell->deutschProZeichen;
    t.zufallErwartet = std::max(gruppen, 0.0) * t.modell->zufallProZeichen;
    return t;
}

} // namespace analyse
