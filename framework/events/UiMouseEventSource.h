#pragma once
// The pointer events of a UI button told in the terms of the clickable sprites
// (MouseEventType), so that a component written for sprite buttons works on UI buttons too
// (which keyboard navigation can reach): DOWN when a press begins on it, PRESSED in each
// later frame it is held, UP when the press ends over it, CLICK when the button is clicked
// (by the pointer, or by Enter or Space under keyboard navigation), ENTER and EXIT as the
// pointer comes and goes. Like a sprite's receiver it delivers nothing while the scene's
// pointer processor has captureEvents off (a panel or a dialog is open).
//
//   mouseEventsOf(button).subscribe(this, [this](SceneObject* o, MouseEventType t) { ... });

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "events/MouseEventType.h"

namespace platform {
class SceneObject;
class Selectable;
} // namespace platform

namespace KivUtils::Events {

class UiMouseEventSource : public platform::Component {
public:
    platform::Event<platform::SceneObject*, MouseEventType> MouseEvent;

protected:
    void awake() override;
    void update() override;

private:
    // Turns the widget's press and hover state into events, once per change.
    void sync();
    void send(MouseEventType type);

    platform::Ref<platform::Selectable> _widget;
    bool _down = false;
    bool _inside = false;
};

// The mouse events of a clickable object: a UI widget's UiMouseEventSource, or a sprite's
// MouseEventSystem (each added when missing).
platform::Event<platform::SceneObject*, MouseEventType>& mouseEventsOf(platform::SceneObject& object);

} // namespace KivUtils::Events
