/*
 * Moves settings between the stored ISettings object and the controls of the settings screen.
 * creationSteps fills the selectors and connects the buttons once, Activate loads the stored
 * values into the controls and shows the screen, and ApplySettings writes them back. After Apply
 * the screen closes through a short timer, unless a listener to the resolution request has already
 * hidden it. _closing blocks a second Apply in between, and _musicMoved decides whether the music
 * volume is written.
 */
#include "interface/ui/SettingsCanvas.h"

#include "common/StringUtils.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "data/ISettings.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventProccessor.h"
#include "interface/language/LanguageProvider.h"
#include "interface/ui/TextOptionsUI.h"
#include "system/Application.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::Interface::UI {

using namespace platform;
using Common::StringUtils;
using KivUtils::Data::AndroidVideoAPI;
using KivUtils::Data::MobileVideoPlaybackMode;
using KivUtils::Data::WindowsVideoAPI;

namespace {
// Tests only the object's own active flag, not its parents', so it gives the right answer while
// the screen itself is still hidden in Activate. A missing control counts as not shown.
bool shown(const Component* c) {
    return c && c->sceneObject().activeSelf();
}

// A stored value the selector has no option for (an edited or damaged settings file) shows
// the first option instead of keeping the screen shut.
void selectStored(TextOptionsUI& selector, int value, const char* setting) {
    if (value < 0 || value >= static_cast<int>(selector.Options.size())) {
        Console::logWarning(std::string("The stored ") + setting + " " + std::to_string(value) +
                            " has no option on the settings screen; showing the first one.");
        value = 0;
    }
    // With no options at all even index 0 is out of range, so the selector is left alone.
    if (!selector.Options.empty()) selector.CurrentOptionIndex(value);
}
} // namespace

const std::vector<std::string>& SettingsCanvas::WindowsVideoAPIOptions() {
    // The two mapping functions below compare these texts exactly, diacritics included, so a
    // changed text must be changed there too. The order is free, since this selector is read and
    // set by text and not by index.
    static const std::vector<std::string> options{
        "DirectShow (cu accelerare)", "DirectShow (fără accelerare)", "Media Foundation (cu accelerare)",
        "Media Foundation (fără accelerare)"};
    return options;
}

std::string SettingsCanvas::MapPlayBackModeToString(MobileVideoPlaybackMode mode) {
    switch (mode) {
    case MobileVideoPlaybackMode::FROM_FILE_SYSTEM:
        return LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_FILE");
    case MobileVideoPlaybackMode::FROM_STREAMING_ASSETS:
        return LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_STREAMING_ASSETS");
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'mode')");
}

// Inverse of MapWindowsVideoAPIEnumToOption: "Media Foundation (cu accelerare)" gives FORCE_MF_HW,
// which maps back to the same text. A text outside the four throws.
WindowsVideoAPI SettingsCanvas::MapWindowsVideoAPIOptionToEnum(const std::string& option) {
    if (option == "DirectShow (fără accelerare)") return WindowsVideoAPI::FORCE_DIRECTSHOW_NO_HW;
    if (option == "DirectShow (cu accelerare)") return WindowsVideoAPI::FORCE_DIRECTSHOW_HW;
    if (option == "Media Foundation (fără accelerare)") return WindowsVideoAPI::FORCE_MF_NO_HW;
    if (option == "Media Foundation (cu accelerare)") return WindowsVideoAPI::FORCE_MF_HW;
    throw std::out_of_range("Unknown Windows video API option. (Parameter 'option')");
}

std::string SettingsCanvas::MapWindowsVideoAPIEnumToOption(WindowsVideoAPI api) {
    switch (api) {
    case WindowsVideoAPI::FORCE_DIRECTSHOW_NO_HW:
        return "DirectShow (fără accelerare)";
    case WindowsVideoAPI::FORCE_DIRECTSHOW_HW:
        return "DirectShow (cu accelerare)";
    case WindowsVideoAPI::FORCE_MF_NO_HW:
        return "Media Foundation (fără accelerare)";
    case WindowsVideoAPI::FORCE_MF_HW:
        return "Media Foundation (cu accelerare)";
    }
    throw std::out_of_range("Unknown Windows video API. (Parameter 'api')");
}

void SettingsCanvas::awake() {
    creationSteps();
}

