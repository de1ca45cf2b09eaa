#pragma once
// Removes its object once its particle effect has finished.

#include "events/ParticleSystemEvent.h"

namespace KivUtils::Visual {

class ParticleSystemCleaner : public KivUtils::Events::ParticleSystemEvent {
public:
    void ResetEvent() override;

protected:
    void awake() override;

private:
    void done(KivUtils::Events::ParticleSystemEvent& sender);
    platform::Routine destroyAtEndOfFrame();
};

} // namespace KivUtils::Visual
