#pragma once
// The software back-end fills triangles in 32-bit fixed point: vertex positions become whole
// pixels with one fraction bit, and a textured triangle forms `texel coordinate x 4 x twice
// its area` in an int. A big triangle over a big texture wraps that product and reads far
// outside the texture (a crash, or wrong pixels), and coordinates beyond a few thousand
// pixels wrap the edge functions. Meshes are checked here and, when needed, cut along the
// drawing region and a grid of cells small enough for the texture, before they are handed on.
//
// All coordinates here are the back-end's: pixels, origin top-left, y down.

#include "gfx/Renderer.h"

#include <span>
#include <vector>

namespace platform::raster {

// Whole pixels [x0, x1) x [y0, y1) that can be drawn into (clip rectangle within the output).
struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Texture size in texels; 0 x 0 for flat (untextured) triangles.
struct TexelSize {
    int width = 0, height = 0;
    bool textured() const { return width > 0 && height > 0; }
};

// Side of the grid cells triangles are cut into for a texture of this size.
int cellSize(TexelSize texels);

// Whether every triangle can be handed to the back-end as it is. `indices` empty: consecutive
// triples. Indices must be valid (see Renderer::drawGeometry).
bool fits(std::span<const Vertex> vertices, std::span<const int> indices, TexelSize texels);

// The same picture as triangles the back-end can fill, restricted to `region`: triangles that
// lie within one grid cell and the region keep their vertices (appended first, in order),
// others are cut into pieces of their own. Triangles with positions that are not numbers
// are dropped.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};
Mesh fit(std::span<const Vertex> vertices, std::span<const int> indices, TexelSize texels, Region region);

} // namespace platform::raster