void SettingsCanvas::creationSteps() {
    // Runs from awake or from the first Activate, whichever comes first. Without the guard the
    // second run would subscribe the buttons again, and one click would act twice.
    if (AwakeRunGuard) return;
    AwakeRunGuard = true;
    InterfaceCanvasElement::awake();

    if (auto* quality = QualityTextOption.get()) {
        const auto& levels = Application::qualityNames();
        // Custom names are used only when there is exactly one per platform level, because the
        // selector's index is the level number. Three names for six levels are dropped in favour
        // of the platform's own.
        quality->SetOptions(qualityOptionNames.size() == levels.size() ? qualityOptionNames : levels);
    }
    if (auto* reset = ResetProgressButton.get())
        reset->onClick.subscribe(this, [this] { DoResetProgress(); });

    // All three start hidden; the mobile and Android selectors are shown again below. The Windows
    // one stays hidden here, so Activate and ApplySettings skip it unless something else shows it.
    for (auto* selector :
         {MobileVideoLoadModeSelector.get(), AndroidVideoAPISelector.get(), WindowsVideoAPISelector.get()})
        if (selector) selector->sceneObject().setActive(false);
    if (auto* mobile = MobileVideoLoadModeSelector.get()) {
        mobile->sceneObject().setActive(true);
        // The option's index is cast to and from MobileVideoPlaybackMode in Activate and
        // ApplySettings, so this order must follow the enum's values.
        mobile->SetOptions({MapPlayBackModeToString(MobileVideoPlaybackMode::FROM_STREAMING_ASSETS),
                            MapPlayBackModeToString(MobileVideoPlaybackMode::FROM_FILE_SYSTEM)});
    }
    if (auto* android = AndroidVideoAPISelector.get()) {
        android->sceneObject().setActive(true);
        // Activate selects by the stored enum value while ApplySettings compares the text, so both
        // the order and the two constants matter.
        android->SetOptions({EXO_PLAYER_OPTION, MEDIA_PLAYER_OPTION});
    }
    if (auto* windows = WindowsVideoAPISelector.get()) windows->SetOptions(WindowsVideoAPIOptions());

    if (auto* apply = ApplyButton.get()) apply->onClick.subscribe(this, [this] { ApplySettings(); });
    if (auto* close = CloseButton.get()) close->onClick.subscribe(this, [this] { closeMe(); });

    if (auto* reset = ResetProgressButton.get()) reset->sceneObject().setActive(false);
    // Hides the parent and not the slider, which is why ApplySettings asks for activeInHierarchy:
    // the slider's own flag can still be on.
    if (auto* music = MusicVolumeSlider.get())
        if (auto* group = music->sceneObject().parent()) group->setActive(false);
}

