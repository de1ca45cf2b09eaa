#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale from pixels to world units.

#include "gfx/Texture.h"

#include <memory>
#include <string_view>

namespace platform {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    // `rect` is in texture pixels with the origin at the texture's lower-left corner (as
    // authors measure it); `pivot` is normalised within the rect ((0.5, 0.5) the centre).
    // A rect outside the texture throws std::invalid_argument("Sprite rect lies outside its texture").
    static SpritePtr create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // The whole texture.
    static SpritePtr create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // A picture from the resources as a whole-texture sprite; null (with the texture's warning) when missing.
    static SpritePtr load(std::string_view resourcePath, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    const TexturePtr& texture() const { return _texture; }
    Rect rect() const { return _rect; }
    Vec2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _ppu; }
    // Size in world units at scale 1.
    Vec2 size() const { return {_rect.width / _ppu, _rect.height / _ppu}; }
    // The rectangle in the sprite's local space (world units, pivot at the origin).
    Rect localBounds() const;
    // Nine-slice borders in texture pixels (left, bottom, right, top); zero: not sliced.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };
    Border border() const { return _border; }
    void border(Border b) { _border = b; }

    Sprite(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

private:
    TexturePtr _texture;
    Rect _rect;
    Vec2 _pivot;
    float _ppu;
    Border _border;
};

} // namespace platform
