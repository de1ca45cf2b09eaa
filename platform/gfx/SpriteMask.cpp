/*
 * Lists masks while they are enabled and computes their world bounds from the sprite or a fallback
 * size.
 */
#include "gfx/SpriteMask.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/ActiveList.h"

namespace platform {

void SpriteMask::onEnable() { ActiveList<SpriteMask>::add(*this); }
void SpriteMask::onDisable() { ActiveList<SpriteMask>::remove(*this); }
std::vector<SpriteMask*> SpriteMask::active() { return ActiveList<SpriteMask>::active(); }

Bounds SpriteMask::bounds() const {
    // Without a sprite, `_size` is centred on the origin: 2x1 gives {-1, -0.5, 2, 1}.
    const Rect r = _sprite ? _sprite->localBounds() : Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y};
    Vec3 c[4];
    rectCorners(transform().localToWorld(), r, c);
    return Bounds::enclosing(c, 4);
}

} // namespace platform
