#pragma once
// A hidden host that runs one frame routine independently of any other scene object, and
// removes itself when the routine ends.

#include "core/Component.h"
#include "core/Routine.h"

#include <string>

namespace KivUtils::Common {

class StandaloneRoutineHelper : public platform::Component {
public:
    enum class DestroyMode { NONE = 0, DELAYED = 1, IMMIDIATE = 2 };

    // Runs `routine` on a new scene object of that name.
    static platform::RoutineHandle StartRoutine(platform::Routine routine, std::string name, DestroyMode destroyMode,
                                                bool persistTroughSceneLoad);
    // Runs `routine` on a helper added to `target`.
    static platform::RoutineHandle StartRoutine(platform::Routine routine, platform::SceneObject& target,
                                                DestroyMode destroyMode, bool persistTroughSceneLoad);

private:
    static platform::Routine run(platform::Routine routine, platform::Ref<platform::SceneObject> host, DestroyMode mode);
};

} // namespace KivUtils::Common
