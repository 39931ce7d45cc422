#pragma once
#include <stdexcept>
#include <string>

// The core's failures. Messages are UTF-8 and worded as the user sees them.
namespace borkan {

// A text that was to be read as a whole number is not one.
class Konvertierungsfehler : public std::runtime_error {
public:
    explicit Konvertierungsfehler(const std::string& text)
        : std::runtime_error("'" + text + "' ist kein gültiger Integerwert")
    {
    }
};

// An index into a string or an array lies outside it, or a value outside its range.
class Bereichsfehler : public std::runtime_error {
public:
    Bereichsfehler() : std::runtime_error("Fehler bei Bereichsprüfung") {}
};

} // namespace borkan
