/*
 * Keeps a flat list of components and drives them through each frame, from their queued start to
 * their destruction. Scene objects add components with registerComponent and queueStart; step()
 * then starts them, walks the list for each hook and drains the destroy queue near the end. Raw
 * pointers in the list are nulled, not erased, when a component leaves, so index walks stay valid
 * until step() compacts it. Destruction runs hooks that may themselves destroy things, so that
 * code holds Ref handles and checks them again after each hook.
 */
#include "core/Engine.h"

#include "core/Component.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TweenManager.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
// Engines nest: each remembers the one it replaced in _previous and puts it back when it goes.
Engine* gCurrent = nullptr;

template <class F> void guarded(Component& c, F&& call) { ComponentCalls::guarded(c, std::forward<F>(call)); }
} // namespace

namespace detail {
// Event.h only declares this function, so its templates need no log header.
void reportHandlerException(std::exception_ptr error) { Console::logException(error); }
} // namespace detail

[[noreturn]] void throwDestroyedAccess() {
    throw std::logic_error("The object has been destroyed but you are still trying to access it.");
}

Engine::Engine(Clock& clock) : _clock(clock), _previous(gCurrent) {
    gCurrent = this;
    _lastClock = clock.now();
    _tweens = std::make_unique<TweenManager>();
    _scenes = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Routines go first, so none can resume while the objects they work on are being torn down.
    _routines.clear();
    // Scenes go while the engine is whole: their last hooks may still reach the scene manager.
    _scenes->activeScene().clear();
    _scenes->persistentScene().clear();
    _scenes.reset();
    // Tweens outlast the scenes because a last hook may still call tweens().
    _tweens.reset();
    // If a newer engine has become current meanwhile, it stays current.
    if (gCurrent == this) gCurrent = _previous;
}

Engine& Engine::current() {
    if (!gCurrent) throw std::logic_error("No engine is running.");
    return *gCurrent;
}
Engine* Engine::currentOrNull() { return gCurrent; }

// The vector holds borrowed pointers, and step() walks it with range loops, so don't call this
// from inside a subsystem callback.
void Engine::removeSubsystem(Subsystem& s) { std::erase(_subsystems, &s); }

void Engine::registerComponent(Component& c) {
    // The slot is the component's index in the list, which lets unregisterComponent find it
    // without a search.
    c._slot = _components.size();
    _components.push_back(&c);
    ++_liveComponents;
}

void Engine::unregisterComponent(Component& c) {
    // The pointer comparison makes a second call harmless: the slot then holds null or another
    // component, and the live count isn't lowered twice.
    if (c._slot < _components.size() && _components[c._slot] == &c) {
        _components[c._slot] = nullptr;
        --_liveComponents;
        _componentsHaveGaps = true;
    }
    if (c._startQueued) {
        // The start queue holds raw pointers, so a component that leaves must not stay in it.
        std::erase(_startQueue, &c);
        c._startQueued = false;
    }
}

void Engine::queueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _startQueue.push_back(&c);
}

void Engine::startPending() {
    // Components queued by a start are picked up by the next turn of this loop, so they start in
    // the same frame.
    while (!_startQueue.empty()) {
        // Handles: a start may destroy components further down the batch.
        std::vector<Ref<Component>> batch(_startQueue.begin(), _startQueue.end());
        _startQueue.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so that a component skipped here for being inactive can
            // be queued again later.
            c->_startQueued = false;
            if (c->_started || c->_destroying || !c->isActiveAndEnabled()) continue;
            // Set before the call: a start that throws isn't tried again, and queueStart ignores
            // the component from now on.
            c->_started = true;
            guarded(*c, [](Component& x) { ComponentCalls::start(x); });
        }
    }
}

template <class F> void Engine::forEachComponent(F&& call) {
    // Components added during the walk wait for the next frame.
    const std::size_t n = _components.size();
    // Walk by index, since a hook may add components and make the vector reallocate, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (!c || !c->_started || c->_destroying || !c->_enabled || !c->_object->_activeInHierarchy) continue;
        guarded(*c, call);
    }
}

