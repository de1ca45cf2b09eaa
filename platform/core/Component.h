#pragma once
// A component: behaviour attached to a scene object, called by the engine at fixed moments
// of the frame (see Engine.h for the order).

#include "core/Object.h"
#include "core/Ref.h"
#include "core/Routine.h"

#include <exception>
#include <functional>
#include <string>

namespace platform {

class SceneObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *_object; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;
    bool started() const { return _started; }
    bool isDestroying() const { return _destroying; }

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Frame routines hosted by this component: cancelled when it is destroyed or its
    // object is deactivated. The routine runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Timed and repeating calls (routines underneath). `rate` <= 0 in invokeRepeating
    // is treated as every frame.
    RoutineHandle invoke(std::function<void()> call, double delaySeconds);
    RoutineHandle invokeRepeating(std::function<void()> call, double delaySeconds, double rateSeconds);
    void cancelInvoke();
    bool isInvoking() const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}

    virtual void onApplicationQuit() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentCalls;

    // onEnable and onDisable strictly alternate, whatever hooks do in between.
    void enterEnabled();
    void leaveEnabled();
    // False (with a warning when a scene's builder asked) while the object is inactive.
    bool canHostRoutines() const;

    SceneObject* _object = nullptr;
    std::size_t _slot = 0;     // index in the engine's component list
    int _routineCount = 0;     // routines hosted here (to skip the scheduler when zero)
    bool _enabled = true;
    bool _live = false;        // onEnable called, onDisable not yet
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;
    bool _invoking = false;
};

// The engine and the physics/UI modules call the protected hooks through this door.
class ComponentCalls {
public:
    static void awake(Component& c) { c.awake(); }
    static void onEnable(Component& c) { c.onEnable(); }
    static void onDisable(Component& c) { c.onDisable(); }
    static void start(Component& c) { c.start(); }
    static void update(Component& c) { c.update(); }
    static void fixedUpdate(Component& c) { c.fixedUpdate(); }
    static void lateUpdate(Component& c) { c.lateUpdate(); }
    static void onDestroy(Component& c) { c.onDestroy(); }
    static void onTriggerEnter2D(Component& c, Collider2D& other) { c.onTriggerEnter2D(other); }
    static void onTriggerExit2D(Component& c, Collider2D& other) { c.onTriggerExit2D(other); }
    static void onCollisionEnter2D(Component& c, const Collision2D& info) { c.onCollisionEnter2D(info); }
    static void onCollisionExit2D(Component& c, const Collision2D& info) { c.onCollisionExit2D(info); }
    static void onApplicationQuit(Component& c) { c.onApplicationQuit(); }
    static void onApplicationPause(Component& c, bool paused) { c.onApplicationPause(paused); }
    static void onApplicationFocus(Component& c, bool focused) { c.onApplicationFocus(focused); }
    static std::size_t& slot(Component& c) { return c._slot; }

    // Runs a hook; what it throws is logged as an exception entry with the component as
    // context, so one failing component never stops the frame or the caller.
    template <class F> static void guarded(Component& c, F&& hook) {
        try {
            hook(c);
        } catch (...) {
            reportHookFailure(c, std::current_exception());
        }
    }
    static void reportHookFailure(Component& c, std::exception_ptr error);
    static int& routineCount(Component& c) { return c._routineCount; }
};

} // namespace platform

#include "core/SceneObject.h"

namespace platform {
template <class T> T* Component::getComponent() const { return _object->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return _object->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const { return _object->getComponentInParent<T>(); }
} // namespace platform
