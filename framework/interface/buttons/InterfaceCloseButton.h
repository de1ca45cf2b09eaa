#pragma once
// The button that quits the application; the Escape key quits too. While a panel or a
// dialog covers the scene (the pointer processor's capture is off) Escape is left to it,
// so that a child closing a panel does not end the application.

#include "core/Component.h"
#include "events/MouseEventType.h"

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

class InterfaceCloseButton : public platform::Component {
public:
    // Quits the application.
    static void CloseApp();

    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
    void update() override;
};

} // namespace KivUtils::Interface
