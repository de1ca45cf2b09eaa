/*
 * Hands out the keeper held in a shared slot; when none is alive, the constructor run by
 * addComponent fills the slot, so the next call finds that keeper.
 */
#include "tests/ScoreKeeper.h"

#include "common/StaticSlot.h"
#include "core/SceneObject.h"

namespace {
struct Slot {
    platform::Ref<ScoreKeeper> instance;
};
Slot& slot() { return KivUtils::Common::staticSlot<Slot>(); }
} // namespace

ScoreKeeper& ScoreKeeper::Instance() {
    if (ScoreKeeper* keeper = slot().instance.get()) return *keeper;
    return platform::SceneObject::create(OBJECT_NAME).addComponent<ScoreKeeper>();
}

ScoreKeeper::ScoreKeeper() { slot().instance = this; }
