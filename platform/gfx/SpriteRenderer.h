#pragma once
// Draws a sprite at its object's transform, tinted by `color`, optionally flipped.
// With a "Sprites/KIVGrayScale" material, "_EffectAmount" blends it toward gray.

#include "gfx/Sprite.h"
#include "gfx/WorldRenderer.h"

namespace platform {

class SpriteRenderer : public WorldRenderer {
public:
    const SpritePtr& sprite() const { return _sprite; }
    void sprite(SpritePtr s) { _sprite = std::move(s); }
    Color color() const { return _color; }
    void color(Color c) { _color = c; }
    bool flipX() const { return _flipX; }
    void flipX(bool v) { _flipX = v; }
    bool flipY() const { return _flipY; }
    void flipY(bool v) { _flipY = v; }

    // World-space box around the transformed sprite (zero size without a sprite).
    Bounds bounds() const override;
    // The four corners in world space (lower-left, lower-right, upper-right, upper-left).
    bool worldCorners(Vec3 out[4]) const;

protected:
    void drawWorld(DrawContext& context) override;

private:
    SpritePtr _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace platform
