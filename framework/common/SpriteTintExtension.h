#pragma once
// Tints a sprite and every sprite below it.

#include "core/Math.h"

namespace platform {
class SpriteRenderer;
}

namespace KivUtils::Common {

class SpriteTintExtension {
public:
    // Inactive sprites below are tinted too.
    static void SetColorWithChildren(platform::SpriteRenderer& sprite, platform::Color color);
};

} // namespace KivUtils::Common
