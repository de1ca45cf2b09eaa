/*
 * Maps each pointer event to a string literal, so the returned pointer stays valid for the whole
 * run and nobody has to free it.
 */
#include "events/MouseEventType.h"

namespace KivUtils::Events {

const char* mouseEventTypeName(MouseEventType type) {
    switch (type) {
    case MouseEventType::CLICK: return "CLICK";
    case MouseEventType::DOUBLE_CLICK: return "DOUBLE_CLICK";
    case MouseEventType::OVER: return "OVER";
    case MouseEventType::ENTER: return "ENTER";
    case MouseEventType::DOWN: return "DOWN";
    case MouseEventType::PRESSED: return "PRESSED";
    case MouseEventType::UP: return "UP";
    case MouseEventType::EXIT: return "EXIT";
    }
    return "UNKNOWN";
}

} // namespace KivUtils::Events