void Engine::runFixedSteps() {
    // With a step of zero, fixedTime would never advance and each frame would run up to the cap.
    const Ticks dt = std::max<Ticks>(1, _time.fixedDeltaTime);
    int steps = 0;
    _time.inFixedStep = true;
    // Time short of a whole step carries over. With dt 20, fixedTime 100 and time 150, steps run
    // at 120 and 140, and the last 10 ticks wait for the next frame.
    while (_time.fixedTime + dt <= _time.time && steps < maxFixedStepsPerFrame) {
        _time.fixedTime += dt;
        forEachComponent([](Component& c) { ComponentCalls::fixedUpdate(c); });
        for (auto* s : _subsystems) s->physicsStep(ticksToSeconds(dt));
        ++steps;
    }
    // With dt 20, a cap of 8, fixedTime 0 and time 500, the loop stops at 160; fixedTime then
    // jumps to 500 and 340 ticks are never simulated.
    if (_time.fixedTime + dt <= _time.time) _time.fixedTime = _time.time; // drop the backlog
    _time.inFixedStep = false;
}

void Engine::step() {
    Ticks now = _clock.now();
    // A clock that went backwards counts as no time passed.
    Ticks raw = std::max<Ticks>(0, now - _lastClock);
    _lastClock = now;
    // The cap applies to scaled time only; the unscaled delta and total below keep the raw value.
    Ticks capped = std::min(raw, _time.maximumDeltaTime);
    // Adding a half rounds to the nearest tick: 15 ticks at scale 0.5 give 7.5, then 8.
    Ticks scaled = Ticks(double(capped) * _time.timeScale + 0.5);
    _time.unscaledDeltaTime = raw;
    _time.unscaledTime += raw;
    _time.deltaTime = scaled;
    _time.time += scaled;
    ++_time.frameCount;

    // From here on destroy() only queues, so objects aren't freed by it in the middle of a walk.
    _inFrame = true;
    _scenes->inFrame(true);

    // 1. platform events
    for (auto* s : _subsystems) s->beginFrame();
    _input.beginFrame(_time.frameCount);
    // 2. start
    startPending();
    // 3. physics
    runFixedSteps();
    // 4. frame step
    forEachComponent([](Component& c) { ComponentCalls::update(c); });
    // 5. routines, tweens
    _routines.resumeFrame();
    _tweens->update(_time.deltaTime, _time.unscaledDeltaTime);
    for (auto* s : _subsystems) s->afterUpdate();
    // 6. late step
    forEachComponent([](Component& c) { ComponentCalls::lateUpdate(c); });
    // 7. drawing
    for (auto* s : _subsystems) s->render();
    // 8. end of frame
    _routines.resumeEndOfFrame();
    for (auto* s : _subsystems) s->endFrame();
    // 9. destruction, scene swaps
    processDestroys();
    _scenes->inFrame(false);
    _scenes->frameBoundary();
    // Destroys requested during frameBoundary() were only queued, as _inFrame is still set; this
    // pass carries them out.
    processDestroys();
    if (_componentsHaveGaps) {
        std::erase(_components, nullptr);
        // Erasing the gaps moved the components behind them, so the slots must be renumbered
        // before the next unregisterComponent.
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = i;
        _componentsHaveGaps = false;
    }
    _inFrame = false;
}

void Engine::destroy(SceneObject& object, double delaySeconds) {
    if (object._destroying) return;
    // The deadline is in scaled time, so a time scale of zero holds it back. Queuing the same
    // object twice does no harm: the second handle finds nothing once the first has been
    // processed.
    _destroyQueue.push_back({Ref<SceneObject>(object), {}, _time.time + secondsToTicks(std::max(0.0, delaySeconds))});
    if (!_inFrame && delaySeconds <= 0) processDestroys();
}

void Engine::destroy(Component& component, double delaySeconds) {
    if (component._destroying) return;
    _destroyQueue.push_back({{}, Ref<Component>(component), _time.time + secondsToTicks(std::max(0.0, delaySeconds))});
    if (!_inFrame && delaySeconds <= 0) processDestroys();
}

void Engine::processDestroys() {
    if (_destroyQueue.empty()) return;
    std::vector<PendingDestroy> later;
    // Hooks may queue more; keep going until the queue only holds future deadlines.
    while (!_destroyQueue.empty()) {
        // Take the batch out first, because hooks push onto _destroyQueue while it is being
        // walked.
        auto batch = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& p : batch) {
            if (p.due > _time.time) {
                // Kept aside, because putting it back into the queue would make the outer loop run
                // forever.
                later.push_back(std::move(p));
                continue;
            }
            if (auto* o = p.object.get()) destroyImmediate(*o);
            if (auto* c = p.component.get()) destroyImmediate(*c);
        }
    }
    // The queue is empty at this point, so the assignment loses no request.
    _destroyQueue = std::move(later);
}

