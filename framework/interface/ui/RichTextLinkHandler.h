#pragma once
// Opens the maker's support page when a link of a rich-text label is clicked: the link's
// id must begin with LinkID (<link="SUPPORT_LINK_ID">...</link>). It sits next to the
// label, which must take the pointer (raycast target).

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/EventHandlers.h"

#include <string>

namespace platform {
class Label;
}

namespace KivUtils::Interface::UI {

class RichTextLinkHandler : public platform::Component, public platform::IPointerClickHandler {
public:
    static constexpr const char* DEFAULT_LINK_ID = "SUPPORT_LINK_ID";

    std::string LinkID = DEFAULT_LINK_ID;
    // The support page; by default SUPPORT_URL of the product configuration.
    std::string URL;

    void onPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) { onPointerClick(eventData); }
    platform::Label* label() const { return _label.get(); }

protected:
    void awake() override;

private:
    platform::Ref<platform::Label> _label;
};

} // namespace KivUtils::Interface::UI
