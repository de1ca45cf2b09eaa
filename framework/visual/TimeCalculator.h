#pragma once
// A reference speed (a distance covered in a time) that turns other distances into times:
// moves of different lengths then run at the same speed.

#include "core/Math.h"

namespace KivUtils::Visual {

class TimeCalculator {
public:
    static constexpr const char* ZERO_REFERENCE = "Distance and/or time cannot be 0";

    // A distance or time of 0 throws std::invalid_argument(ZERO_REFERENCE).
    TimeCalculator(float distance, float time);
    TimeCalculator(platform::Vec3 refPoint1, platform::Vec3 refPoint2, float time);

    float calcTime(float newDistance) const;
    float calcTime(platform::Vec3 point1, platform::Vec3 point2) const;

    float Distance;
    float Time;
};

} // namespace KivUtils::Visual
