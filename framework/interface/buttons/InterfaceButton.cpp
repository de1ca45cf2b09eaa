/*
 * Listens to pointer events on objects without an Image and checks that each is a known type; no
 * accepted event has an effect.
 */
#include "interface/buttons/InterfaceButton.h"

#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "ui/Image.h"

#include <stdexcept>

namespace KivUtils::Interface {

using KivUtils::Events::MouseEventType;

void InterfaceButton::awake() {
    if (getComponent<platform::Image>()) return;
    sceneObject().getOrAddComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
        this, &InterfaceButton::HandleMouseEvent);
    // Pointer moves must be followed for EXIT to be noticed; the flag belongs to the shared
    // processor.
    KivUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    _listening = true;
}

void InterfaceButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    const int value = static_cast<int>(type);
    // Relies on the enumeration keeping CLICK to UP contiguous: a new type placed outside that
    // range would throw below.
    if (value >= static_cast<int>(MouseEventType::CLICK) && value <= static_cast<int>(MouseEventType::UP))
        return;
    // (The platform has no mouse cursor of its own to reset yet.)
    if (type == MouseEventType::EXIT) return;
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type')");
}

} // namespace KivUtils::Interface
