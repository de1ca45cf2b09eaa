#pragma once
// Raises ParticleSystemDone when the particle effect on the same object has finished, or
// has run for maxLifeTime seconds (then it is ended). It re-arms whenever the effect is
// alive again, so each run is reported once.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"

#include <functional>

namespace platform {
class ParticleSystem;
}

namespace KivUtils::Events {

class ParticleSystemEvent : public platform::Component {
public:
    using ParticlySystemDoneDelegate = std::function<void(ParticleSystemEvent& sender)>;

    platform::Event<ParticleSystemEvent&> ParticleSystemDone;
    // Seconds after which the effect is ended; -1: no limit.
    float maxLifeTime = -1;
    // Game time at which the timed run began; 0 while none runs.
    double startTime = 0;
    // The done event has been raised for the current run.
    bool dispatchedDone = false;

    // The effect on the same object, looked up on first use; none when it has none.
    platform::ParticleSystem* attachedParticleSystem();
    // Drops every subscriber and re-arms, so the next end is reported to new subscribers.
    virtual void ResetEvent();

protected:
    void awake() override;
    void update() override;

private:
    platform::Ref<platform::ParticleSystem> _pSystem;
};

} // namespace KivUtils::Events
