#pragma once
// A rectangular mask: renderers with MaskInteraction::VisibleInsideMask are drawn only
// inside the screen rectangle of the active masks (its sprite's bounds, or `size` in
// local units when it has no sprite). The mask itself is not drawn.

#include "core/Component.h"
#include "gfx/Bounds.h"
#include "gfx/Sprite.h"

#include <vector>

namespace platform {

class SpriteMask : public Component {
public:
    const SpritePtr& sprite() const { return _sprite; }
    void sprite(SpritePtr s) { _sprite = std::move(s); }
    Vec2 size() const { return _size; }
    void size(Vec2 s) { _size = s; }
    Bounds bounds() const;

    // Active, enabled masks of the loaded scenes.
    static std::vector<SpriteMask*> active();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    SpritePtr _sprite;
    Vec2 _size{1, 1};
};

} // namespace platform
