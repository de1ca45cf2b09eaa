/*
 * Opens URL when the clicked link's id starts with LinkID, so "SUPPORT_LINK_ID_2" also matches the
 * default. A URL already set at awake wins over the one from the product configuration; an empty
 * id is ignored.
 */
#include "interface/ui/RichTextLinkHandler.h"

#include "interface/ProductConfig.h"
#include "system/Application.h"
#include "ui/Label.h"

namespace KivUtils::Interface::UI {

void RichTextLinkHandler::awake() {
    _label = getComponent<platform::Label>();
    if (URL.empty())
        if (auto* config = ProductConfig::getInstance()) URL = config->SUPPORT_URL;
}

void RichTextLinkHandler::onPointerClick(platform::PointerEventData& eventData) {
    auto* label = _label.get();
    if (!label) return;
    const std::string id = label->linkIdAt(eventData.position);
    if (id.empty() || id.rfind(LinkID, 0) != 0) return;
    platform::Application::openURL(URL);
}

} // namespace KivUtils::Interface::UI
