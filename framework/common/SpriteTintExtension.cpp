/*
 * Gives a sprite and the sprite renderers found under its object one colour, overwriting whatever
 * each of them had before.
 */
#include "common/SpriteTintExtension.h"

#include "core/SceneObject.h"
#include "gfx/SpriteRenderer.h"

namespace KivUtils::Common {

void SpriteTintExtension::SetColorWithChildren(platform::SpriteRenderer& sprite, platform::Color color) {
    sprite.color(color);
    for (auto* s : sprite.sceneObject().getComponentsInChildren<platform::SpriteRenderer>(true)) s->color(color);
}

} // namespace KivUtils::Common
