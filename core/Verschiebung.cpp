/*
 * Shifts text through an alphabet by a repeating row of numbers. The constructor turns alphabet
 * and row into lookup tables; after that only the index of the next entry changes, and it is read
 * and written back by each run. Verschieben works in place and hands the range to a vector run if
 * the tables suit the level, otherwise to the scalar loop. TextVerschieben sends all lines through
 * one object, so the row continues from line to line.
 */
#include "core/Verschiebung.h"

#include "core/Fehler.h"

namespace borkan {

Verschiebelauf::Verschiebelauf(std::string_view alphabet, int32_t alphabetLaenge,
                               const Zahlenfolge& zahlenfolge, int32_t richtung)
{
    // The limit of 256 also keeps every reduced step, at most 255, within the uint8_t entries of
    // schritt_.
    if (alphabetLaenge < 1 || static_cast<std::size_t>(alphabetLaenge) > alphabet.size()
        || alphabetLaenge > 256)
        throw Bereichsfehler();
    const int64_t laenge = alphabetLaenge;
    for (int64_t i = laenge; i >= 1; --i) { // backwards, so the first occurrence wins
        const auto c = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i - 1)]);
        position_[c] = static_cast<uint16_t>(i);
        zeichen_[static_cast<std::size_t>(i)] = static_cast<char>(c);
        // Skips only index 512, for a length of 256. Lookups reach at most 2L - 1, so that slot is
        // never read.
        if (i + laenge < static_cast<int64_t>(zeichen_.size()))
            zeichen_[static_cast<std::size_t>(i + laenge)] = static_cast<char>(c);
    }
    // Entry 0 of the row is not used as a shift, so a row of one element counts as empty.
    const std::size_t n = zahlenfolge.empty() ? 0 : zahlenfolge.size() - 1;
    if (n > 0) {
        // Rounds 64 up to a multiple of n: n = 5 gives 13 * 5 = 65, while n = 100 stays 100.
        periode_ = n * ((64 + n - 1) / n);
        schritt_.resize(periode_ + 64);
        for (std::size_t k = 0; k < n; ++k) {
            // The remainder keeps the sign of the product: with L = 26, entry 3 and direction -1
            // give -3, stored as 23.
            const int64_t s = (static_cast<int64_t>(zahlenfolge[k + 1]) * richtung) % laenge;
            schritt_[k] = static_cast<uint8_t>(s < 0 ? s + laenge : s);
        }
        for (std::size_t k = n; k < schritt_.size(); ++k)
            schritt_[k] = schritt_[k - n];
    }
    tabellen_.bilden(position_, alphabet.substr(0, static_cast<std::size_t>(alphabetLaenge)));
}

// The definition the vector runs must match.
void Verschiebelauf::skalarVerschieben(char* anfang, char* ende)
{
    // Locals: a char store could change the members, as far as the compiler knows.
    const uint8_t* const schritt = schritt_.data();
    const std::size_t periode = periode_;
    std::size_t k = k_;
    for (char* x = anfang; x != ende; ++x) {
        const uint16_t p = position_[static_cast<unsigned char>(*x)];
        if (p == 0)
            continue;
        // Tested only at an alphabet character, so text without one passes even with an empty row.
        if (periode == 0)
            throw Bereichsfehler(); // a row without entries has nothing to shift by
        *x = zeichen_[p + schritt[k]];
        if (++k == periode)
            k = 0;
    }
    k_ = k;
}

void Verschiebelauf::Verschieben(char* anfang, char* ende)
{
    Verschieben(anfang, ende, GewaehlterBefehlssatz()); // chosen once, at the first call
}

void Verschiebelauf::Verschieben(char* anfang, char* ende, Befehlssatz stufe)
{
    if (periode_ == 0) // nothing to vectorise; the scalar run reports an alphabet character
        return skalarVerschieben(anfang, ende);
#if defined(__x86_64__)
    switch (stufe) {
    case Befehlssatz::Avx512:
        // Without suitable tables the switch is left and the scalar run below does the work from
        // the same k_.
        if (tabellen_.fuer512) {
            k_ = simd::VerschiebenAvx512(tabellen_, schritt_.data(), k_, periode_, anfang, ende);
            return;
        }
        break;
    case Befehlssatz::Avx2:
        if (tabellen_.schmal()) {
            k_ = simd::VerschiebenAvx2(tabellen_, schritt_.data(), k_, periode_, anfang, ende);
            return;
        }
        break;
    case Befehlssatz::Ssse3:
        if (tabellen_.schmal()) {
            k_ = simd::VerschiebenSsse3(tabellen_, schritt_.data(), k_, periode_, anfang, ende);
            return;
        }
        break;
    case Befehlssatz::Skalar: break;
    }
#else
    (void)stufe;
#endif
    skalarVerschieben(anfang, ende);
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
