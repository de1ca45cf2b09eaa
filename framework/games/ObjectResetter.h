#pragma once
// Remembers where its object was, how big and how turned (and, with ResetColor, its sprite's
// colour) when it was made, and puts all of it back on DoReset().

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

namespace platform {
class SpriteRenderer;
}

namespace KivUtils::GameUtil {

class ObjectResetter : public platform::Component {
public:
    bool ResetColor = false;
    platform::Vec3 originalPosition; // world
    platform::Vec3 originalScale;    // local
    platform::Vec3 originalRotation; // Euler angles
    platform::Color originalColor;
    platform::Ref<platform::SpriteRenderer> sRenderer;

    // Throws std::logic_error when ResetColor is set on an object without a sprite renderer.
    void GetOriginal();
    void DoReset();

protected:
    void awake() override { GetOriginal(); }
};

} // namespace KivUtils::GameUtil
