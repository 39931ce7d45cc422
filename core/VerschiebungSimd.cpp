// The tables of the vector levels, built once per alphabet from the scalar run's.
#include "core/VerschiebungSimd.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace borkan::simd {

void Stufentabelle::fuellen(const uint8_t* eintraege, std::size_t n)
{
    anzahl = static_cast<int>((n + 15) / 16);
    std::array<uint8_t, 16> vorige{};
    for (int j = 0; j < anzahl; ++j) {
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t wo = static_cast<std::size_t>(j) * 16 + i;
            const uint8_t e = wo < n ? eintraege[wo] : 0;
            stufe[static_cast<std::size_t>(j)][i] = static_cast<uint8_t>(e ^ vorige[i]);
            vorige[i] = e;
        }
    }
}

namespace {

// Picks for each of up to sixteen groups an XOR value for the low nibbles of its members so
// that every member gets a slot of its own (members of one group have distinct low
// nibbles), the fullest groups first, by trying the values in turn and going back on a
// clash. For 16 random bytes this fails a few times in a thousand, and a search that takes
// too long stops; the scalar run takes those alphabets.
std::optional<std::array<uint8_t, 16>> verteilen(const std::vector<uint8_t>& gruppeVon,
                                                 const std::vector<uint8_t>& tief)
{
    std::array<std::vector<uint8_t>, 16> gruppe;
    for (std::size_t i = 0; i < gruppeVon.size(); ++i)
        gruppe[gruppeVon[i]].push_back(tief[i]);
    std::array<int, 16> reihe;
    for (int h = 0; h < 16; ++h)
        reihe[static_cast<std::size_t>(h)] = h;
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        return gruppe[static_cast<std::size_t>(a)].size()
               > gruppe[static_cast<std::size_t>(b)].size();
    });
    std::array<uint8_t, 16> wert{};
    unsigned belegt = 0;
    int schritte = 100'000;
    const auto versuchen = [&](auto& selbst, std::size_t i) -> bool {
        if (i == reihe.size())
            return true;
        if (--schritte < 0)
            return false;
        const auto h = static_cast<std::size_t>(reihe[i]);
        for (unsigned w = 0; w < 16; ++w) {
            unsigned plaetze = 0;
            for (const uint8_t l : gruppe[h])
                plaetze |= 1u << (l ^ w);
            if (plaetze & belegt)
                continue;
            belegt |= plaetze;
            wert[h] = static_cast<uint8_t>(w);
            if (selbst(selbst, i + 1))
                return true;
            belegt &= ~plaetze;
        }
        return false;
    };
    if (!versuchen(versuchen, 0))
        return std::nullopt;
    return wert;
}

} // namespace

// The bytes outside the run in slots by their high nibbles.
bool Tabellen::ausnahmenVerteilen(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> hoch, tief;
    for (const uint8_t b : bytes) {
        hoch.push_back(b >> 4);
        tief.push_back(b & 15);
    }
    const auto wert = verteilen(hoch, tief);
    if (!wert)
        return false;
    for (std::size_t h = 0; h < 16; ++h)
        ausnahmeSalz[h] = static_cast<uint8_t>((*wert)[h] | (h >= 8 ? 0x80 : 0));
    ausnahmeByte.fill(laufAnfang);
    ausnahmePosition.fill(position[laufAnfang]);
    for (const uint8_t b : bytes) {
        const std::size_t platz = (b & 15) ^ (*wert)[b >> 4];
        ausnahmeByte[platz] = b;
        ausnahmePosition[platz] = position[b];
    }
    return true;
}

namespace {

// The value that most of `werte` have, the first of them on a tie.
uint8_t haeufigster(const std::vector<uint8_t>& werte)
{
    uint8_t bester = werte.front();
    std::size_t besteZahl = 0;
    for (const uint8_t w : werte) {
        const auto zahl = static_cast<std::size_t>(std::count(werte.begin(), werte.end(), w));
        if (zahl > besteZahl) {
            bester = w;
            besteZahl = zahl;
        }
    }
    return bester;
}

// Differences of values in increasing order split into two pieces: the first as long as the
// first difference lasts, the second with the difference most of the rest have. `anfang` is
// the index where the second begins (the count when all are the first's); the indices past
// it whose difference is another fit neither.
struct ZweiStuecke {
    std::size_t anfang;
    uint8_t erstes, zweites;
};

ZweiStuecke zweiStuecke(const std::vector<uint8_t>& unterschied)
{
    std::size_t j = 1;
    while (j < unterschied.size() && unterschied[j] == unterschied.front())
        ++j;
    const uint8_t zweites = j == unterschied.size()
                                ? unterschied.front()
                                : haeufigster(std::vector<uint8_t>(
                                    unterschied.begin() + static_cast<long>(j), unterschied.end()));
    return {j, unterschied.front(), zweites};
}

} // namespace

