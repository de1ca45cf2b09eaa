/*
 * Sends a click on its object to the configured store address. start subscribes the handler only
 * when keepButtonForAddress accepts the address, and the address is looked up again at each click.
 */
#include "interface/buttons/PlayStoreButton.h"

#include "core/SceneObject.h"
#include "events/UiMouseEventSource.h"
#include "interface/ProductConfig.h"
#include "interface/buttons/WebAddress.h"
#include "system/Application.h"

namespace KivUtils::Interface {

using KivUtils::Events::MouseEventType;

namespace {
std::string storeUrl() {
    auto* config = ProductConfig::getInstance();
    // Without a configuration the address is empty, which makes start hide the button.
    return config ? config->STORE_URL : std::string();
}
} // namespace

void PlayStoreButton::start() {
    if (!keepButtonForAddress(sceneObject(), storeUrl(), "app store")) return;
    KivUtils::Events::mouseEventsOf(sceneObject()).subscribe(this, &PlayStoreButton::HandleMouseEvent);
}

void PlayStoreButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) platform::Application::openURL(storeUrl());
}

} // namespace KivUtils::Interface
