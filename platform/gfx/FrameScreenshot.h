#pragma once
// A picture of one frame of a run, written right after that frame is drawn: the command
// line's --screenshot-at FRAME=FILE (frames counted from 1, as --frames counts them).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

struct FrameScreenshot {
    std::int64_t frame = 0;
    std::filesystem::path path;
};

// "120=shots/after.png" -> {120, "shots/after.png"}; none unless FRAME is a whole number from
// 1 and FILE is not empty.
std::optional<FrameScreenshot> parseFrameScreenshot(std::string_view text);

} // namespace platform
