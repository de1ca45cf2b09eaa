#pragma once
// Shared by the buttons that open a page: whether an address can be opened, and hiding a
// button that has none (logged once, naming the button).

#include <string>

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

// True when `url` is set and the platform would open it; otherwise the button's object is
// deactivated and the reason logged.
bool keepButtonForAddress(platform::SceneObject& button, const std::string& url, const char* what);

} // namespace KivUtils::Interface
