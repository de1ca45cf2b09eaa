/*
 * Stores the points of a polyline and draws it as straight segments, each with a single width and
 * colour. Bounds and drawing both go through worldPositions, so local points follow the object's
 * transform.
 */
#include "gfx/LineRenderer.h"

#include "core/Transform.h"
#include "gfx/Renderer.h"

#include <stdexcept>

namespace platform {

void LineRenderer::positionCount(int n) {
    if (n < 0) throw std::invalid_argument("Line position count must not be negative");
    // Shrinking drops points from the end; growing keeps the existing ones.
    _points.resize(std::size_t(n));
}

Vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("Line position index out of range");
    return _points[std::size_t(index)];
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) throw std::out_of_range("Line position index out of range");
    _points[std::size_t(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (_world) return _points;
    const Affine2D m = transform().localToWorld();
    std::vector<Vec3> out;
    out.reserve(_points.size());
    for (auto& p : _points) out.push_back(m.apply(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = worldPositions();
    Bounds b = Bounds::enclosing(pts.data(), pts.size());
    // Half the wider end covers the line's thickness on either side of its points.
    const float pad = std::max(_startWidth, _endWidth) / 2;
    b.extents += Vec3{pad, pad, 0};
    return b;
}

void LineRenderer::drawWorld(DrawContext& ctx) {
    if (_points.size() < 2 || !ctx.camera) return;
    const auto pts = worldPositions();
    const float ppu = ctx.pixelsPerUnit();
    // A loop adds a segment from the last point to the first, which the modulo below wraps to. Two
    // points get none, as it would retrace the only segment. Four looped points give four
    // segments, with t running 0.125, 0.375, 0.625, 0.875.
    const std::size_t segments = pts.size() - 1 + (_loop && pts.size() > 2 ? 1 : 0);
    // Width and colour are interpolated along the segments, each segment drawn at its mean.
    for (std::size_t i = 0; i < segments; ++i) {
        const float t = segments > 1 ? (float(i) + 0.5f) / float(segments) : 0.5f;
        const Vec3 a = pts[i], b = pts[(i + 1) % pts.size()];
        const float w = math::lerp(_startWidth, _endWidth, t) * ppu;
        ctx.renderer.drawLine(ctx.worldToScreen(a), ctx.worldToScreen(b), math::lerp(_startColor, _endColor, t), w);
    }
}

} // namespace platform
