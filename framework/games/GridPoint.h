#pragma once
// A cell position on a board: x is the row, y the column.
//
//   GridPoint p(3, 4);
//   p.ToString();      // "(3,4)"
//   p.ToString(true);  // "3,4", read back with GridPoint::parseRaw("3,4")
//   p + GridPoint(1, 0) == GridPoint(4, 4);

#include "core/Math.h"

#include <string>
#include <string_view>

namespace KivUtils::GameUtil {

struct GridPoint {
    int x = 0; // row
    int y = 0; // column

    constexpr GridPoint() = default;
    constexpr GridPoint(int x_, int y_) : x(x_), y(y_) {}
    static const GridPoint Zero;

    constexpr GridPoint operator+(GridPoint o) const { return {x + o.x, y + o.y}; }
    constexpr GridPoint operator-(GridPoint o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const GridPoint&) const = default;
    explicit operator platform::Vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    std::string ToString(bool raw = false) const;
    // "x,y" as ToString(true) writes it; anything else is std::invalid_argument.
    static GridPoint parseRaw(std::string_view raw);
};

inline constexpr GridPoint GridPoint::Zero{0, 0};

} // namespace KivUtils::GameUtil
