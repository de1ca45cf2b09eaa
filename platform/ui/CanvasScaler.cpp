#include "ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::factorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps a 2x-wide, 0.5x-high screen at scale 1 when half-matched.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, w + (h - w) * m);
}

} // namespace platform
