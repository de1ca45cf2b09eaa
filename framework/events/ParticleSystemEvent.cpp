#include "events/ParticleSystemEvent.h"

#include "core/Time.h"
#include "gfx/ParticleSystem.h"

namespace KivUtils::Events {

using platform::ParticleSystem;

ParticleSystem* ParticleSystemEvent::attachedParticleSystem() {
    if (!_pSystem) _pSystem = getComponent<ParticleSystem>();
    return _pSystem.get();
}

void ParticleSystemEvent::ResetEvent() {
    ParticleSystemDone.clear();
    dispatchedDone = false;
}

void ParticleSystemEvent::awake() {
    // An effect that does not play on its own reports nothing until it has been alive.
    if (auto* effect = attachedParticleSystem(); effect && !effect->settings().playOnAwake) dispatchedDone = true;
}

void ParticleSystemEvent::update() {
    ParticleSystem* effect = attachedParticleSystem();
    if (!effect) return;
    if (effect->isAlive()) dispatchedDone = false;

    const double now = platform::Time::time();
    if (maxLifeTime != -1) {
        if (startTime == 0 && !effect->isStopped()) startTime = now;
        // In clock ticks, so a limit of 2 s ends a run begun at 10.0 s exactly at 12.0 s.
        if (platform::secondsToTicks(now - startTime) >= platform::secondsToTicks(maxLifeTime)) {
            platform::Ref<ParticleSystemEvent> self(this);
            if (!dispatchedDone) ParticleSystemDone.raise(*this);
            if (!self) return;
            dispatchedDone = true;
            startTime = 0;
            // Ended with its particles: lingering ones would re-arm the event and report
            // the same run again.
            if (auto* e = attachedParticleSystem()) e->stop(platform::ParticleStopBehavior::StopEmittingAndClear);
            return;
        }
    }

    if (!effect->isAlive() && !effect->isPaused() && !dispatchedDone) {
        platform::Ref<ParticleSystemEvent> self(this);
        ParticleSystemDone.raise(*this);
        if (!self) return;
        if (auto* e = attachedParticleSystem()) e->stop();
        dispatchedDone = true;
    }
}

} // namespace KivUtils::Events
