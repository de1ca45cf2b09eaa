/*
 * Converts dotted version text to numbers and back, printing without leading zeros: "01.2" parses
 * and comes back as "1.2".
 */
#include "data/api/VersionNumber.h"

#include <charconv>
#include <vector>

namespace KivUtils::Data::API {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    std::vector<int> parts;
    while (true) {
        std::size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        int value = 0;
        // The digit check comes before from_chars, which would accept a minus sign. The empty
        // check refuses "1..2" and a trailing dot as in "1.2.".
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Digits alone can still overflow: 2147483648 does not fit an int, sets ec, and the whole
        // text is refused.
        if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2) return std::nullopt;
    VersionNumber v;
    v.major = parts[0];
    v.minor = parts[1];
    if (parts.size() > 2) v.build = parts[2];
    if (parts.size() > 3) v.revision = parts[3];
    return v;
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) text += "." + std::to_string(build);
    if (revision >= 0) text += "." + std::to_string(revision);
    return text;
}

} // namespace KivUtils::Data::API
