#pragma once
// The nine alignments of text and of a layout group's children, and padding.

#include <optional>
#include <string_view>

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left .. 1 right.
inline float horizontalFraction(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}
// 0 top .. 1 bottom (layout works from the top edge down).
inline float verticalFractionFromTop(TextAnchor a) {
    return float(int(a) / 3) * 0.5f;
}

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// An alignment by name: the nine names above ("UpperLeft" ... "LowerRight") or the
// shorter text-alignment names "TopLeft", "Top", "TopRight", "Left", "Center", "Right",
// "BottomLeft", "Bottom", "BottomRight" (letter case ignored). None for anything else.
std::optional<TextAnchor> textAnchorFromName(std::string_view name);

} // namespace platform
