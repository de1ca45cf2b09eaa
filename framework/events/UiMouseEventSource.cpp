/*
 * Compares a widget's hover and press state with the last sample and raises the differences as
 * sprite-style events. Both the frame update and the click callback go through sync(), which
 * remembers what it has handled, so a change is not raised again by the other path.
 */
#include "events/UiMouseEventSource.h"

#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "ui/Button.h"
#include "ui/Selectable.h"

namespace KivUtils::Events {

using namespace platform;

void UiMouseEventSource::awake() {
    _widget = getComponent<Selectable>();
    if (auto* button = getComponent<Button>())
        button->onClick.subscribe(this, [this] {
            // The release that made the click is told first, as a sprite's receiver does.
            sync();
            send(MouseEventType::CLICK);
        });
}

void UiMouseEventSource::update() {
    // Taken before sync() so that the frame that raises DOWN does not raise PRESSED as well.
    const bool wasDown = _down;
    sync();
    if (wasDown && _down && _inside) send(MouseEventType::PRESSED);
}

void UiMouseEventSource::sync() {
    auto* widget = _widget.get();
    const bool inside = widget && widget->isActiveAndEnabled() && widget->isPointerInside();
    const bool down = widget && widget->isActiveAndEnabled() && widget->isPointerDown();
    if (inside && !_inside) send(MouseEventType::ENTER);
    if (down && !_down) send(MouseEventType::DOWN);
    // UP needs the pointer inside: a press that ends outside, or on a widget just disabled, ends
    // without one.
    if (!down && _down && inside) send(MouseEventType::UP);
    if (!inside && _inside) send(MouseEventType::EXIT);
    _inside = inside;
    _down = down;
}

void UiMouseEventSource::send(MouseEventType type) {
    if (!enabled() || MouseEvent.empty()) return;
    if (!MouseEventProccessor::Instance().captureEvents()) return;
    MouseEvent.raise(&sceneObject(), type);
}

Event<SceneObject*, MouseEventType>& mouseEventsOf(SceneObject& object) {
    if (object.getComponent<Selectable>()) return object.getOrAddComponent<UiMouseEventSource>().MouseEvent;
    return object.getOrAddComponent<MouseEventSystem>().MouseEvent;
}

} // namespace KivUtils::Events
