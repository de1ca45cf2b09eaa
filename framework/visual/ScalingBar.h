#pragma once
// A bar that shows a percentage by its scale on one axis: at 100 % it has the scale it was
// made with, at 25 % a quarter of it.

#include "core/Component.h"

#include <limits>
#include <map>

namespace KivUtils::Visual {

class ScalingBar : public platform::Component {
public:
    enum class ScaleOn { X = 0, Y = 1 };

    ScaleOn scaleType = ScaleOn::Y;
    std::map<ScaleOn, float> originalScale;
    // Set straight, a value outside 0..100 is refused at the next frame.
    float _precentage = 0;
    float oldPrecentage = -std::numeric_limits<float>::infinity();

    float precentage() const { return _precentage; }
    void precentage(float value); // clamped to 0..100

    // current * 100 / total; 0 when total is 0 (a bar of nothing is empty).
    static float calculatePrecentage(int current, int total);
    static float calculatePrecentage(float current, float total);

protected:
    void awake() override;
    void update() override;
};

} // namespace KivUtils::Visual
