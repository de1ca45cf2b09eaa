/*
 * Turns grid points into text and back, with parsing that accepts just two whole integers around a
 * single comma.
 */
#include "games/GridPoint.h"

#include <charconv>
#include <stdexcept>

namespace KivUtils::GameUtil {

std::string GridPoint::ToString(bool raw) const {
    std::string inner = std::to_string(x) + "," + std::to_string(y);
    return raw ? inner : "(" + inner + ")";
}

namespace {
int parseInt(std::string_view text, std::string_view whole) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so ptr != end rejects "3x"; it takes
    // no leading space or plus sign either, and a number too large for int arrives through ec.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("Not a raw grid point (x,y): \"" + std::string(whole) + "\"");
    return value;
}
} // namespace

GridPoint GridPoint::parseRaw(std::string_view raw) {
    const auto comma = raw.find(',');
    if (comma == std::string_view::npos || raw.find(',', comma + 1) != std::string_view::npos)
        throw std::invalid_argument("Not a raw grid point (x,y): \"" + std::string(raw) + "\"");
    return {parseInt(raw.substr(0, comma), raw), parseInt(raw.substr(comma + 1), raw)};
}

} // namespace KivUtils::GameUtil
