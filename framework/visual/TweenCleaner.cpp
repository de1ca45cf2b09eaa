/*
 * Subscribes to its own event in awake and, once that is raised, destroys the object from a
 * routine that first waits for the end of the frame.
 */
#include "visual/TweenCleaner.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace KivUtils::Visual {

using namespace platform;

void TweenCleaner::awake() {
    Done.subscribe(this, &TweenCleaner::done);
}

void TweenCleaner::done(SceneObject&) {
    startRoutine(destroyAtEndOfFrame());
}

Routine TweenCleaner::destroyAtEndOfFrame() {
    co_await EndOfFrame{};
    destroy(sceneObject());
}

} // namespace KivUtils::Visual
