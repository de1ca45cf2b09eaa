/*
 * Destroys its object at the end of the frame in which ParticleSystemDone is raised. Both awake()
 * and ResetEvent() subscribe done(), each after the base version has run, so the cleanup also
 * works after a reset.
 */
#include "visual/ParticleSystemCleaner.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace KivUtils::Visual {

using namespace platform;

void ParticleSystemCleaner::awake() {
    ParticleSystemEvent::awake();
    ParticleSystemDone.subscribe(this, &ParticleSystemCleaner::done);
}

void ParticleSystemCleaner::ResetEvent() {
    ParticleSystemEvent::ResetEvent();
    ParticleSystemDone.subscribe(this, &ParticleSystemCleaner::done);
}

void ParticleSystemCleaner::done(KivUtils::Events::ParticleSystemEvent&) {
    startRoutine(destroyAtEndOfFrame());
}

Routine ParticleSystemCleaner::destroyAtEndOfFrame() {
    co_await EndOfFrame{};
    destroy(sceneObject());
}

} // namespace KivUtils::Visual
