/*
 * Builds validated sprites, with the factories all ending in the constructor's checks, and derives
 * their local rectangle from pixel size, scale and pivot.
 */
#include "gfx/Sprite.h"

#include <stdexcept>

namespace platform {

Sprite::Sprite(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _ppu(pixelsPerUnit) {
    if (!_texture) throw std::invalid_argument("Sprite needs a texture");
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("Sprite pixels per unit must be positive");
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > float(_texture->width()) ||
        rect.yMax() > float(_texture->height()))
        throw std::invalid_argument("Sprite rect lies outside its texture");
}

SpritePtr Sprite::create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

SpritePtr Sprite::create(TexturePtr texture, Vec2 pivot, float pixelsPerUnit) {
    // Checked here as well because the texture's size is read before the constructor runs.
    if (!texture) throw std::invalid_argument("Sprite needs a texture");
    Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return create(std::move(texture), whole, pivot, pixelsPerUnit);
}

SpritePtr Sprite::load(std::string_view resourcePath, Vec2 pivot, float pixelsPerUnit) {
    auto texture = Texture::load(resourcePath);
    return texture ? create(std::move(texture), pivot, pixelsPerUnit) : nullptr;
}

Rect Sprite::localBounds() const {
    const Vec2 s = size();
    // A 200x100 pixel rect at 100 pixels per unit with pivot (0.5, 0) gives {-1, 0, 2, 1}.
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

} // namespace platform
