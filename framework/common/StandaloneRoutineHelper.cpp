#include "common/StandaloneRoutineHelper.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace KivUtils::Common {

using namespace platform;

namespace {
void removeHost(const Ref<SceneObject>& host, StandaloneRoutineHelper::DestroyMode mode) {
    if (!host) return;
    if (mode == StandaloneRoutineHelper::DestroyMode::DELAYED) platform::destroy(*host);
    else if (mode == StandaloneRoutineHelper::DestroyMode::IMMIDIATE) platform::destroyImmediate(*host);
}
} // namespace

RoutineHandle StandaloneRoutineHelper::StartRoutine(Routine routine, std::string name, DestroyMode destroyMode,
                                                    bool persistTroughSceneLoad) {
    auto& host = SceneObject::create(std::move(name));
    return StartRoutine(std::move(routine), host, destroyMode, persistTroughSceneLoad);
}

RoutineHandle StandaloneRoutineHelper::StartRoutine(Routine routine, SceneObject& target, DestroyMode destroyMode,
                                                    bool persistTroughSceneLoad) {
    if (persistTroughSceneLoad) platform::dontDestroyOnLoad(target);
    auto& helper = target.addComponent<StandaloneRoutineHelper>();
    return helper.startRoutine(run(std::move(routine), Ref<SceneObject>(target), destroyMode));
}

// Static, with everything by value: the host (and this component) may be gone by the
// time the routine's last lines run.
Routine StandaloneRoutineHelper::run(Routine routine, Ref<SceneObject> host, DestroyMode mode) {
    std::exception_ptr error;
    try {
        co_await std::move(routine);
    } catch (...) {
        error = std::current_exception();
    }
    if (error && mode == DestroyMode::IMMIDIATE) {
        // Destroying the host at once cancels this routine, so the scheduler would never
        // see the error: report it here, as the frame loop reports routine errors.
        removeHost(host, mode);
        platform::Console::logException(error);
        co_return;
    }
    removeHost(host, mode);
    if (error) std::rethrow_exception(error);
}

} // namespace KivUtils::Common
