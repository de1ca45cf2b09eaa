#pragma once
// The pointer events a clickable object receives; the values are stable.

namespace KivUtils::Events {

enum class MouseEventType {
    CLICK = 0,        // the primary button went up over the object (right after UP)
    DOUBLE_CLICK = 1, // a CLICK within DOUBLE_CLICK_DELAY of the receiver's last single click
    OVER = 2,         // the pointer is still over the object it entered earlier
    ENTER = 3,        // the pointer came over a new object
    DOWN = 4,         // the primary button went down over the object in this frame
    PRESSED = 5,      // the primary button is held over the object (a frame without DOWN or UP)
    UP = 6,           // the primary button went up over the object in this frame
    EXIT = 7,         // the pointer left the object it entered
};

// "CLICK", "DOUBLE_CLICK", ...; "UNKNOWN" for a value outside the enumeration.
const char* mouseEventTypeName(MouseEventType type);

} // namespace KivUtils::Events
