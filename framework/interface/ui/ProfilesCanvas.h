#pragma once
// The "who is playing" panel: a child types a name (Return or the OK button) or picks one of
// the profiles made before; the choice becomes the current profile (Profiles) and the panel
// closes. A name that cannot be a profile is explained on the panel and nothing changes.

#include "core/Ref.h"
#include "core/Template.h"
#include "interface/ui/InterfaceCanvasElement.h"

#include <string>

namespace platform {
class Button;
class InputField;
class Label;
class RectTransform;
class SceneObject;
} // namespace platform

namespace KivUtils::Interface::UI {

class ProfilesCanvas : public InterfaceCanvasElement {
public:
    static constexpr const char* PICK_NAME = "Pick";
    static constexpr const char* CURRENT_PREFIX = "Acum se joacă: ";

    platform::Ref<platform::InputField> NameField;
    platform::Ref<platform::Button> OkButton;
    platform::Ref<platform::Button> CloseButton;
    platform::Ref<platform::Label> ErrorLabel;
    platform::Ref<platform::Label> CurrentLabel;
    // Where a button per profile made before goes; each is made from ProfileButton (a
    // button whose label shows the name) and named "Pick".
    platform::Ref<platform::RectTransform> ProfileList;
    // Shown only while there are names to pick.
    platform::Ref<platform::SceneObject> ListHint;
    platform::Template ProfileButton;

    void Activate() override;
    void closeMe() override;
    // The typed or picked name: chosen and closed, or the reason shown. True when chosen.
    bool choose(const std::string& name);

protected:
    void start() override;

private:
    void fillList();
    void showError(const std::string& text);
};

} // namespace KivUtils::Interface::UI
