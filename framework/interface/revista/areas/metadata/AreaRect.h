#pragma once
// Where a clickable area lies on a spread: its lower-left corner and size in world units (an x
// above 0 is on the right page), and the position the drawing tool recorded (not used when
// areas are created).

#include "core/Math.h"

namespace KivUtils::Interface::VirtualRevista::Areas::Metadata {

struct AreaRect {
    float x = 0, y = 0, width = 0, height = 0;
    platform::Vec3 position{};

    AreaRect() = default;
    AreaRect(float x, float y, float width, float height, platform::Vec3 position)
        : x(x), y(y), width(width), height(height), position(position) {}
    bool operator==(const AreaRect&) const = default;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Metadata
