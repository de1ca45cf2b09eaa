/*
 * Checks an address for the link buttons and hides a button that has no usable one.
 */
#include "interface/buttons/WebAddress.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "system/Application.h"

namespace KivUtils::Interface {

bool keepButtonForAddress(platform::SceneObject& button, const std::string& url, const char* what) {
    if (!url.empty() && platform::Application::isOpenableURL(url)) return true;
    // For "web site", an empty url logs "No web site address", a refused one "Unusable web site
    // address".
    platform::Console::logWarning(std::string(url.empty() ? "No " : "Unusable ") + what +
                                  " address is configured; the button " + button.name() + " is hidden.");
    button.setActive(false);
    return false;
}

} // namespace KivUtils::Interface
