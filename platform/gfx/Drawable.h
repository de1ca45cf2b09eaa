#pragma once
// The draw-ordering contract. Everything drawn in the render step is a component that also
// derives from Drawable and is registered in the DrawList while it is enabled. Each frame
// the graphics system sorts the active, enabled entries by their SortKey and draws them:
//   1. World pass: world renderers (sprites, lines, particles, text meshes), by sorting
//      layer rank, then order in layer;
//   2. Camera pass: canvases drawn in a camera's space, by layer rank then sorting order;
//   3. Overlay pass: screen-space overlay canvases by sorting order;
//   4. Over-UI pass: world renderers marked to draw over every canvas (a loading screen that
//      covers a scene change), by layer rank then order.
// A world renderer given a canvas order draws in the overlay pass instead, right after the
// overlay canvases of that order (as a canvas of that order would), among its kind by layer
// rank then order: world pieces that must show over a screen's UI and under its dialogs.
// Every pass is clipped to the main camera's viewport (the letterbox; see Camera.h).
// Ties keep registration order, so equal keys draw in a stable order from frame to frame.

#include "core/Math.h"

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class Component;
class Renderer;

enum class RenderPass : int { World = 0, Camera = 1, Overlay = 2, OverUi = 3 };

struct SortKey {
    RenderPass pass = RenderPass::World;
    int layerRank = 0;  // SortingLayers::rank of the sorting layer
    int order = 0;      // order in layer / canvas sorting order
    // Only for world renderers drawn among the overlay canvases: 1 (after the canvases of the
    // same layer rank and order, which have 0), then their own layer rank and order.
    int amongCanvases = 0;
    int worldLayerRank = 0;
    int worldOrder = 0;
    auto operator<=>(const SortKey&) const = default;
};

// What a drawable gets while it draws.
struct DrawContext {
    Renderer& renderer;
    const Camera* camera = nullptr; // the main camera; null when the scene has none
    Rect viewport;                  // the camera's pixel rectangle (the whole output without a camera)

    // World position -> screen pixels (lower-left origin) through the main camera.
    Vec2 worldToScreen(Vec3 world) const;
    // Screen pixels per world unit along each axis (0 without a camera).
    float pixelsPerUnit() const;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual SortKey sortKey() const = 0;
    virtual void draw(DrawContext& context) = 0;
};

// Registered drawables. Entries are weak: a destroyed component simply drops out.
class DrawList {
public:
    // `component` must also be a Drawable (else std::invalid_argument("Component is not drawable")).
    // Adding twice keeps one entry.
    static void add(Component& component);
    static void remove(Component& component);
    // Active and enabled drawables in drawing order.
    static std::vector<Drawable*> sorted();
    static std::size_t size();
    static void clear();
};

} // namespace platform
