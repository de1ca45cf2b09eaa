#pragma once
// A receiver of pointer events on a clickable object (one with a 2D collider). It passes
// each event to its subscribers with its target: the object itself when T is SceneObject,
// else the object's component of type T (none when the object has none). With
// hasDoubleClick, a click within DOUBLE_CLICK_DELAY of the last single click arrives as
// DOUBLE_CLICK. Nothing is delivered while the processor's captureEvents is off.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "events/IMouseEventSystem.h"
#include "events/MouseEventProccessor.h"
#include "physics/Collider2D.h"

#include <functional>
#include <type_traits>

namespace KivUtils::Events {

template <class T> class GenericMouseEvent : public platform::Component, public IMouseEventSystem {
public:
    static constexpr float DOUBLE_CLICK_DELAY = 0.5f;
    using MouseDelegate = std::function<void(T* target, MouseEventType type)>;

    // Subscribers, called in subscription order.
    platform::Event<T*, MouseEventType> MouseEvent;
    // Whether clicks are tested for double clicks (set by the owner).
    bool hasDoubleClick = false;

    void RemoveAllListeners() { MouseEvent.clear(); }

    bool entered() const override { return _entered; }
    void entered(bool value) override { _entered = value; }
    bool canProces() const override { return _canProces; }
    void canProces(bool value) { _canProces = value; }

    void dispatchMouse(MouseEventType type) override {
        if (!MouseEventProccessor::Instance().captureEvents() || !enabled()) return;
        if (type == MouseEventType::CLICK && hasDoubleClick) {
            const double now = platform::Time::time();
            if (!clickedOnce) {
                clickedOnce = true;
                lastClick = now;
            } else if (platform::secondsToTicks(now - lastClick) <= platform::secondsToTicks(DOUBLE_CLICK_DELAY)) {
                // Compared in clock ticks, so that clicks exactly 0.5 s apart make a pair.
                type = MouseEventType::DOUBLE_CLICK;
            } else {
                lastClick = now;
            }
        }
        if (MouseEvent.empty()) return;
        MouseEvent.raise(target(), type);
    }

    // The collider on the same object, looked up when the receiver was created.
    platform::Collider2D* spriteCollider() const { return _spriteCollider.get(); }
    // What subscribers receive.
    T* actualTarget() const { return _actualTarget.get(); }
    // Game time of the last single click, and whether one has been seen.
    double lastClick = 0;
    bool clickedOnce = false;

protected:
    void awake() override {
        MouseEventProccessor::Instance();
        _spriteCollider = getComponent<platform::Collider2D>();
        if (!_spriteCollider)
            platform::Console::logWarning("2D Collider not found(" + sceneObject().name() + ")!", this);
        resolveTarget();
    }
    void onDestroy() override { _canProces = false; }

private:
    void resolveTarget() {
        if constexpr (std::is_same_v<T, platform::SceneObject>)
            _actualTarget = &sceneObject();
        else
            _actualTarget = getComponent<T>();
    }
    // A target component added after the receiver is picked up on first use.
    T* target() {
        if (!_actualTarget) resolveTarget();
        return _actualTarget.get();
    }

    bool _entered = false;
    bool _canProces = true;
    platform::Ref<platform::Collider2D> _spriteCollider;
    platform::Ref<T> _actualTarget;
};

} // namespace KivUtils::Events
