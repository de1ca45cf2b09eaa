#pragma once
// Small geometry for games: launching a body toward a point, angles in [0, 360), midpoints.

#include "core/Math.h"

namespace platform {
class Rigidbody2D;
class SceneObject;
} // namespace platform

namespace KivUtils::Visual {

class Geom {
public:
    // Pushes the object's 2D rigid body from launchPoint toward target (x and y only) with a
    // force of `velocity`; an object without a body is refused (std::invalid_argument).
    static void launchObj(platform::SceneObject& objToLaunch, platform::Vec3 launchPoint,
                          platform::Vec3 target, float velocity);
    static void launchObj(platform::Rigidbody2D& objToLaunch, platform::Vec3 launchPoint,
                          platform::Vec3 target, float velocity);
    static float normalRotation(float rot);
    static platform::Vec3 getMidPont(platform::Vec3 p1, platform::Vec3 p2);
};

} // namespace KivUtils::Visual
