#include "interface/buttons/SceneLoaderButton.h"

#include "common/StringUtils.h"
#include "core/SceneObject.h"
#include "events/UiMouseEventSource.h"
#include "interface/navigation/Navigator.h"

namespace KivUtils::Interface {

using KivUtils::Events::MouseEventType;

void SceneLoaderButton::start() {
    if (Common::StringUtils::trim(sceneToLoad).empty()) sceneToLoad = sceneObject().name();
    KivUtils::Events::mouseEventsOf(sceneObject()).subscribe(this, &SceneLoaderButton::HandleMouseEvent);
}

void SceneLoaderButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // A copy: without a loading screen the scene changes at once, and this button with it.
    const std::string scene = sceneToLoad;
    Navigation::Navigator::getInstance().LoadLevel(scene);
}

} // namespace KivUtils::Interface
