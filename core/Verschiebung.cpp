#include "core/Verschiebung.h"

#include "core/Fehler.h"

namespace borkan {

Verschiebelauf::Verschiebelauf(std::string_view alphabet, int32_t alphabetLaenge,
                               const Zahlenfolge& zahlenfolge, int32_t richtung)
{
    if (alphabetLaenge < 1 || static_cast<std::size_t>(alphabetLaenge) > alphabet.size()
        || alphabetLaenge > 256)
        throw Bereichsfehler();
    const int64_t laenge = alphabetLaenge;
    for (int64_t i = laenge; i >= 1; --i) { // backwards, so the first occurrence wins
        const auto c = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i - 1)]);
        position_[c] = static_cast<uint16_t>(i);
        zeichen_[static_cast<std::size_t>(i)] = static_cast<char>(c);
        if (i + laenge < static_cast<int64_t>(zeichen_.size()))
            zeichen_[static_cast<std::size_t>(i + laenge)] = static_cast<char>(c);
    }
    if (!zahlenfolge.empty()) {
        schritt_.reserve(zahlenfolge.size() - 1);
        for (std::size_t k = 1; k < zahlenfolge.size(); ++k) {
            const int64_t s = (static_cast<int64_t>(zahlenfolge[k]) * richtung) % laenge;
            schritt_.push_back(static_cast<uint16_t>(s < 0 ? s + laenge : s));
        }
    }
}

void Verschiebelauf::Verschieben(char* anfang, char* ende)
{
    const std::size_t n = schritt_.size();
    const uint16_t* schritt = schritt_.data();
    std::size_t k = k_;
    for (char* x = anfang; x != ende; ++x) {
        const uint16_t p = position_[static_cast<unsigned char>(*x)];
        if (p == 0)
            continue;
        if (k == n) {
            if (n == 0)
                throw Bereichsfehler(); // a row without entries has nothing to shift by
            k = 0;
        }
        *x = zeichen_[p + schritt[k++]];
    }
    k_ = k;
}

std::string Verschiebelauf::Zeile(std::string_view eingabe)
{
    std::string ausgabe(eingabe);
    Verschieben(ausgabe.data(), ausgabe.data() + ausgabe.size());
    return ausgabe;
}

std::vector<std::string> TextVerschieben(const std::vector<std::string>& zeilen,
                                         std::string_view alphabet, int32_t alphabetLaenge,
                                         const Zahlenfolge& zahlenfolge, int32_t richtung)
{
    Verschiebelauf lauf(alphabet, alphabetLaenge, zahlenfolge, richtung);
    std::vector<std::string> ausgabe;
    ausgabe.reserve(zeilen.size());
    for (const auto& zeile : zeilen)
        ausgabe.push_back(lauf.Zeile(zeile));
    return ausgabe;
}

} // namespace borkan
