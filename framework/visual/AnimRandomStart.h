#pragma once
// Starts an animation after a random whole number of seconds, so that many copies of one
// animated object do not move in step.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Routine.h"

namespace KivUtils::Visual {

class AnimRandomStart : public platform::Component {
public:
    // The animating component (switched off until its start time).
    platform::Ref<platform::Component> AnimationControler;
    int MinStartTime = 0;
    int MaxStartTime = 0;
    int ActualStartTime = -1; // drawn when created, in [MinStartTime, MaxStartTime)

protected:
    void awake() override;

private:
    platform::Routine enableLater();
};

} // namespace KivUtils::Visual
