/*
 * Opens a web address on a click. awake fills a missing url before start tests it, and the click
 * handler is subscribed only when that test passes.
 */
#include "interface/buttons/SiteButton.h"

#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "events/UiMouseEventSource.h"
#include "interface/buttons/WebAddress.h"
#include "system/Application.h"

namespace KivUtils::Interface {

using KivUtils::Events::MouseEventType;

void SiteButton::awake() {
    // An address already set on the component takes precedence over the configured one.
    if (url.empty()) url = Data::ServerConfig::Current().siteUrl;
}

void SiteButton::start() {
    if (!keepButtonForAddress(sceneObject(), url, "web site")) return;
    KivUtils::Events::mouseEventsOf(sceneObject()).subscribe(this, &SiteButton::HandleMouseEvent);
}

void SiteButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) platform::Application::openURL(url);
}

} // namespace KivUtils::Interface
