#pragma once
// A button that loads one scene through the navigator when clicked: `sceneToLoad`, or the
// name of its own object when that is left blank.

#include "core/Component.h"
#include "events/MouseEventType.h"

#include <string>

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

class SceneLoaderButton : public platform::Component {
public:
    std::string sceneToLoad;
    bool validate = false; // kept for authored scenes; not read

    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
};

} // namespace KivUtils::Interface
