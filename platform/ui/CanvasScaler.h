#pragma once
// Sets its canvas's scale factor: constant, or following the screen size against a
// reference resolution, blending between matching the width (0) and the height (1).

#include "core/Component.h"
#include "core/Math.h"

namespace platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;              // ConstantPixelSize
    Vec2 referenceResolution{800, 600}; // ScaleWithScreenSize
    float matchWidthOrHeight = 0;       // 0 width .. 1 height

    // The factor for a screen of this size.
    float factorFor(Vec2 screenSize) const;
};

} // namespace platform
