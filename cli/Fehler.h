#pragma once
#include <stdexcept>
#include <string>

// The command-line program's own failures; messages are UTF-8.
namespace cli {

// The call itself is wrong (unknown option, command or alphabet): exit status 2.
class Aufruffehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command refuses its input with the window's own message: exit status 1.
class Eingabefehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// analysieren found no key to rely on, and says so: exit status 3.
class KeinVerlaesslicherSchluessel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace cli
