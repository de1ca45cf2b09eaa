#pragma once
// Letter-case-blind comparisons of ASCII text (header names, URL schemes, JSON booleans).

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform::internal {

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

} // namespace platform::internal
