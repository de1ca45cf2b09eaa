#include "gfx/SpriteMask.h"

#include "core/SceneObject.h"
#include "core/StaticResets.h"
#include "core/Transform.h"

#include <algorithm>

namespace platform {

namespace {

std::vector<Ref<SpriteMask>>& masks() {
    static auto* list = [] {
        auto* made = new std::vector<Ref<SpriteMask>>;
        StaticResets::add([made] { made->clear(); });
        return made;
    }();
    return *list;
}

} // namespace

void SpriteMask::onEnable() {
    auto& list = masks();
    std::erase_if(list, [this](const Ref<SpriteMask>& m) { return !m || m.get() == this; });
    list.emplace_back(this);
}

void SpriteMask::onDisable() {
    std::erase_if(masks(), [this](const Ref<SpriteMask>& m) { return !m || m.get() == this; });
}

std::vector<SpriteMask*> SpriteMask::active() {
    std::vector<SpriteMask*> out;
    for (auto& ref : masks())
        if (SpriteMask* m = ref.get(); m && m->isActiveAndEnabled()) out.push_back(m);
    return out;
}

Bounds SpriteMask::bounds() const {
    const Rect r = _sprite ? _sprite->localBounds() : Rect{-_size.x / 2, -_size.y / 2, _size.x, _size.y};
    const Affine2D m = transform().localToWorld();
    const Vec3 c[4] = {m.apply({r.x, r.y, 0}), m.apply({r.xMax(), r.y, 0}), m.apply({r.xMax(), r.yMax(), 0}),
                       m.apply({r.x, r.yMax(), 0})};
    return Bounds::enclosing(c, 4);
}

} // namespace platform
