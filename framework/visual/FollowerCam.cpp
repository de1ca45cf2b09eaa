/*
 * Moves the camera after its target from whichever one of the three step callbacks updateToUse
 * selects, all of them leading to move(). InitCamera() has to run first, since move() relies on
 * the recorded offset and starting position. Each move computes a next point, directly or damped,
 * limits it per axis and writes it back; z and an axis that is not followed return to their
 * starting values.
 */
#include "visual/FollowerCam.h"

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"

#include <algorithm>
#include <cmath>

namespace KivUtils::Visual {

using namespace platform;

// A target assigned later is followed with the old offset until this is called again; without a
// target the offset is zero.
void FollowerCam::InitCamera() {
    originalPosition = transform().position();
    offset = target ? originalPosition - target->transform().position() : Vec3{};
    targetLastPostion = target ? target->transform().position() : Vec3{};
}

void FollowerCam::update() {
    if (updateToUse == UpdateType::Frame) move();
}
void FollowerCam::fixedUpdate() {
    if (updateToUse == UpdateType::PhysicsStep) move();
}
void FollowerCam::lateUpdate() {
    if (updateToUse == UpdateType::LateFrame) move();
}

Vec3 FollowerCam::smoothDamp(Vec3 current, Vec3 wanted, Vec3& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - wanted;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 out = wanted + (change + temp) * decay;
    // Never overshoot the wanted point.
    const Vec3 toWanted = wanted - current, past = out - wanted;
    // A positive dot product means out lies beyond wanted as seen from current. The velocity is
    // cleared too, or it would carry into the next step.
    if (toWanted.x * past.x + toWanted.y * past.y + toWanted.z * past.z > 0) {
        out = wanted;
        velocity = {};
    }
    return out;
}

void FollowerCam::move() {
    if (!target || (!followOnX && !followOnY)) return;
    const float dt = float(Time::deltaTime());
    const Vec3 targetPos = target->transform().position();
    const Vec3 camera = transform().position();
    Vec3 next;
    if (useSmoothFollow) {
        const Vec3 base = useOffsetForSmooth ? targetPos + offset : targetPos;
        const float dx = targetPos.x - targetLastPostion.x;
        // The threshold is distance per step, not speed. Beyond it the look-ahead jumps to 2
        // units; below it, it shrinks by 0.7 units per second and is gone after about 2.9 seconds.
        if (std::fabs(dx) > 0.1f) {
            lookAheadPosition = {2.0f * (dx < 0 ? -1.0f : 1.0f), 0, 0};
        } else {
            const float step = 0.7f * dt, len = lookAheadPosition.length();
            lookAheadPosition =
                len <= step || len == 0 ? Vec3{} : lookAheadPosition - lookAheadPosition * (step / len);
        }
        Vec3 wanted = base + lookAheadPosition;
        // Keeps the depth distance to the target out of the damping and its overshoot test.
        wanted.z = camera.z;
        next = smoothDamp(camera, wanted, currentVelocity, smoothing, dt);
    } else {
        next = targetPos + offset;
    }
    float x = originalPosition.x, y = originalPosition.y;
    // Limits are ordered before clamping because std::clamp requires low <= high, so minX = 5 with
    // maxX = -5 still works.
    if (followOnX)
        x = constrainedOnX ? std::clamp(next.x, std::min(minX, maxX), std::max(minX, maxX)) : next.x;
    if (followOnY)
        y = constrainedOnY ? std::clamp(next.y, std::min(minY, maxY), std::max(minY, maxY)) : next.y;
    transform().position({x, y, originalPosition.z});
    targetLastPostion = targetPos;
}

} // namespace KivUtils::Visual
