#pragma once
// Small helpers shared by the drawing tests: a harness with a camera, pixel reads in
// lower-left coordinates, sprite objects.

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SpriteRenderer.h"
#include "testing/Harness.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace gfxtest {

using namespace platform;

using Rgba = std::array<int, 4>;

// The pixel at (x, y) counted from the lower-left corner.
inline Rgba pixel(const PixelImage& image, int x, int y) {
    const std::size_t o = image.offset(x, image.height - 1 - y);
    return {image.rgba[o], image.rgba[o + 1], image.rgba[o + 2], image.rgba[o + 3]};
}

inline bool near(Rgba a, Rgba b, int tolerance = 2) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

inline GraphicsSystem& graphics(Harness& h) { return *h.runtime().backend<GraphicsSystem>(); }

// A main camera at the origin showing `halfHeight` world units above and below the centre.
inline Camera& addCamera(Scene& scene, float halfHeight, Color background = Color::black()) {
    auto& o = scene.createObject("Main Camera");
    o.tag("MainCamera");
    o.transform().localPosition({0, 0, -10});
    auto& c = o.addComponent<Camera>();
    c.orthographicSize(halfHeight);
    c.backgroundColor(background);
    return c;
}

// A square sprite of one colour, `size` world units wide.
inline SpriteRenderer& addSquare(Scene& scene, const std::string& name, Vec3 position, float size, Color color,
                                 const std::string& layer = "Default", int order = 0) {
    auto& o = scene.createObject(name);
    o.transform().localPosition(position);
    o.transform().localScale({size, size, 1});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite(Sprite::create(Texture::solid(Color::white()), {0.5f, 0.5f}, 1));
    r.color(color);
    r.sortingLayerName(layer);
    r.sortingOrder(order);
    return r;
}

inline Rgba rgb(int r, int g, int b) { return {r, g, b, 255}; }

} // namespace gfxtest
