#pragma once
// The controller of the main interface ("Interface"), the application's home. It plays the
// intro on the first visit, opens the overlay panels (the table of contents, the settings
// screen, who is playing) one at a time, keeps the sound layers in step with the settings,
// asks the user to confirm a new screen resolution within 15 seconds, warns once when the
// movie player has given up on this device, and lets a 5-second press on the settings
// button clear the stored movie-failure state. Escape closes an open panel.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "data/SettingsType.h"
#include "events/MouseEventType.h"
#include "interface/ui/MessageBox.h"
#include "system/Application.h"

#include <cstdint>
#include <string>

namespace platform {
class Label;
class SceneObject;
} // namespace platform

namespace KivUtils::Data {
class ISettings;
}

namespace KivUtils::Visual::UI {
class FallbackMessageBox;
}

namespace KivUtils::Interface {

struct Profile;

namespace UI {
class CuprinsCanvas;
class InterfaceCanvasElement;
class ProfilesCanvas;
class SettingsCanvas;
} // namespace UI

class MainInterface : public platform::Component {
public:
    // Seconds (3 days) for which a ticked "DONT_ASK_AGAIN" silences the video-failure message.
    static constexpr std::int64_t VIDEO_ERROR_TIMEOUT = 259200;
    // Seconds of pressing the settings button that clear the video-failure state.
    static constexpr float RESETTING_TIMEOUT = 5.0f;
    static constexpr const char* BLOCK_VIDEO_ERROR_KEY = "BLOCK_ANDROID_VIDEO_ERROR";
    static constexpr const char* LOGO_RETRY_COUNT_KEY = "LOGO_RETRY_COUNT";
    static constexpr const char* INTRO_MOVIE = "intro.mp4";
    static constexpr int RESOLUTION_ANSWER_SECONDS = 15;
    static constexpr const char* RESOLUTION_QUESTION =
        "Dorești să păstrezi această rezoluție?\r\nÎn %T% secunde vei reveni la rezoluția anterioară.";
    static constexpr const char* VERSION_INDICATOR_DEPRECATED =
        "Version indicator is deprecated, please remove it from the scene.";

    bool hasIntro = true;
    bool introIsOffline = false;
    platform::Ref<platform::SceneObject> cuprinsButton;
    platform::Ref<platform::SceneObject> settingsButton;
    platform::Ref<UI::SettingsCanvas> settingsCanvas;
    platform::Ref<UI::CuprinsCanvas> cuprinsCanvas;
    platform::Ref<UI::MessageBox> messageBox;
    platform::Ref<platform::SceneObject> versionIndicator; // no longer used: hidden with a warning
    // Who is playing: the button that opens the panel, the panel, and the label that shows
    // the current profile's name.
    platform::Ref<platform::SceneObject> profileButton;
    platform::Ref<UI::ProfilesCanvas> profilesCanvas;
    platform::Ref<platform::Label> profileLabel;

    KivUtils::Data::ISettings* settings = nullptr;
    platform::Ref<UI::InterfaceCanvasElement> activeCanvas;
    platform::Resolution oldResolution;
    float pressingTime = 0;
    bool resetting = false;

    // The video-failure message was shown in this run.
    static bool ShowedVideoError();
    static void ShowedVideoError(bool value);

    void settingsChange(KivUtils::Data::SettingsType type);
    void openIntro();
    platform::Routine checkLoadedForIntro();
    void cuprinsClicked(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void settingsButtonClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void profileButtonClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void uiElementClosed(UI::InterfaceCanvasElement& element);
    platform::Routine doUIElementClosed(platform::Ref<UI::InterfaceCanvasElement> element);
    // Parses the text first: one that is not <width>x<height> throws std::invalid_argument
    // with StringUtils' format error and changes nothing.
    void resolutionChangeRequested(const std::string& newRes);
    void resolutionAnswer(UI::MessageBox::MessageBoxButton pressed);
    void VideoErrorMessageResponseReceived(const std::string& button, bool toggle);
    platform::Routine RestoreMouseEventsAfterVideoErrorMessage();

    // The video-failure message shown at start, while it is open.
    Visual::UI::FallbackMessageBox* videoErrorBox() const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void openPanel(UI::InterfaceCanvasElement* panel);
    void showVideoErrorIfDue();
    void showProfile(const Profile& profile);
    void setResolution(platform::Resolution size);

    platform::Ref<platform::Component> _videoErrorBox;
    bool _subscribedToSettings = false;
};

} // namespace KivUtils::Interface
