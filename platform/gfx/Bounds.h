#pragma once
// An axis-aligned box in world space: centre and half-size.

#include "core/Math.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 extents;
    Vec3 size() const { return extents * 2; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool contains2D(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace platform
