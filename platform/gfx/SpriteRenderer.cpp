/*
 * Draws one sprite per renderer, either as a mirrored screen rectangle or as two textured
 * triangles when the transform rotates or shears. Corners go from the sprite's local box through
 * the transform to world space, and from there through the draw context to the screen. A material
 * with the grayscale shader swaps in a gray variant of the texture first, with the same size and
 * source rectangle.
 */
#include "gfx/SpriteRenderer.h"

#include "core/Transform.h"
#include "gfx/Renderer.h"

namespace platform {

namespace {
constexpr const char* GrayscaleShader = "Sprites/KIVGrayScale";
}

bool SpriteRenderer::worldCorners(Vec3 out[4]) const {
    if (!_sprite) return false;
    rectCorners(transform().localToWorld(), _sprite->localBounds(), out);
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vec3 c[4];
    if (!worldCorners(c)) return {transform().position(), {}};
    return Bounds::enclosing(c, 4);
}

void SpriteRenderer::drawWorld(DrawContext& ctx) {
    if (!_sprite || _color.a <= 0 || !ctx.camera) return;
    Texture* texture = _sprite->texture().get();
    // Keeps the gray variant alive until the draw call returns, since texture is only a raw
    // pointer.
    TexturePtr gray;
    if (auto& m = sharedMaterial(); m && m->shader()->name() == GrayscaleShader) {
        gray = _sprite->texture()->grayscaleVariant(m->getFloat("_EffectAmount"));
        texture = gray.get();
    }
    Vec3 corners[4];
    worldCorners(corners);
    Vec2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = ctx.worldToScreen(corners[i]);

    const Rect src = _sprite->rect();
    const Affine2D m = transform().localToWorld();
    if (m.b == 0 && m.c == 0) {
        // Axis-aligned (the usual case): one textured quad; negative scales mirror it.
        const float x0 = std::min(s[0].x, s[2].x), x1 = std::max(s[0].x, s[2].x);
        const float y0 = std::min(s[0].y, s[2].y), y1 = std::max(s[0].y, s[2].y);
        QuadDraw q;
        q.texture = texture;
        q.source = src;
        q.dest = {x0, y0, x1 - x0, y1 - y0};
        q.tint = _color;
        // A mirroring scale and a flip cancel out: with _flipX set and m.a = -1 the quad is drawn
        // unflipped.
        q.flipX = _flipX != (m.a < 0);
        q.flipY = _flipY != (m.d < 0);
        ctx.renderer.drawQuad(q);
        return;
    }
    const float tw = float(texture->width()), th = float(texture->height());
    float u0 = src.x / tw, u1 = src.xMax() / tw;
    // src.y counts from the picture's bottom, v from its top: with th = 100, y = 10 and yMax = 30,
    // vTop is 0.7 and vBottom 0.9.
    float vTop = (th - src.yMax()) / th, vBottom = (th - src.y) / th;
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(vTop, vBottom);
    const Vertex v[4] = {{s[0], _color, {u0, vBottom}}, {s[1], _color, {u1, vBottom}},
                         {s[2], _color, {u1, vTop}}, {s[3], _color, {u0, vTop}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.renderer.drawGeometry(texture, v, idx);
}

} // namespace platform
