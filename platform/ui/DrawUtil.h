#pragma once
// Maps a local rectangle through a canvas transform to a rotated screen quad.

#include "core/Transform.h"
#include "gfx/Renderer.h"

#include <cmath>

namespace platform::ui {

inline QuadDraw quadFor(const Affine2D& m, Rect local) {
    Vec2 c = m.apply(Vec3{local.x + local.width / 2, local.y + local.height / 2, 0}).xy();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    QuadDraw q;
    float w = local.width * sx, h = local.height * sy;
    q.dest = {c.x - w / 2, c.y - h / 2, w, h};
    q.rotation = std::atan2(m.b, m.a) * Rad2Deg;
    q.pivot = {0.5f, 0.5f};
    return q;
}

} // namespace platform::ui
