#pragma once
// A short text ("+1") that flies up and to the right from a point, as a world text mesh on a
// 2D rigid body.

#include "core/Math.h"

#include <string>

namespace platform {
class SceneObject;
}

namespace KivUtils::Visual {

class FloatingText {
public:
    // `font` is a font's resource path ("Fonts/Nunito-Bold"); an unknown one falls back to the
    // default font with a warning.
    static platform::SceneObject& makeFloatingText(const std::string& text, platform::Vec3 position,
                                                   platform::Color c, const std::string& font);
};

} // namespace KivUtils::Visual
