/*
 * Hides its object at start and answers a click by logging the folder's path; no folder is opened.
 */
#include "interface/buttons/FolderButton.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/UiMouseEventSource.h"
#include "io/Paths.h"

namespace KivUtils::Interface {

using KivUtils::Events::MouseEventType;

void FolderButton::start() {
    sceneObject().setActive(false);
    KivUtils::Events::mouseEventsOf(sceneObject()).subscribe(this, &FolderButton::doOpenFolder);
}

// With the data folder "/data/app/files" and the default name this gives "/data/app\Resurse".
std::string FolderButton::folderPath() const {
    return platform::Paths::persistentDataFolder().parent_path().string() + "\\" + folderName;
}

void FolderButton::doOpenFolder(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    const std::string path = folderPath();
    platform::Console::log(path);
    platform::Console::logWarning("The folder " + path +
                                  " is not opened: there is no Windows file explorer here.");
}

} // namespace KivUtils::Interface
