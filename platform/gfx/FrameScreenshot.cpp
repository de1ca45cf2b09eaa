/*
 * Splits the text at its first '=', so any later ones stay in the path, and accepts it only when
 * both sides are usable.
 */
#include "gfx/FrameScreenshot.h"

#include <charconv>

namespace platform {

std::optional<FrameScreenshot> parseFrameScreenshot(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) return std::nullopt;
    FrameScreenshot shot;
    const char* first = text.data();
    const char* last = text.data() + equals;
    auto [end, error] = std::from_chars(first, last, shot.frame);
    // Parsing stops at the first non-digit, so "12x=a.png" fails on end != last.
    if (error != std::errc{} || end != last || shot.frame < 1) return std::nullopt;
    shot.path = std::filesystem::path(std::string(text.substr(equals + 1)));
    return shot;
}

} // namespace platform
