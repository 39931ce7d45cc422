#include "core/Dateiformat.h"

#include <cstring>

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
