#pragma once
// An axis-aligned box in world space: centre and half-size.

#include "core/Math.h"
#include "core/Transform.h"

#include <cstddef>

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

    // The smallest box holding the points (a zero box at the origin for none).
    static Bounds enclosing(const Vec3* points, std::size_t count) {
        if (count == 0) return {};
        Vec3 lo = points[0], hi = points[0];
        for (std::size_t i = 1; i < count; ++i) {
            const Vec3 p = points[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

// The corners of a local rectangle mapped by `m`: lower-left, lower-right, upper-right, upper-left.
inline void rectCorners(const Affine2D& m, Rect r, Vec3 out[4]) {
    out[0] = m.apply({r.x, r.y, 0});
    out[1] = m.apply({r.xMax(), r.y, 0});
    out[2] = m.apply({r.xMax(), r.yMax(), 0});
    out[3] = m.apply({r.x, r.yMax(), 0});
}

} // namespace platform
