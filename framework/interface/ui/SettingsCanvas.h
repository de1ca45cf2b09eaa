#pragma once
// The settings screen: graphics quality, the screen resolution, how movies are loaded and
// which Android video interface plays them (selectors), the effects and voice volumes
// (sliders). Nothing is stored until Apply; Close drops the changes, and the next Activate
// loads the stored values again. The music slider's group is hidden: the background volume
// is stored only when that slider was shown and moved, never from a value it was not
// loaded with.

#include "core/Event.h"
#include "core/Ref.h"
#include "data/VideoApiTypes.h"
#include "interface/ui/InterfaceCanvasElement.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class RectTransform;
class SceneObject;
class Slider;
} // namespace platform

namespace KivUtils::Data {
class ISettings;
}

namespace KivUtils::Interface::UI {

class TextOptionsUI;

class SettingsCanvas : public InterfaceCanvasElement {
public:
    static constexpr const char* EXO_PLAYER_OPTION = "ExoPlayer";
    static constexpr const char* MEDIA_PLAYER_OPTION = "MediaPlayer";
    // Seconds between Apply and the screen closing.
    static constexpr double APPLY_CLOSE_DELAY = 0.1;

    platform::Ref<TextOptionsUI> QualityTextOption;
    platform::Ref<platform::RectTransform> VideoOptionsHolder;
    platform::Ref<TextOptionsUI> MobileVideoLoadModeSelector;
    platform::Ref<TextOptionsUI> AndroidVideoAPISelector;
    platform::Ref<TextOptionsUI> WindowsVideoAPISelector;
    // The screen resolution ("1280x720", ...); a change asks the main interface to switch
    // (ResolutionChangeRequested), which keeps it only when the user confirms.
    platform::Ref<TextOptionsUI> ResolutionSelector;
    platform::Ref<platform::Button> CloseButton;
    platform::Ref<platform::Button> ApplyButton;
    platform::Ref<platform::Button> ResetProgressButton;
    platform::Ref<platform::Slider> MusicVolumeSlider;
    platform::Ref<platform::Slider> SFXVolumeSlider;
    platform::Ref<platform::Slider> VoiceVolumeSlider;
    std::string Version = "0.0.0"; // not read
    KivUtils::Data::ISettings* Settings = nullptr;
    bool InitDone = false;
    bool AwakeRunGuard = false;
    // The quality selector's texts, one per platform quality level in level order; empty:
    // the platform's own names.
    std::vector<std::string> qualityOptionNames;

    // Raised by Apply with the chosen resolution's text when it differs from the current one.
    platform::Event<const std::string&> ResolutionChangeRequested;

    void Activate() override;
    void closeMe() override;
    void ApplySettings();
    void DoResetProgress() {}
    // Whether the music slider was shown and moved since the screen opened.
    bool musicVolumeChanged() const { return _musicMoved; }

    // Texts of the language table for each load mode; another value throws std::out_of_range.
    static std::string MapPlayBackModeToString(KivUtils::Data::MobileVideoPlaybackMode mode);
    static KivUtils::Data::WindowsVideoAPI MapWindowsVideoAPIOptionToEnum(const std::string& option);
    static std::string MapWindowsVideoAPIEnumToOption(KivUtils::Data::WindowsVideoAPI api);
    // "DirectShow (cu accelerare)", ... in the selector's order.
    static const std::vector<std::string>& WindowsVideoAPIOptions();

protected:
    void awake() override;

private:
    void creationSteps();
    void fillResolutions();

    bool _musicMoved = false;
    bool _closing = false;
};

} // namespace KivUtils::Interface::UI
