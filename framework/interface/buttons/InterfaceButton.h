#pragma once
// A sprite button that only looks after the pointer: on EXIT the mouse cursor goes back to
// the platform's default. On an object with a UI image it does nothing at all.

#include "core/Component.h"
#include "events/MouseEventType.h"

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

class InterfaceButton : public platform::Component {
public:
    // Not read.
    platform::SceneObject* normalState = nullptr;
    platform::SceneObject* overState = nullptr;

    // CLICK to UP are ignored, EXIT resets the cursor; a value outside the enumeration
    // throws std::out_of_range naming `type`.
    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    bool listening() const { return _listening; }

protected:
    void awake() override;

private:
    bool _listening = false;
};

} // namespace KivUtils::Interface
