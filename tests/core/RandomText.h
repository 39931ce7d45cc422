#pragma once
#include "core/Mischen.h"

#include <random>
#include <string>
#include <string_view>

// Random inputs for the comparisons against the literal algorithms. Each test seeds its
// own engine with a fixed value, so a failure reproduces on every run.

inline std::string randomText(std::mt19937& engine, std::string_view pool, std::size_t length)
{
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::string text(length, '\0');
    for (char& c : text)
        c = pool[pick(engine)];
    return text;
}

// A handful of characters, half of them from `alphabet` and half arbitrary bytes (NUL
// excepted), so that a text drawn from it repeats characters heavily and mixes in ones
// outside the alphabet.
inline std::string randomPool(std::mt19937& engine, std::string_view alphabet, std::size_t size)
{
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string pool;
    for (std::size_t i = 0; i < size; ++i)
        pool += coin(engine) ? randomText(engine, alphabet, 1)[0] : static_cast<char>(byte(engine));
    return pool;
}

// The alphabet a shuffle gives for a code number, as the shuffle commands make it.
inline borkan::Alphabet shuffled(std::string_view basis, int32_t codezahl)
{
    borkan::Zufallsgenerator g;
    g.StartwertSetzen(codezahl);
    return borkan::AlphabetMischen(g, basis);
}
