/*
 * Turns the settings and profiles layouts into templates whose copies carry a component with its
 * widgets bound. Each template's function runs on a copy's root: it adds the screen component,
 * then looks up the parts by their path in the layout and stores them in the component's fields.
 * Settings also makes selectors out of the nested option boxes through selector(), and hides the
 * support line when there is no usable address behind it.
 */
#include "prefabs/InterfacePrefabs.h"

#include "core/SceneObject.h"
#include "interface/ProductConfig.h"
#include "interface/ui/ProfilesCanvas.h"
#include "interface/ui/RichTextLinkHandler.h"
#include "interface/ui/SettingsCanvas.h"
#include "interface/ui/TextOptionsUI.h"
#include "layout/Bind.h"
#include "layout/Prefab.h"
#include "system/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

using namespace platform;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::UI::ProfilesCanvas;
using KivUtils::Interface::UI::RichTextLinkHandler;
using KivUtils::Interface::UI::SettingsCanvas;
using KivUtils::Interface::UI::TextOptionsUI;

namespace {

// A Prefabs/OptionSelector placed in a layout, made a working selector.
TextOptionsUI* selector(SceneObject& root, const std::string& path) {
    // A missing object gives null, and the caller's field is then left without a selector instead
    // of the whole panel failing.
    SceneObject* object = bindObject(root, path);
    if (!object) return nullptr;
    auto& options = object->addComponent<TextOptionsUI>();
    // Looked up from the selector's own object, not the panel's root, so the same short paths
    // serve every selector.
    options.LeftButton = bind<Button>(*object, "Left");
    options.RightButton = bind<Button>(*object, "Right");
    options.TextElement = bind<Label>(*object, "Box/Text");
    return &options;
}

} // namespace

const std::vector<std::string>& qualityLevelNames() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The order runs from the lowest quality to the highest.
    static const std::vector<std::string> names{"Foarte scăzută", "Scăzută",     "Medie",
                                                "Bună",           "Foarte bună", "Maximă"};
    return names;
}

Template settingsPrefab() {
    return prefab(SettingsLayout, [](SceneObject& root) {
        auto& screen = root.addComponent<SettingsCanvas>();
        screen.qualityOptionNames = qualityLevelNames();
        screen.QualityTextOption = selector(root, "Panel/Quality/Selector");
        screen.ResolutionSelector = selector(root, "Panel/Resolution/Selector");
        screen.VideoOptionsHolder = bind<RectTransform>(root, "Panel/VideoOptions");
        screen.MobileVideoLoadModeSelector = selector(root, "Panel/VideoOptions/LoadMode/Selector");
        screen.AndroidVideoAPISelector = selector(root, "Panel/VideoOptions/AndroidApi/Selector");
        screen.WindowsVideoAPISelector = selector(root, "Panel/VideoOptions/WindowsApi/Selector");
        screen.CloseButton = bind<Button>(root, "Panel/Close");
        screen.ApplyButton = bind<Button>(root, "Panel/Apply");
        screen.ResetProgressButton = bind<Button>(root, "Panel/ResetProgress");
        screen.SFXVolumeSlider = bind<Slider>(root, "Panel/Effects/Slider");
        screen.VoiceVolumeSlider = bind<Slider>(root, "Panel/Voice/Slider");
        screen.MusicVolumeSlider = bind<Slider>(root, "Panel/Music/Slider");

        if (auto* support = bind<Label>(root, "Panel/Support")) {
            // The handler goes on the label's own object, which is also the one switched off
            // below.
            auto& link = support->sceneObject().addComponent<RichTextLinkHandler>();
            auto* config = ProductConfig::getInstance();
            // Without a ProductConfig the address is empty, which hides the label below.
            link.URL = config ? config->SUPPORT_URL : std::string();
            // No address, no link: a sentence that leads nowhere is left out.
            if (link.URL.empty() || !Application::isOpenableURL(link.URL))
                support->sceneObject().setActive(false);
        }
    });
}

Template profilesPrefab() {
    return prefab(ProfilesLayout, [](SceneObject& root) {
        auto& panel = root.addComponent<ProfilesCanvas>();
        panel.NameField = bind<InputField>(root, "Panel/Name");
        panel.OkButton = bind<Button>(root, "Panel/Ok");
        panel.CloseButton = bind<Button>(root, "Panel/Close");
        panel.ErrorLabel = bind<Label>(root, "Panel/Error");
        panel.CurrentLabel = bind<Label>(root, "Panel/Current");
        panel.ProfileList = bind<RectTransform>(root, "Panel/List");
        panel.ListHint = bindObject(root, "Panel/Hint");
        // A template rather than a bound part, because the panel needs one button per existing
        // name.
        panel.ProfileButton = prefab(ProfilePickLayout);
    });
}
