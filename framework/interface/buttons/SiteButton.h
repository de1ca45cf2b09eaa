#pragma once
// A button that opens a web page in the system's browser: `url`, by default the maker's web
// site (SITE_URL of the product configuration, or KIV_SITE_URL). With no address it hides
// itself rather than sit there doing nothing.

#include "core/Component.h"
#include "events/MouseEventType.h"

#include <string>

namespace platform {
class SceneObject;
}

namespace KivUtils::Interface {

class SiteButton : public platform::Component {
public:
    std::string url;

    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void awake() override;
    void start() override;
};

} // namespace KivUtils::Interface
