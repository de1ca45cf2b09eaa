#pragma once
// A desktop button that opened a folder beside the application's data folder in the
// Windows file explorer. It hides itself when it starts, so it never shows here; a click
// that still reaches it logs the folder and that no explorer exists on this platform.

#include "core/Component.h"
#include "events/MouseEventType.h"

#include <filesystem>
#include <string>

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

class FolderButton : public platform::Component {
public:
    std::string folderName = "Resurse";

    // The folder above the data folder, a backslash, then `folderName`, as the explorer took it.
    std::string folderPath() const;
    void doOpenFolder(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
};

} // namespace KivUtils::Interface