uint8_t Tabellen::Stuecke::wert(uint8_t x, std::size_t index) const
{
    const bool zweitesStueck = static_cast<int8_t>(x) > static_cast<int8_t>(grenze[index]);
    return static_cast<uint8_t>(x + (zweitesStueck ? zweites[index] : erstes[index]));
}

void Tabellen::stueckeBilden()
{
    const std::size_t L = laenge;
    inReihe = true;
    for (std::size_t i = 1; i < L; ++i)
        inReihe = inReihe && zeichen[i] == static_cast<uint8_t>(zeichen[0] + i);

    // The positions by high nibble: a first piece up to a low nibble, a second after it.
    int einzeln = 0;
    std::array<uint16_t, 16> tiefe{}; // the low nibbles of each high nibble's bytes
    for (std::size_t h = 0; h < 16; ++h) {
        std::vector<uint8_t> tief, unterschied;
        for (std::size_t t = 0; t < 16; ++t) {
            const std::size_t b = 16 * h + t;
            if (position[b] == 0x80)
                continue;
            tiefe[h] = static_cast<uint16_t>(tiefe[h] | 1u << t);
            tief.push_back(static_cast<uint8_t>(t));
            unterschied.push_back(static_cast<uint8_t>(position[b] - b));
        }
        auto& p = positionStuecke;
        p.grenze[h] = static_cast<uint8_t>(16 * h + 15);
        if (tief.empty())
            continue;
        const ZweiStuecke z = zweiStuecke(unterschied);
        p.erstes[h] = z.erstes;
        if (z.anfang == tief.size())
            continue;
        p.grenze[h] = static_cast<uint8_t>(16 * h + tief[z.anfang] - 1);
        p.wechsel[h] = static_cast<uint8_t>(z.erstes ^ z.zweites);
        for (std::size_t i = z.anfang; i < tief.size(); ++i) {
            if (unterschied[i] == z.zweites)
                continue;
            if (einzeln == static_cast<int>(einzelnByte.size()))
                return;
            const auto b = static_cast<uint8_t>(16 * h + tief[i]);
            einzelnByte[static_cast<std::size_t>(einzeln)] = b;
            einzelnPosition[static_cast<std::size_t>(einzeln++)] = position[b];
        }
    }
    // High nibbles with the same low nibbles make a class, one bit of both lookups.
    std::vector<uint16_t> klassen;
    for (std::size_t h = 0; h < 16; ++h) {
        if (tiefe[h] == 0)
            continue;
        auto k = std::find(klassen.begin(), klassen.end(), tiefe[h]);
        if (k == klassen.end()) {
            if (klassen.size() == 7) // the eighth bit would make the AND negative
                return;
            k = klassen.insert(klassen.end(), tiefe[h]);
        }
        const auto bit = static_cast<uint8_t>(1u << (k - klassen.begin()));
        klasseHoch[h] = bit;
        for (std::size_t t = 0; t < 16; ++t)
            if (tiefe[h] >> t & 1)
                klasseTief[t] = static_cast<uint8_t>(klasseTief[t] | bit);
    }
    // The characters by eight positions, the same way, with the rest hashed.
    std::vector<std::pair<uint8_t, uint8_t>> fremde; // (eight, position)
    for (std::size_t a = 0; a < 16; ++a) {
        auto& z = zeichenStuecke;
        z.grenze[a] = static_cast<uint8_t>(8 * a + 7);
        std::vector<uint8_t> unterschied;
        for (std::size_t q = 8 * a; q < 8 * a + 8 && q < L; ++q)
            unterschied.push_back(static_cast<uint8_t>(zeichen[q] - q));
        if (unterschied.empty())
            continue;
        const ZweiStuecke zwei = zweiStuecke(unterschied);
        z.erstes[a] = zwei.erstes;
        if (zwei.anfang == unterschied.size())
            continue;
        z.grenze[a] = static_cast<uint8_t>(8 * a + zwei.anfang - 1);
        z.wechsel[a] = static_cast<uint8_t>(zwei.erstes ^ zwei.zweites);
        for (std::size_t i = zwei.anfang; i < unterschied.size(); ++i)
            if (unterschied[i] != zwei.zweites)
                fremde.emplace_back(static_cast<uint8_t>(a), static_cast<uint8_t>(8 * a + i));
    }
    if (fremde.size() > zeichenSchluessel.size())
        return;
    std::vector<uint8_t> gruppe, tief;
    for (const auto& [a, q] : fremde) {
        gruppe.push_back(a);
        tief.push_back(q & 15);
    }
    const auto wert = verteilen(gruppe, tief);
    if (!wert)
        return;
    zeichenSalz = *wert; // the position's bits 4 to 6 stay; pshufb does not look at them
    zeichenSchluessel.fill(0xFF);
    for (const auto& [a, q] : fremde) {
        const std::size_t platz = (q & 15) ^ (*wert)[a];
        zeichenSchluessel[platz] = q;
        zeichenWert[platz] = zeichen[q];
    }
    zeichenAusnahmen = static_cast<int>(fremde.size());
    for (auto* st : {&positionStuecke, &zeichenStuecke})
        for (std::size_t i = 0; i < 16; ++i)
            st->zweites[i] = static_cast<uint8_t>(st->erstes[i] ^ st->wechsel[i]);
    for (std::size_t i = 0; i < einzelnByte.size(); ++i) {
        const uint8_t b = einzelnByte[i];
        if (i >= static_cast<std::size_t>(einzeln)) // a byte whose piece is right: no change
            einzelnPosition[i] = positionStuecke.wert(b, b >> 4);
        einzelnKorrektur[i] =
            static_cast<uint8_t>(einzelnPosition[i] - positionStuecke.wert(b, b >> 4));
    }
    for (std::size_t platz = 0; platz < 16; ++platz) {
        const uint8_t q = zeichenSchluessel[platz];
        if (q != 0xFF)
            zeichenKorrektur[platz] =
                static_cast<uint8_t>(zeichenWert[platz] ^ zeichenStuecke.wert(q, q >> 3));
    }
    einzelne = einzeln;
    stueckweise = true;
}

