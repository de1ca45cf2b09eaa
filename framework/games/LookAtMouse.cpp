/*
 * Rotates the object about z towards a target, with a sleep flag that turns LookAtCoord into a
 * no-op. update() passes it the first touch that has just begun or moved, and LookAtObject goes
 * the same way, so the flag covers both. Sleep() and WakeUp() share one routine handle, which
 * keeps a single timer in charge of the flag.
 */
#include "games/LookAtMouse.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/Camera.h"

#include <algorithm>
#include <cmath>

namespace KivUtils::GameUtil {

using namespace platform;

void LookAtMouse::update() {
    if (!AutoLook) return;
    for (const Touch& t : Input::state().touches()) {
        if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Moved) continue;
        if (Camera* cam = Camera::main())
            LookAtCoord(cam->screenToWorldPoint({t.position.x, t.position.y, 0}));
        return;
    }
}

void LookAtMouse::LookAtCoord(Vec3 target) {
    if (_isSleeping) return;
    const Vec3 own = transform().position();
    const float dx = target.x - own.x, dy = target.y - own.y;
    float angle = 0;
    // A target practically on top of the object gives no direction, so the angle stays 0 and may
    // still be clamped.
    if (std::sqrt(dx * dx + dy * dy) >= 1e-5f) angle = std::atan2(dy, dx) * Rad2Deg;
    if (clamp) angle = std::clamp(angle, minAngle, maxAngle);
    // The object's up side, not its right side, points at the target.
    Vec3 e = transform().eulerAngles();
    // A target straight above gives an angle of 90 and so a rotation of 0; one to the right gives
    // 0 and so -90.
    transform().eulerAngles({e.x, e.y, angle - 90});
}

void LookAtMouse::LookAtObject(const SceneObject& obj) {
    LookAtCoord(obj.transform().position());
}

void LookAtMouse::Sleep(double seconds) {
    // A new call replaces the running timer; otherwise the older one would clear the flag before
    // the new time is up.
    if (sleepRoutine) stopRoutine(sleepRoutine);
    sleepRoutine = startRoutine(sleepFor(seconds));
}

Routine LookAtMouse::sleepFor(double seconds) {
    co_await EndOfFrame{};
    _isSleeping = true;
    co_await WaitSeconds{seconds};
    _isSleeping = false;
    sleepRoutine = {};
}

void LookAtMouse::WakeUp() {
    if (sleepRoutine) stopRoutine(sleepRoutine);
    sleepRoutine = {};
    _isSleeping = false;
}

} // namespace KivUtils::GameUtil
