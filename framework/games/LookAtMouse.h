#pragma once
// Turns its object so that its up side points at a touch (or a point or object given by
// code), optionally within [minAngle, maxAngle]; it can sleep for a while and ignore all that.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Routine.h"

namespace platform {
class SceneObject;
}

namespace KivUtils::GameUtil {

class LookAtMouse : public platform::Component {
public:
    bool AutoLook = true;
    bool clamp = false;
    float minAngle = 0; // degrees
    float maxAngle = 0;

    bool IsSleeping() const { return _isSleeping; }

    void LookAtCoord(platform::Vec3 targetCoord);
    void LookAtObject(const platform::SceneObject& obj);
    // Ignores every look from the end of this frame for `seconds`.
    void Sleep(double seconds);
    void WakeUp();

protected:
    void update() override;

    bool _isSleeping = false;
    platform::RoutineHandle sleepRoutine;

private:
    platform::Routine sleepFor(double seconds);
};

} // namespace KivUtils::GameUtil
