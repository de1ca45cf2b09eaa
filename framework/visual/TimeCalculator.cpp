/*
 * Scales the reference time by the ratio of distances: with distance 10 and time 2, a distance of
 * 25 takes 2 * 25 / 10 = 5.
 */
#include "visual/TimeCalculator.h"

#include <stdexcept>

namespace KivUtils::Visual {

TimeCalculator::TimeCalculator(float distance, float time) : Distance(distance), Time(time) {
    // Distance is the divisor in calcTime; two equal reference points end up here as well, through
    // the delegating constructor.
    if (distance == 0 || time == 0) throw std::invalid_argument(ZERO_REFERENCE);
}

TimeCalculator::TimeCalculator(platform::Vec3 refPoint1, platform::Vec3 refPoint2, float time)
    : TimeCalculator(platform::Vec3::distance(refPoint1, refPoint2), time) {}

float TimeCalculator::calcTime(float newDistance) const { return Time * newDistance / Distance; }

float TimeCalculator::calcTime(platform::Vec3 point1, platform::Vec3 point2) const {
    return platform::Vec3::distance(point1, point2) * Time / Distance;
}

} // namespace KivUtils::Visual
