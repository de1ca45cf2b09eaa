/*
 * Stateless helpers for launching, angles and midpoints. The object overload of launchObj only
 * finds the body and hands over to the body overload, which reduces the two points to a unit
 * direction and scales it to the force.
 */
#include "visual/Geom.h"

#include "core/SceneObject.h"
#include "physics/Rigidbody2D.h"

#include <cmath>
#include <stdexcept>

namespace KivUtils::Visual {

using namespace platform;

void Geom::launchObj(SceneObject& objToLaunch, Vec3 launchPoint, Vec3 target, float velocity) {
    auto* body = objToLaunch.getComponent<Rigidbody2D>();
    if (!body)
        throw std::invalid_argument("Only an object with a Rigidbody2D can be launched (" +
                                    objToLaunch.name() + ")");
    launchObj(*body, launchPoint, target, velocity);
}

void Geom::launchObj(Rigidbody2D& objToLaunch, Vec3 launchPoint, Vec3 target, float velocity) {
    Vec2 direction{target.x - launchPoint.x, target.y - launchPoint.y};
    const float length = direction.length();
    // Points that practically coincide give no direction, so the force becomes zero instead of a
    // division by zero.
    direction = length < 1e-5f ? Vec2{} : direction / length;
    objToLaunch.addForce(direction * velocity);
}

float Geom::normalRotation(float rot) {
    if (!std::isfinite(rot)) return rot;
    // fmod rather than repeated steps: a large angle would never change by adding 360.
    float r = std::fmod(rot, 360.0f);
    // fmod keeps the sign of its input: -30 becomes 330 here, while 725 has already become 5.
    if (r < 0) r += 360;
    if (r >= 360) r -= 360; // -1e-9 + 360 rounds to 360
    return r;
}

Vec3 Geom::getMidPont(Vec3 p1, Vec3 p2) {
    return (p1 + p2) / 2;
}

} // namespace KivUtils::Visual
