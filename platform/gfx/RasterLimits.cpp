#include "gfx/RasterLimits.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace platform::raster {

namespace {

// The back-end's products must stay below this.
constexpr double FixedLimit = double(INT_MAX);
// Coordinates and triangle bounds for which its edge functions (one fraction bit, products of
// coordinate differences) stay in range.
constexpr float CoordinateLimit = 16384;
constexpr double ExtentLimit = 8192;

struct Bounds {
    float x0, y0, x1, y1;
};

Bounds boundsOf(const Vertex& a, const Vertex& b, const Vertex& c) {
    return {std::min({a.position.x, b.position.x, c.position.x}), std::min({a.position.y, b.position.y, c.position.y}),
            std::max({a.position.x, b.position.x, c.position.x}), std::max({a.position.y, b.position.y, c.position.y})};
}

bool finite(const Bounds& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

// All three corners on the last texel column (or row): the back-end would read one texel
// past the edge of the picture.
bool onLastTexel(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (a.uv.x >= 1 && b.uv.x >= 1 && c.uv.x >= 1) || (a.uv.y >= 1 && b.uv.y >= 1 && c.uv.y >= 1);
}

bool triangleFits(const Vertex& a, const Vertex& b, const Vertex& c, TexelSize texels) {
    const Bounds r = boundsOf(a, b, c);
    if (!finite(r)) return false;
    if (r.x0 < -CoordinateLimit || r.y0 < -CoordinateLimit || r.x1 > CoordinateLimit || r.y1 > CoordinateLimit)
        return false;
    // Whole pixels after the back-end truncates the corners.
    const double w = std::floor(r.x1) - std::floor(r.x0) + 1, h = std::floor(r.y1) - std::floor(r.y0) + 1;
    if (w > ExtentLimit || h > ExtentLimit) return false;
    if (!texels.textured()) return true;
    // Twice the area is at most w * h.
    if (4.0 * w * h * double(std::max(texels.width, texels.height)) > FixedLimit) return false;
    return !onLastTexel(a, b, c);
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Corner {
    double x, y;
    Color color;
    double u, v;
};

Corner cornerOf(const Vertex& v) { return {v.position.x, v.position.y, v.color, v.uv.x, v.uv.y}; }

// The point where edge p-q meets the line `axis` = value. Computed from the endpoints in a
// fixed order, so the two triangles sharing an edge get exactly the same point and no
// crack opens between their pieces.
Corner cut(const Corner& p, const Corner& q, int axis, double value) {
    const bool swap = q.x < p.x || (q.x == p.x && q.y < p.y);
    const Corner& a = swap ? q : p;
    const Corner& b = swap ? p : q;
    const double t = axis == 0 ? (value - a.x) / (b.x - a.x) : (value - a.y) / (b.y - a.y);
    const float ft = float(t);
    Corner c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, math::lerp(a.color, b.color, ft), a.u + (b.u - a.u) * t,
             a.v + (b.v - a.v) * t};
    (axis == 0 ? c.x : c.y) = value;
    return c;
}

// A triangle clipped by four lines has at most seven corners.
struct Polygon {
    std::array<Corner, 8> corners;
    int count = 0;
    void add(const Corner& c) { corners[std::size_t(count++)] = c; }
};

// Keeps the part on one side of a line (Sutherland-Hodgman).
Polygon keep(const Polygon& in, int axis, double value, bool below) {
    Polygon out;
    auto inside = [&](const Corner& c) {
        const double v = axis == 0 ? c.x : c.y;
        return below ? v <= value : v >= value;
    };
    for (int i = 0; i < in.count; ++i) {
        const Corner& cur = in.corners[std::size_t(i)];
        const Corner& prev = in.corners[std::size_t((i + in.count - 1) % in.count)];
        const bool curIn = inside(cur), prevIn = inside(prev);
        if (curIn != prevIn) out.add(cut(prev, cur, axis, value));
        if (curIn) out.add(cur);
    }
    return out;
}

Vertex vertexOf(const Corner& c) { return {{float(c.x), float(c.y)}, c.color, {float(c.u), float(c.v)}}; }

void emit(const Corner& a, const Corner& b, const Corner& c, TexelSize texels, Mesh& out) {
    const double twiceArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (twiceArea == 0) return;
    Vertex v[3] = {vertexOf(a), vertexOf(b), vertexOf(c)};
    if (texels.textured()) {
        // Each piece has corners of its own, so it can be moved off the last texel alone.
        const float lastU = (float(texels.width) - 0.5f) / float(texels.width);
        const float lastV = (float(texels.height) - 0.5f) / float(texels.height);
        if (v[0].uv.x >= 1 && v[1].uv.x >= 1 && v[2].uv.x >= 1)
            for (auto& x : v) x.uv.x = lastU;
        if (v[0].uv.y >= 1 && v[1].uv.y >= 1 && v[2].uv.y >= 1)
            for (auto& x : v) x.uv.y = lastV;
    }
    // Corners are not shared between pieces: the back-end would take two pieces that happen
    // to form a rectangle for a whole-texel picture copy.
    for (const auto& x : v) {
        out.indices.push_back(int(out.vertices.size()));
        out.vertices.push_back(x);
    }
}

void cutIntoCells(const Vertex& a, const Vertex& b, const Vertex& c, const Bounds& r, int cell, TexelSize texels,
                  Region region, Mesh& out) {
    // The cells the bounds cover within the region (clamped first: far corners are not ints).
    const int bx0 = int(std::max(std::floor(r.x0), float(region.x0)));
    const int by0 = int(std::max(std::floor(r.y0), float(region.y0)));
    const int bx1 = int(std::min(std::ceil(r.x1), float(region.x1)));
    const int by1 = int(std::min(std::ceil(r.y1), float(region.y1)));
    if (bx1 <= bx0 || by1 <= by0) return;
    Polygon triangle;
    triangle.add(cornerOf(a));
    triangle.add(cornerOf(b));
    triangle.add(cornerOf(c));
    for (int cy = floorDiv(by0, cell); cy <= floorDiv(by1 - 1, cell); ++cy) {
        for (int cx = floorDiv(bx0, cell); cx <= floorDiv(bx1 - 1, cell); ++cx) {
            // Only grid lines and the region's edges cut, so neighbours are cut alike.
            const double x0 = std::max(cx * cell, region.x0), x1 = std::min((cx + 1) * cell, region.x1);
            const double y0 = std::max(cy * cell, region.y0), y1 = std::min((cy + 1) * cell, region.y1);
            Polygon p = keep(triangle, 0, x0, false);
            p = keep(p, 0, x1, true);
            p = keep(p, 1, y0, false);
            p = keep(p, 1, y1, true);
            for (int i = 1; i + 1 < p.count; ++i)
                emit(p.corners[0], p.corners[std::size_t(i)], p.corners[std::size_t(i + 1)], texels, out);
        }
    }
}

} // namespace

int cellSize(TexelSize texels) {
    if (!texels.textured()) return int(ExtentLimit);
    // Corners of a piece in one cell lie on its lines or inside, so twice its area is at
    // most side^2 after truncation.
    const double side = std::floor(std::sqrt(FixedLimit / (4.0 * double(std::max(texels.width, texels.height))))) - 1;
    return int(std::clamp(side, 16.0, ExtentLimit));
}

bool fits(std::span<const Vertex> vertices, std::span<const int> indices, TexelSize texels) {
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    auto at = [&](std::size_t i) -> const Vertex& { return vertices[indices.empty() ? i : std::size_t(indices[i])]; };
    for (std::size_t i = 0; i + 2 < count; i += 3)
        if (!triangleFits(at(i), at(i + 1), at(i + 2), texels)) return false;
    return true;
}

Mesh fit(std::span<const Vertex> vertices, std::span<const int> indices, TexelSize texels, Region region) {
    Mesh out;
    if (region.empty()) return out;
    out.vertices.assign(vertices.begin(), vertices.end());
    const int cell = cellSize(texels);
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    auto index = [&](std::size_t i) { return indices.empty() ? int(i) : indices[i]; };
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const int k[3] = {index(i), index(i + 1), index(i + 2)};
        const Vertex& a = vertices[std::size_t(k[0])];
        const Vertex& b = vertices[std::size_t(k[1])];
        const Vertex& c = vertices[std::size_t(k[2])];
        const Bounds r = boundsOf(a, b, c);
        if (!finite(r)) continue;
        if (r.x1 <= float(region.x0) || r.y1 <= float(region.y0) || r.x0 >= float(region.x1) ||
            r.y0 >= float(region.y1))
            continue;
        // Within the region and one cell, no cut line crosses it or its edges: it keeps its
        // corners (and whatever the back-end makes of them together with its neighbours).
        const bool inRegion = r.x0 >= float(region.x0) && r.y0 >= float(region.y0) && r.x1 <= float(region.x1) &&
                              r.y1 <= float(region.y1);
        if (inRegion) {
            const int cx = floorDiv(int(std::floor(r.x0)), cell), cy = floorDiv(int(std::floor(r.y0)), cell);
            if (r.x1 <= float((cx + 1) * cell) && r.y1 <= float((cy + 1) * cell) && triangleFits(a, b, c, texels)) {
                out.indices.insert(out.indices.end(), k, k + 3);
                continue;
            }
        }
        cutIntoCells(a, b, c, r, cell, texels, region, out);
    }
    return out;
}

} // namespace platform::raster
