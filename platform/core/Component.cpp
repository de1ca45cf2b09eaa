/*
 * Keeps the state behind a component's life and decides from it when hooks and routines may run.
 * Switching enabled calls the hooks through ComponentCalls::guarded, so what they throw is logged
 * and does not reach the caller. Routines and timed calls go to the engine's scheduler with this
 * component as host, once canHostRoutines has agreed.
 */
#include "core/Component.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace platform {

Component::~Component() {
    // However it goes (a hook freeing part of a tree, a scene dropped wholesale), the frame
    // loop must never see it again.
    if (auto* engine = Engine::currentOrNull()) engine->unregisterComponent(*this);
}

void Component::enterEnabled() {
    if (_live) return;
    // Changed before the hook runs, so a hook that switches the component again finds the current
    // state and the pairs stay in order.
    _live = true;
    ComponentCalls::guarded(*this, ComponentCalls::onEnable);
}

void Component::leaveEnabled() {
    if (!_live) return;
    _live = false;
    ComponentCalls::guarded(*this, ComponentCalls::onDisable);
}

void ComponentCalls::reportHookFailure(Component& c, std::exception_ptr error) { Console::logException(error, &c); }

Transform& Component::transform() const { return _object->transform(); }
const std::string& Component::name() const { return _object->name(); }

bool Component::isActiveAndEnabled() const { return _enabled && _object && _object->activeInHierarchy(); }

void Component::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Before awake, on an inactive object or during destruction only the flag is stored and no
    // hook runs.
    if (!_object || !_object->activeInHierarchy() || !_awoken || _destroying) return;
    if (value) {
        Ref<Component> alive(this); // the hook may destroy it
        enterEnabled();
        // The hook may also have disabled the component again, and start is queued only for one
        // that has not started yet.
        if (alive && !_started && _enabled) Engine::current().queueStart(*this);
    } else {
        leaveEnabled();
    }
}

bool Component::canHostRoutines() const {
    // A routine cannot run on an inactive host; it would be cancelled at once.
    if (_object && _object->activeInHierarchy() && !_destroying) return true;
    if (_object && !_destroying && Engine::current().scenes().activeScene().building())
        Console::logWarning("A routine cannot start on '" + name() +
                                "' while its scene is being built; start it from awake or start.",
                            this);
    return false;
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!canHostRoutines()) return {};
    return Engine::current().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }
void Component::stopAllRoutines() { Engine::current().routines().stopAll(this); }

namespace {
Routine invokeLater(std::function<void()> call, double delay) {
    co_await WaitSeconds{delay};
    call();
}
Routine invokeEvery(std::function<void()> call, double delay, double rate) {
    // A routine runs at once up to its first wait, so a delay of 0 still waits a frame and the
    // call never happens inside invokeRepeating itself.
    if (delay > 0)
        co_await WaitSeconds{delay};
    else
        co_await NextFrame{};
    while (true) {
        call();
        // Each turn has to wait for something, or the loop would never give the frame back.
        if (rate > 0)
            co_await WaitSeconds{rate};
        else
            co_await NextFrame{};
    }
}
} // namespace

RoutineHandle Component::invoke(std::function<void()> call, double delaySeconds) {
    if (!canHostRoutines()) return {};
    // The extra true is the one cancelInvoke passes to stopAll; startRoutine leaves it out.
    return Engine::current().routines().start(this, invokeLater(std::move(call), delaySeconds), true);
}

RoutineHandle Component::invokeRepeating(std::function<void()> call, double delaySeconds, double rateSeconds) {
    if (!canHostRoutines()) return {};
    return Engine::current().routines().start(this, invokeEvery(std::move(call), delaySeconds, rateSeconds), true);
}

void Component::cancelInvoke() { Engine::current().routines().stopAll(this, true); }
bool Component::isInvoking() const { return Engine::current().routines().hasInvokes(this); }

} // namespace platform
