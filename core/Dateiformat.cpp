#include "core/Dateiformat.h"

#include "core/Befehlssatz.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace borkan {

void DateiinhaltLeser::Lesen(std::string_view stueck, std::string& text)
{
    if (beendet_)
        return;
    if (const auto nul = stueck.find('\0'); nul != std::string_view::npos) {
        stueck = stueck.substr(0, nul);
        beendet_ = true;
    }
    if (stueck.empty())
        return;
    if (nachCr_ && stueck.front() == '\n')
        stueck.remove_prefix(1);
    nachCr_ = false;
    // Whole runs between CRs at a time: the command line reads gigabytes this way.
    while (!stueck.empty()) {
        const auto* cr = static_cast<const char*>(std::memchr(stueck.data(), '\r', stueck.size()));
        if (!cr) {
            text.append(stueck);
            return;
        }
        const auto vorCr = static_cast<std::size_t>(cr - stueck.data());
        text.append(stueck.data(), vorCr);
        text += '\n';
        stueck.remove_prefix(vorCr + 1);
        if (stueck.empty())
            nachCr_ = true;
        else if (stueck.front() == '\n')
            stueck.remove_prefix(1);
    }
}

std::size_t DateiinhaltLeser::Unveraendert(std::string_view stueck) const
{
    return NimmtUnveraendert() ? UnveraenderterAnfang(stueck) : 0;
}

namespace {

// The first place j where byte j is a NUL, or a CR without an LF after it, or a byte
// other than a CR followed by an LF; n when there is none.
#if defined(__x86_64__)
__attribute__((target("avx512f,avx512bw"))) std::size_t ersteUmwandlung512(const unsigned char* b,
                                                                           std::size_t n)
{
    std::size_t j = 0;
    for (; j + 65 <= n; j += 64) {
        const __m512i v = _mm512_loadu_si512(b + j);
        const __m512i danach = _mm512_loadu_si512(b + j + 1);
        const __mmask64 falsch = _mm512_testn_epi8_mask(v, v)
                                 | (_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r'))
                                    ^ _mm512_cmpeq_epi8_mask(danach, _mm512_set1_epi8('\n')));
        if (falsch)
            return j + static_cast<std::size_t>(__builtin_ctzll(falsch));
    }
    return j;
}
#endif

std::size_t ersteUmwandlung(const unsigned char* b, std::size_t n)
{
    std::size_t j = 0;
#if defined(__x86_64__)
    static const bool avx512 = GewaehlterBefehlssatz() == Befehlssatz::Avx512;
    if (avx512)
        j = ersteUmwandlung512(b, n);
    for (; j + 17 <= n; j += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j));
        const __m128i danach = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + j + 1));
        const __m128i falsch =
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()),
                         _mm_xor_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                       _mm_cmpeq_epi8(danach, _mm_set1_epi8('\n'))));
        if (const auto maske = static_cast<unsigned>(_mm_movemask_epi8(falsch)))
            return j + static_cast<std::size_t>(__builtin_ctz(maske));
    }
#endif
    for (; j < n; ++j) {
        const bool cr = b[j] == '\r';
        const bool lfDanach = j + 1 < n && b[j + 1] == '\n';
        if (b[j] == 0 || cr != lfDanach)
            return j;
    }
    return n;
}

} // namespace

std::size_t UnveraenderterAnfang(std::string_view bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.empty() || b[0] == '\n')
        return 0;
    const std::size_t j = ersteUmwandlung(b, bytes.size());
    if (j == bytes.size() || b[j] == 0 || b[j] == '\r')
        return j;
    return j + 1; // the byte before a lone LF is still as it was
}

std::string TextAusDateiinhalt(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    DateiinhaltLeser().Lesen(bytes, text);
    return text;
}

void DateiinhaltAnhaengen(std::string_view text, std::string& bytes)
{
    while (!text.empty()) {
        const auto* lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
        if (!lf) {
            bytes.append(text);
            return;
        }
        const auto vorLf = static_cast<std::size_t>(lf - text.data());
        bytes.append(text.data(), vorLf);
        bytes += "\r\n";
        text.remove_prefix(vorLf + 1);
    }
}

std::string DateiinhaltAusText(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    DateiinhaltAnhaengen(text, bytes);
    return bytes;
}

} // namespace borkan
