/*
 * Alternates a growing and a shrinking tween, each half the duration long, while isShaking holds.
 * The routine and its current tween run separately, so restarting or ending the pulse has to stop
 * both.
 */
#include "visual/ScalePulser.h"

#include "core/SceneObject.h"
#include "core/Transform.h"

namespace KivUtils::Interface {

using namespace platform;

void ScalePulser::startPulsating(Vec3 scaleAmount, float duration) {
    // A second start replaces the running pulse instead of fighting it.
    if (_routine) stopRoutine(_routine);
    pulsating.kill();
    isShaking = true;
    _routine = startRoutine(pulse(scaleAmount, duration));
}

Routine ScalePulser::pulse(Vec3 scaleAmount, float duration) {
    const double half = duration / 2.0;
    while (isShaking) {
        // Targets come from oldScale, not the current scale, so restarts cause no drift: 1 with an
        // amount of 0.1 swings between 1 and 1.1.
        pulsating = tweenLocalScale(sceneObject(), oldScale + scaleAmount, half).ease(Ease::Linear);
        co_await WaitSeconds{half};
        if (!isShaking) break;
        pulsating = tweenLocalScale(sceneObject(), oldScale, half).ease(Ease::Linear);
        co_await WaitSeconds{half};
    }
    _routine = {};
}

void ScalePulser::endPulsating() {
    if (isShaking) {
        pulsating.kill();
        isShaking = false;
        if (_routine) stopRoutine(_routine);
        _routine = {};
    }
    transform().localScale(oldScale);
}

} // namespace KivUtils::Interface
