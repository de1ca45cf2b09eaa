#pragma once
// The pointer processor of a scene: once per frame it finds the topmost clickable object
// under the pointer (receivers above other colliders, then sorting layer number, then
// sorting order) and sends it DOWN, UP and CLICK, and with captureMouseMouveEvents also
// PRESSED, ENTER, OVER and EXIT. captureEvents switches all of it off while a dialog, a
// fade or a movie covers the scene; the platform's pointer-input switch (off under the
// loading screen) stops the sampling too. It lives on "MOUSE_EVENT_PROCCESSOR" in the
// current scene, so every scene starts with a fresh one.
//
//   auto& events = clickable.addComponent<MouseEventSystem>();
//   events.MouseEvent.subscribe([](SceneObject* o, MouseEventType t) { ... });
//   MouseEventProccessor::Instance().captureEvents(false); // while a panel is open

#include "core/Component.h"
#include "core/Event.h"
#include "core/Input.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "events/IMouseEventSystem.h"
#include "events/MouseEventType.h"

#include <functional>
#include <string_view>

namespace platform {
class Collider2D;
class SceneObject;
} // namespace platform

namespace KivUtils::Events {

class MouseEventProccessor : public platform::Component {
public:
    static constexpr const char* OBJECT_NAME = "MOUSE_EVENT_PROCCESSOR";
    using Filter = std::function<bool(IMouseEventSystem&)>;

    // The processor of the current scene, created on a new "MOUSE_EVENT_PROCCESSOR" object
    // when there is none.
    static MouseEventProccessor& Instance();
    // The processor, or none; creates nothing (for code that only acts when one exists).
    static MouseEventProccessor* current();
    // Raised when a processor takes over (one per scene that uses pointer events).
    static platform::Event<MouseEventProccessor&>& Created();

    // Master switch; the setter logs "Setting captureEvents to: True" / "False".
    bool captureEvents() const { return _captureEvents; }
    void captureEvents(bool value);
    // Also produce PRESSED, ENTER, OVER and EXIT.
    bool captureMouseMouveEvents = false;
    // When set, a receiver only gets an event if the filter accepts it. Setting one warns.
    const Filter& MouseEventFilter() const { return _MouseEventFilter; }
    void MouseEventFilter(Filter filter);
    // The receiver the pointer entered last, or none.
    IMouseEventSystem* lastHit() const;

    // One pointer sample at a screen position: from the platform's mouse state, or from
    // `touch` when one is given. Runs the hit test afresh for each kind of event.
    void checkPosition(platform::Vec3 screenPosition, const platform::Touch* touch = nullptr);
    // The topmost collider under a screen point whose object is active, or none. Throws
    // std::runtime_error("Wrong sortingLayerName format: <name>") when two candidates must
    // be ordered by a layer whose name has no digit.
    platform::Collider2D* hitTest(platform::Vec3 screenPosition) const;
    // Sends `type` to every enabled, live receiver of the object that the filter accepts.
    void dispatch(platform::SceneObject& target, MouseEventType type);

    // Render order of two hits' objects: -1 a below b, 0 equal, 1 a above b.
    static int compareRenderOrder(const platform::Collider2D* a, const platform::Collider2D* b);
    // -1 for "Default"; else the first run of decimal digits in the name ("Layer12" 12,
    // "L1a2" 1). A name without digits throws (see hitTest).
    static int layerRank(std::string_view sortingLayerName);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    static MouseEventProccessor& createInstance();
    void hover(platform::Vec3 screenPosition);
    void exitLastHit();

    bool _captureEvents = true;
    Filter _MouseEventFilter;
    platform::Ref<platform::Component> _lastHit;
};

} // namespace KivUtils::Events
