#pragma once
// Removes its object when its event is dispatched (hung on a tween's completion).

#include "core/Routine.h"
#include "events/ArbitraryEvent.h"

namespace KivUtils::Visual {

class TweenCleaner : public KivUtils::Events::ArbitraryEvent {
protected:
    void awake() override;

private:
    void done(platform::SceneObject& sender);
    platform::Routine destroyAtEndOfFrame();
};

} // namespace KivUtils::Visual
