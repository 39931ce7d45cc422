#pragma once
// Called by the safe writer at the moments where another process could act (the test
// build defines the writer's hook in Pruefhaken.cpp); empty: nothing happens.
#include <functional>
#include <string>

namespace pruefhaken {
inline std::function<void(const std::string& schritt, const std::string& pfad)> tun;
} // namespace pruefhaken
