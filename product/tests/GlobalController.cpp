/*
 * The first controller to awake claims a shared slot, and a later one destroys its own scene
 * object and leaves the slot alone.
 */
#include "tests/GlobalController.h"

#include "common/StaticSlot.h"
#include "core/Engine.h"

namespace {
struct Slot {
    platform::Ref<GlobalController> instance;
};
Slot& slot() { return KivUtils::Common::staticSlot<Slot>(); }
} // namespace

GlobalController* GlobalController::Instance() { return slot().instance.get(); }

void GlobalController::awake() {
    if (GlobalController* live = slot().instance.get(); live && live != this) {
        platform::destroy(sceneObject());
        return;
    }
    slot().instance = this;
}

void GlobalController::onDestroy() {
    // A rejected duplicate also ends up here, so only the registered instance may empty the slot.
    if (slot().instance.get() == this) slot().instance.reset();
}
