#pragma once
// 2D helpers on transforms. Angles in degrees, about the axis pointing into the screen.

#include "core/Math.h"
#include "core/Transform.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace KivUtils::Common {

class TransformExtension {
public:
    // Turns the object so that its x axis points at the target: angle = atan2(dy, dx).
    static void LookAt2D(platform::Transform& current, const platform::Transform& target);
    static void LookAt2D(platform::Transform& current, platform::Vec3 target);
    // The Euler angles of that rotation, each in [0, 360), without applying it.
    static platform::Vec3 GetLookRotaion2D(const platform::Transform& current, platform::Vec3 target);
    static platform::Vec3 GetLookRotaion2D(const platform::Transform& current, const platform::Transform& target);

    static void set2DRotation(platform::Transform& current, float angle);
    static float get2DRotation(const platform::Transform& current);
    static void setLocal2DRotation(platform::Transform& current, float angle);
    static void setX(platform::Transform& current, float value);
    static void setY(platform::Transform& current, float value);
    static std::vector<platform::SceneObject*> GetChildrenAsSceneObjects(const platform::Transform& current);
};

} // namespace KivUtils::Common
