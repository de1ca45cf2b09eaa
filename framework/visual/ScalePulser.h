#pragma once
// Makes its object breathe: grows by scaleAmount and back over `duration`, again and again,
// until endPulsating() puts back exactly the scale it was made with.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Routine.h"
#include "core/Tween.h"

namespace KivUtils::Interface {

class ScalePulser : public platform::Component {
public:
    float defaultDuration = 1; // seconds
    platform::Vec3 defaultScaleAmount{0.1f, 0.1f, 0};
    platform::Vec3 oldScale;
    bool isShaking = false;
    platform::Tween pulsating;

    void startPulsating() { startPulsating(defaultScaleAmount, defaultDuration); }
    void startPulsating(platform::Vec3 scaleAmount, float duration);
    void endPulsating();

protected:
    void awake() override { oldScale = transform().localScale(); }

private:
    platform::Routine pulse(platform::Vec3 scaleAmount, float duration);
    platform::RoutineHandle _routine;
};

} // namespace KivUtils::Interface