namespace {
// Parents come before their children, which is also the order in which their hooks run.
void collectSubtree(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectSubtree(o.child(i), out);
}
} // namespace

void Engine::retire(Component& c) {
    Ref<Component> alive(c); // a hook that destroys the object frees this component too
    // Set before any hook runs, so a hook that destroys this component again returns at once.
    c._destroying = true;
    _routines.stopAll(&c);
    c.leaveEnabled();
    // A component that never awoke gets no onDestroy.
    if (alive && c._awoken) guarded(c, ComponentCalls::onDestroy);
    if (!alive) return; // its destructor left the frame loop already
    _routines.stopAll(&c); // a hook may have started one
    unregisterComponent(c);
}

void Engine::destroyImmediate(SceneObject& object) {
    if (object._destroying) return;
    // Handles, not pointers: a hook may destroy an ancestor, which frees this whole subtree.
    std::vector<Ref<SceneObject>> subtree;
    collectSubtree(object, subtree);
    for (auto& o : subtree) o->_destroying = true; // nested destroys of these are no-ops now
    Ref<SceneObject> self(object);

    // Hooks first, while the whole subtree still exists.
    for (auto& ref : subtree) {
        // The handle is tested on each turn, since the hook that just ran may have freed the
        // object, and the size is read again because hooks may change the list.
        for (std::size_t i = 0; ref && i < ref->_components.size(); ++i) {
            Component& c = *ref->_components[i];
            if (!c._destroying) retire(c);
        }
    }
    // A hook has already freed the object, so the reference dangles and must not be touched.
    if (!self) return;

    // Then detach and free; the life tokens die with the objects.
    std::unique_ptr<SceneObject> owned;
    if (object._parent) {
        auto& siblings = object._parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
        if (it != siblings.end()) {
            // Ownership leaves the sibling list before the object dies, so its destructor runs
            // with the list already consistent.
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object._scene) {
        owned = object._scene->takeRoot(object);
    }
    owned.reset();
}

void Engine::destroyImmediate(Component& c) {
    if (c._destroying) return;
    // Taken before retire(), after which the component itself may be gone.
    Ref<SceneObject> object(c._object);
    retire(c);
    SceneObject* o = object.get();
    if (!o || o->_destroying) return; // the object frees it
    auto& list = o->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Keeps the component alive until the list no longer holds it; it is freed at the end of
        // this block.
        auto owned = std::move(*it);
        list.erase(it);
    }
}

void Engine::shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // Unlike the frame walk, this reaches disabled and unstarted components too, as long as they
    // awoke, and also ones registered by a hook on the way. Subsystems come last.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (auto* c = _components[i]; c && !c->_destroying && c->_awoken)
            guarded(*c, [](Component& x) { ComponentCalls::onApplicationQuit(x); });
    for (auto* s : _subsystems) s->shutdown();
}

void Engine::notifyPause(bool paused) {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (auto* c = _components[i]; c && !c->_destroying && c->_awoken)
            guarded(*c, [paused](Component& x) { ComponentCalls::onApplicationPause(x, paused); });
}

void Engine::notifyFocus(bool focused) {
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (auto* c = _components[i]; c && !c->_destroying && c->_awoken)
            guarded(*c, [focused](Component& x) { ComponentCalls::onApplicationFocus(x, focused); });
}

// These helpers go through Engine::current(), so they throw when no engine is running.
void destroy(SceneObject& object, double delaySeconds) { Engine::current().destroy(object, delaySeconds); }
void destroy(Component& component, double delaySeconds) { Engine::current().destroy(component, delaySeconds); }
void destroyImmediate(SceneObject& object) { Engine::current().destroyImmediate(object); }
void destroyImmediate(Component& component) { Engine::current().destroyImmediate(component); }
void dontDestroyOnLoad(SceneObject& object) { Engine::current().scenes().dontDestroyOnLoad(object); }

} // namespace platform
