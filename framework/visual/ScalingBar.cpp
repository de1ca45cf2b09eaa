/*
 * Turns a stored percentage into a scale on one axis, measured against the scale that awake
 * captures, so awake has to run before the first update.
 */
#include "visual/ScalingBar.h"

#include "core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace KivUtils::Visual {

using namespace platform;

void ScalingBar::precentage(float value) {
    _precentage = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
}

float ScalingBar::calculatePrecentage(int current, int total) {
    return calculatePrecentage(float(current), float(total));
}

float ScalingBar::calculatePrecentage(float current, float total) {
    if (total == 0) return 0;
    return current * 100 / total;
}

void ScalingBar::awake() {
    const Vec3 s = transform().localScale();
    originalScale[ScaleOn::X] = s.x;
    originalScale[ScaleOn::Y] = s.y;
}

void ScalingBar::update() {
    // Written as a negated range test so that NaN, which fails both comparisons, throws too.
    if (!(_precentage >= 0 && _precentage <= 100))
        throw std::out_of_range("precentage must be between 0 and 100, was " + std::to_string(_precentage));
    // The old value starts at minus infinity, so the first frame writes the scale even for 0.
    if (_precentage == oldPrecentage) return;
    oldPrecentage = _precentage;
    Vec3 s = transform().localScale();
    // With an original scale of 2, a value of 25 gives 25 * 2 / 100 = 0.5.
    const float scaled = _precentage * originalScale[scaleType] / 100;
    if (scaleType == ScaleOn::X)
        s.x = scaled;
    else
        s.y = scaled;
    transform().localScale(s);
}

} // namespace KivUtils::Visual
