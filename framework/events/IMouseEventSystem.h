#pragma once
// What the mouse event processor needs of a receiver component on a clickable object.

#include "events/MouseEventType.h"

namespace KivUtils::Events {

class IMouseEventSystem {
public:
    virtual ~IMouseEventSystem() = default;
    // Whether the pointer is over the receiver's object (set on ENTER, cleared on EXIT).
    virtual bool entered() const = 0;
    virtual void entered(bool value) = 0;
    // False once the receiver has been destroyed.
    virtual bool canProces() const = 0;
    // Delivers one event to the receiver's subscribers.
    virtual void dispatchMouse(MouseEventType type) = 0;
};

} // namespace KivUtils::Events