void SettingsCanvas::fillResolutions() {
    auto* selector = ResolutionSelector.get();
    if (!selector || !Settings) return;
    std::vector<Resolution> sizes = Application::resolutions();
    const Resolution current = Settings->getActualCurrentResolution();
    // The current size is added because the platform's list may lack it, for example for a window
    // of an unusual size, and it must be selectable below.
    sizes.push_back(current);
    // Sorting by width, then height, puts equal sizes next to each other, which the duplicate test
    // below needs. 1280x720 comes before 1280x1024, and both before 1920x1080.
    std::sort(sizes.begin(), sizes.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    std::vector<std::string> options;
    for (const auto& r : sizes) {
        if (r.width <= 0 || r.height <= 0) continue;
        std::string text = StringUtils::resolutionToString(r);
        // Comparing with the last kept text is enough after the sort: a size listed twice, say
        // 1920x1080, gives one option.
        if (options.empty() || options.back() != text) options.push_back(std::move(text));
    }
    selector->SetOptions(std::move(options));
    selector->SetOptionWithoutEvent(StringUtils::resolutionToString(current));
}

void SettingsCanvas::Activate() {
    // The object may be activated before its awake has run, so the setup is made sure of here. The
    // settings pointer is fetched once and kept for later showings.
    if (!InitDone) {
        creationSteps();
        Settings = KivUtils::Data::SettingsFactory::Settings();
        InitDone = true;
    }
    _closing = false;
    // Leaves before pointer capture is switched off, so a screen that does not open does not block
    // the scene.
    if (!Settings) {
        Console::logError("The settings screen has no settings to show (SettingsFactory has none).");
        return;
    }
    KivUtils::Events::MouseEventProccessor::Instance().captureEvents(false);

    // The level is clamped to the options: level 5 with three options selects index 2. An empty
    // list is excluded because std::clamp needs its upper bound not to be below the lower one.
    if (auto* quality = QualityTextOption.get(); quality && !quality->Options.empty())
        quality->SetOptionWithoutEvent(
            std::clamp(Application::qualityLevel(), 0, static_cast<int>(quality->Options.size()) - 1));
    if (auto* mobile = MobileVideoLoadModeSelector.get(); shown(mobile))
        selectStored(*mobile, static_cast<int>(Settings->MobileVideoLoadMode()), "movie load mode");
    if (auto* android = AndroidVideoAPISelector.get(); shown(android))
        selectStored(*android, static_cast<int>(Settings->AndroidVideoAPI()), "Android video interface");
    if (auto* windows = WindowsVideoAPISelector.get(); shown(windows) && shown(VideoOptionsHolder.get()))
        windows->SetOptionWithoutEvent(MapWindowsVideoAPIEnumToOption(Settings->WindowsVideoAPI()));
    fillResolutions();

    if (auto* music = MusicVolumeSlider.get()) {
        // Old listeners go first, or each showing would add another. The value is then set without
        // notifying and the flag reset before subscribing, so loading does not count as a move by
        // the user.
        music->onValueChanged.clear();
        // Loaded like the others, so that a shown slider starts from the stored value.
        music->setValueWithoutNotify(Settings->backgroundVolume());
        _musicMoved = false;
        music->onValueChanged.subscribe(this, [this](float) { _musicMoved = true; });
    }
    if (auto* sfx = SFXVolumeSlider.get()) sfx->value(Settings->sfxVolume());
    if (auto* voice = VoiceVolumeSlider.get()) voice->value(Settings->voiceVolume());

    sceneObject().setActive(true);
    EventSystem::getOrCreate().keyboardNavigation(true);
}

void SettingsCanvas::ApplySettings() {
    if (!Settings || _closing) return;
    // The level is written and handed to the platform only when it differs from the stored one.
    if (auto* quality = QualityTextOption.get();
        quality && quality->CurrentOptionIndex() != Settings->QualityLevel()) {
        Settings->QualityLevel(quality->CurrentOptionIndex());
        Application::qualityLevel(quality->CurrentOptionIndex());
    }
    if (auto* mobile = MobileVideoLoadModeSelector.get())
        Settings->MobileVideoLoadMode(static_cast<MobileVideoPlaybackMode>(mobile->CurrentOptionIndex()));
    if (auto* sfx = SFXVolumeSlider.get()) Settings->sfxVolume(sfx->value());
    if (auto* music = MusicVolumeSlider.get();
        music && _musicMoved && music->sceneObject().activeInHierarchy())
        Settings->backgroundVolume(music->value());
    if (auto* voice = VoiceVolumeSlider.get()) Settings->voiceVolume(voice->value());

    // ExoPlayer is the fallback: it is stored when the selector is missing, shows another text or
    // throws while being read, so a failing selector does not stop the rest of Apply.
    AndroidVideoAPI api = AndroidVideoAPI::EXO_PLAYER;
    try {
        if (auto* android = AndroidVideoAPISelector.get();
            android && android->TextOption() == MEDIA_PLAYER_OPTION)
            api = AndroidVideoAPI::MEDIA_PLAYER;
    } catch (...) {
        api = AndroidVideoAPI::EXO_PLAYER;
    }
    Settings->AndroidVideoAPI(api);

    if (auto* windows = WindowsVideoAPISelector.get(); shown(windows) && shown(VideoOptionsHolder.get()))
        Settings->WindowsVideoAPI(MapWindowsVideoAPIOptionToEnum(windows->TextOption()));

    // Set before the event is raised, so an Apply during the request or the closing delay does
    // nothing. The next Activate clears it.
    _closing = true;
    std::string resolution;
    // The text stays empty when the selector is hidden or still shows the current size, and then
    // no change is requested.
    if (auto* selector = ResolutionSelector.get(); shown(selector))
        if (selector->TextOption() != StringUtils::resolutionToString(Settings->getActualCurrentResolution()))
            resolution = selector->TextOption();
    if (!resolution.empty()) {
        // The listener closes the screen and asks whether to keep the new resolution.
        ResolutionChangeRequested.raise(resolution);
        // A listener that has hidden the screen has finished the closing, so no timer is needed;
        // otherwise the screen closes after the delay as usual.
        if (!sceneObject().activeSelf()) return;
    }
    invoke([this] { closeMe(); }, APPLY_CLOSE_DELAY);
}

void SettingsCanvas::closeMe() {
    if (!sceneObject().activeSelf()) return;
    // Drops a close still pending from Apply when the close button is pressed within the delay; it
    // could otherwise shut a screen that has been opened again.
    cancelInvoke();
    sceneObject().setActive(false);
    dispatchClosed();
}

} // namespace KivUtils::Interface::UI
