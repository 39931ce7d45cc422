#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The shift run with vector instructions, a block of 16, 32 or 64 bytes at a time and no
// branch on the text: every byte is looked up, shifted and put back or left as it was by
// a mask. The alphabet bytes of a block take the row's entries in turn: each one's entry
// is found by counting the alphabet bytes before it in the block. The scalar run in
// Verschiebung.cpp is the definition; these must give exactly its bytes.
namespace borkan::simd {

// Sixteen-byte tables for a lookup of up to 128 entries by pshufb: stufe[0] holds entries
// 0..15, stufe[j] entries 16j..16j+15 XOR those of stufe[j - 1]. Looking up i - 16j in
// every stufe[j] gives 0 for j beyond i's table (i - 16j is negative) and the entries of
// the others cancel out, up to i's own.
struct Stufentabelle {
    alignas(16) std::array<std::array<uint8_t, 16>, 8> stufe{};
    int anzahl = 0;

    void fuellen(const uint8_t* eintraege, std::size_t n); // n at most 128
};

struct Tabellen {
    bool fuer512 = false;    // AVX-512: the alphabet has at most 128 characters
    bool fuerSchmal = false; // SSSE3 and AVX2: besides, few bytes outside one run
    uint8_t laenge = 0;
    char fremd = 0; // a byte outside the alphabet, to fill the last block

    alignas(64) std::array<uint8_t, 256> position{}; // position - 1; 0x80 outside
    alignas(64) std::array<uint8_t, 128> zeichen{};  // the character at position i + 1

    // SSSE3 and AVX2 cannot look 256 bytes up at once: the longest run of consecutive
    // byte values in the alphabet goes by a table, the few other bytes by a hash.
    uint8_t laufAnfang = 0;
    uint8_t laufLaenge = 0;
    Stufentabelle laufPosition;
    Stufentabelle zeichenStufen;
    int ausnahmen = 0;
    // The standard alphabet and its shuffles: one run of at most 64 bytes and nothing else,
    // whose positions AVX-512 finds by one 64-byte lookup.
    bool einLauf64 = false;
    alignas(64) std::array<uint8_t, 64> laufPosition64{};
    // Up to 16 bytes outside the run, each in a slot of its own: the slot is the byte's low
    // nibble XOR a value chosen for its high nibble (whose top bit is the byte's, so that
    // the XOR leaves bit 7 clear for pshufb). A free slot holds the run's first byte with
    // its own position, which changes nothing when a run byte lands there.
    alignas(16) std::array<uint8_t, 16> ausnahmeSalz{};
    alignas(16) std::array<uint8_t, 16> ausnahmeByte{};
    alignas(16) std::array<uint8_t, 16> ausnahmePosition{};

    // SSSE3 and AVX2 for an alphabet in the order of its bytes' values, as the fixed
    // alphabets are in long stretches, without the lookups above:
    // - inReihe: the alphabet is one run in increasing order (the standard alphabet); a
    //   byte's position is the byte less the first, a position's character the reverse.
    bool inReihe = false;
    // - stueckweise (the extended alphabet): the bytes of each high nibble fall into at
    //   most two pieces, split at a low nibble, whose positions are the byte plus the
    //   piece's difference (up to two bytes that fit no piece come by a compare each); the
    //   positions of each eight likewise into two pieces of characters, with up to 16 that
    //   fit none hashed as above (by the eight instead of the high nibble). Whether a byte
    //   is in the alphabet: up to seven classes of high nibbles with the same low nibbles,
    //   the AND of two lookups by the nibbles.
    struct Stuecke {
        alignas(16) std::array<uint8_t, 16> grenze{};  // the last value of the first piece
        alignas(16) std::array<uint8_t, 16> erstes{};  // the first piece's difference
        alignas(16) std::array<uint8_t, 16> zweites{}; // the second's
        alignas(16) std::array<uint8_t, 16> wechsel{}; // the two XOR each other

        uint8_t wert(uint8_t x, std::size_t index) const; // x plus its piece's difference
    };
    bool stueckweise = false;
    Stuecke positionStuecke, zeichenStuecke;
    alignas(16) std::array<uint8_t, 16> klasseHoch{}, klasseTief{};
    // The bytes that fit no piece: the position, and what to add to the piece's value.
    std::array<uint8_t, 2> einzelnByte{}, einzelnPosition{}, einzelnKorrektur{};
    int einzelne = 0;
    alignas(16) std::array<uint8_t, 16> zeichenSalz{};
    alignas(16) std::array<uint8_t, 16> zeichenSchluessel{}; // 0xFF in a free slot
    alignas(16) std::array<uint8_t, 16> zeichenWert{};
    alignas(16) std::array<uint8_t, 16> zeichenKorrektur{}; // XOR the piece's value
    int zeichenAusnahmen = 0;

    // Whether SSSE3 and AVX2 take the alphabet rather than the scalar run.
    bool schmal() const { return inReihe || stueckweise || fuerSchmal; }

    // From the scalar run's tables: position 1..L or 0, and the alphabet.
    void bilden(const std::array<uint16_t, 256>& position1, std::string_view alphabet);

private:
    bool ausnahmenVerteilen(std::span<const uint8_t> bytes);
    void stueckeBilden();
};

// Each shifts [anfang, ende) taking entries schritt[k], schritt[k + 1] ... and returns the
// next k. The row repeats with period `periode` >= 64, k < periode, and schritt holds
// periode + 64 entries so that a block reads past the period's end without a wrap.
std::size_t VerschiebenSsse3(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                             std::size_t periode, char* anfang, char* ende);
std::size_t VerschiebenAvx2(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                            std::size_t periode, char* anfang, char* ende);
std::size_t VerschiebenAvx512(const Tabellen& t, const uint8_t* schritt, std::size_t k,
                              std::size_t periode, char* anfang, char* ende);

} // namespace borkan::simd
