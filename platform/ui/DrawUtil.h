#pragma once
// Maps a local rectangle through a canvas transform to a rotated screen quad.

#include "core/Transform.h"
#include "gfx/Renderer.h"

#include <algorithm>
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

// Draws an unrotated picture cut to the current clip by itself, so the back-end gets a
// quad wholly inside the clip (its own cutting path fails on large textures partly off
// screen). Pictures magnified more than 2x are left to the back-end, whose cut keeps
// their fractional source pixels.
inline void drawCutToClip(Renderer& r, QuadDraw q) {
    auto clip = r.clip();
    if (!clip || q.rotation != 0 || !q.texture || q.flipX || q.flipY || q.dest.width <= 0 ||
        q.dest.height <= 0) {
        r.drawQuad(q);
        return;
    }
    float x0 = std::max(clip->x, q.dest.x), y0 = std::max(clip->y, q.dest.y);
    float x1 = std::min(clip->xMax(), q.dest.xMax()), y1 = std::min(clip->yMax(), q.dest.yMax());
    if (x1 <= x0 || y1 <= y0) return;
    Rect src =
        q.source.width > 0 ? q.source : Rect{0, 0, float(q.texture->width()), float(q.texture->height())};
    float kx = src.width / q.dest.width, ky = src.height / q.dest.height;
    if (kx < 0.5f || ky < 0.5f) {
        r.drawQuad(q);
        return;
    }
    q.source = {src.x + (x0 - q.dest.x) * kx, src.y + (y0 - q.dest.y) * ky, (x1 - x0) * kx, (y1 - y0) * ky};
    q.dest = {x0, y0, x1 - x0, y1 - y0};
    r.drawQuad(q);
}

} // namespace platform::ui
