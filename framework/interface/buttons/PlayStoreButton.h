#pragma once
// A button that opens the maker's page in the app store (STORE_URL of the product
// configuration) in the system's browser. With no address configured it hides itself.

#include "core/Component.h"
#include "events/MouseEventType.h"

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

class PlayStoreButton : public platform::Component {
public:
    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
};

} // namespace KivUtils::Interface