void Tabellen::bilden(const std::array<uint16_t, 256>& position1, std::string_view alphabet)
{
    laenge = static_cast<uint8_t>(std::min<std::size_t>(alphabet.size(), 255));
    fuer512 = alphabet.size() <= 128;
    if (!fuer512)
        return;
    for (std::size_t b = 0; b < 256; ++b) {
        position[b] = position1[b] ? static_cast<uint8_t>(position1[b] - 1) : 0x80;
        if (!position1[b])
            fremd = static_cast<char>(b); // there is one: at most 128 bytes are in it
    }
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        zeichen[i] = static_cast<uint8_t>(alphabet[i]);
    zeichenStufen.fuellen(zeichen.data(), alphabet.size());
    stueckeBilden();

    std::size_t besterAnfang = 0, besteLaenge = 0;
    for (std::size_t b = 0; b < 256;) {
        std::size_t e = b;
        while (e < 256 && position1[e])
            ++e;
        if (e - b > besteLaenge) {
            besterAnfang = b;
            besteLaenge = e - b;
        }
        b = e + 1;
    }
    laufAnfang = static_cast<uint8_t>(besterAnfang);
    laufLaenge = static_cast<uint8_t>(besteLaenge);
    laufPosition.fuellen(position.data() + besterAnfang, besteLaenge);
    std::array<uint8_t, 16> draussen{};
    ausnahmen = 0;
    for (std::size_t b = 0; b < 256; ++b) {
        if (!position1[b] || (b >= besterAnfang && b < besterAnfang + besteLaenge))
            continue;
        if (ausnahmen == static_cast<int>(draussen.size()))
            return; // too many for one table: fuerSchmal stays false
        draussen[static_cast<std::size_t>(ausnahmen++)] = static_cast<uint8_t>(b);
    }
    if (!ausnahmenVerteilen(
            std::span<const uint8_t>(draussen.data(), static_cast<std::size_t>(ausnahmen))))
        return;
    fuerSchmal = besteLaenge > 0;
    einLauf64 = fuerSchmal && ausnahmen == 0 && besteLaenge <= 64;
    for (std::size_t i = 0; i < besteLaenge && i < 64; ++i)
        laufPosition64[i] = position[besterAnfang + i];
}

} // namespace borkan::simd
