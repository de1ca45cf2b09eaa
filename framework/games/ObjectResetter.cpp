/*
 * Copies the transform's state, and on request the sprite's colour, into fields and writes them
 * back on reset; calling GetOriginal again makes the current state the one restored.
 */
#include "games/ObjectResetter.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/SpriteRenderer.h"

#include <stdexcept>

namespace KivUtils::GameUtil {

using namespace platform;

void ObjectResetter::GetOriginal() {
    originalPosition = transform().position();
    originalScale = transform().localScale();
    originalRotation = transform().eulerAngles();
    if (!ResetColor) return;
    sRenderer = getComponent<SpriteRenderer>();
    if (!sRenderer)
        throw std::logic_error("ObjectResetter on " + sceneObject().name() +
                               ": ResetColor is set but the object has no SpriteRenderer");
    originalColor = sRenderer->color();
}

void ObjectResetter::DoReset() {
    transform().position(originalPosition);
    transform().localScale(originalScale);
    transform().eulerAngles(originalRotation);
    // If ResetColor was off whenever GetOriginal ran, sRenderer is still null and the sprite keeps
    // its present colour.
    if (ResetColor && sRenderer) sRenderer->color(originalColor);
}

} // namespace KivUtils::GameUtil
