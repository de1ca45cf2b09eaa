// The option selector and the settings screen: stepping and its limits, the misuse errors,
// what Activate loads, what Apply stores (and what it leaves alone), Close, and the mapping
// of the video interfaces' texts.

#include "../HomeFixture.h"
#include "interface/language/LanguageProvider.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "system/Application.h"
#include "ui/EventSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace home_test;
using KivUtils::Data::AndroidVideoAPI;
using KivUtils::Data::MobileVideoPlaybackMode;
using KivUtils::Data::SettingsType;
using KivUtils::Data::WindowsVideoAPI;
using ::testing::ElementsAre;

namespace {

// Keeps each change event as an index and text pair, in order. An empty list after a call means
// that the selector changed silently or not at all. The object must outlive the events of the
// selector it listens to.
struct Changes {
    std::vector<std::pair<int, std::string>> seen;
    void listen(TextOptionsUI& s) {
        s.OnOptionChanged.subscribe([this](int i, const std::string& t) { seen.emplace_back(i, t); });
    }
};

// Turns a thrown error into text so that a test can compare it in one line. The prefix tells
// out_of_range from invalid_argument, "no error" means that the call returned normally, and other
// exception types pass through and fail the test.
std::string errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    } catch (const std::out_of_range& e) {
        return std::string("out of range: ") + e.what();
    }
    return "no error";
}

} // namespace

TEST(TextOptionsUI, StepsRightToTheEndAndTheArrowsFollowTheLimits) {
    HomeFixture f;
    f.open();
    auto& canvas = ui::createCanvas("C");
    auto& selector = makeSelector(canvas.sceneObject(), "S", {0, 0}, {"unu", "doi", "trei"});
    Changes changes;
    changes.listen(selector);
    // A frame runs before the arrows are checked. At index 0 only the right one may be usable.
    f.h.step();
    EXPECT_FALSE(selector.LeftButton->interactable());
    EXPECT_TRUE(selector.RightButton->interactable());

    // Two clicks go from 0 to 1 to 2, the last index of three options, and each raises its own
    // event.
    f.click(*selector.RightButton);
    f.click(*selector.RightButton);
    EXPECT_EQ(selector.CurrentOptionIndex(), 2);
    EXPECT_EQ(selector.TextElement->text(), "trei");
    EXPECT_THAT(changes.seen,
                ElementsAre(std::pair{1, std::string("doi")}, std::pair{2, std::string("trei")}));
    EXPECT_FALSE(selector.RightButton->interactable());
    EXPECT_TRUE(selector.LeftButton->interactable());

    // A click on the disabled arrow changes nothing; the left one steps back.
    f.click(*selector.RightButton);
    EXPECT_EQ(changes.seen.size(), 2u);
    f.click(*selector.LeftButton);
    EXPECT_EQ(selector.TextOption(), "doi");
}

TEST(TextOptionsUI, KeysThatReachTheEndKeepTheFocusOnTheSelector) {
    HomeFixture f;
    f.open();
    auto& canvas = ui::createCanvas("C");
    auto& selector = makeSelector(canvas.sceneObject(), "S", {0, 0}, {"unu", "doi"});
    auto& events = EventSystem::getOrCreate();
    // Return must act on the selected button, so keyboard navigation is switched on before any key
    // is sent.
    events.keyboardNavigation(true);
    f.h.step();
    events.setSelectedGameObject(&selector.RightButton->sceneObject());
    f.h.pressKey(KeyCode::Return);
    EXPECT_EQ(selector.TextOption(), "doi");
    // With two options one step reaches the end and disables the right arrow. The focus moves to
    // the left arrow; left on a disabled button, the next Return would have nothing to press.
    EXPECT_EQ(events.currentSelectedGameObject(), &selector.LeftButton->sceneObject());
    f.h.pressKey(KeyCode::Return);
    EXPECT_EQ(selector.TextOption(), "unu");
    EXPECT_EQ(events.currentSelectedGameObject(), &selector.RightButton->sceneObject());
}

TEST(TextOptionsUI, MisuseFailsWithItsTextAndChangesNothing) {
    HomeFixture f;
    f.open();
    auto& canvas = ui::createCanvas("C");
    auto& selector = makeSelector(canvas.sceneObject(), "S", {0, 0}, {"unu", "doi", "trei"});
    Changes changes;
    changes.listen(selector);
    // Starts from the middle, so that a failing call which reset the index to 0 or moved it to the
    // end would be noticed.
    selector.SetOptionWithoutEvent(1);
    // The upper bound in the text is the number of options and is itself invalid: with three
    // options, 2 is the highest index accepted.
    EXPECT_EQ(errorOf([&] { selector.CurrentOptionIndex(3); }),
              "Invalid option index, must be between 0 and 3");
    EXPECT_EQ(errorOf([&] { selector.CurrentOptionIndex(-1); }),
              "Invalid option index, must be between 0 and 3");
    EXPECT_EQ(errorOf([&] { selector.SetOptionWithoutEvent(7); }),
              "Invalid option index, must be between 0 and 3");
    EXPECT_EQ(errorOf([&] { selector.SetOptionWithoutEvent(std::string("patru")); }),
              "Option not found in options list: patru");
    EXPECT_EQ(selector.CurrentOptionIndex(), 1);
    EXPECT_TRUE(changes.seen.empty());

    // Lookup by text finds index 2 and, like the lookup by index, raises no event.
    selector.SetOptionWithoutEvent(std::string("trei"));
    EXPECT_EQ(selector.CurrentOptionIndex(), 2);
    EXPECT_TRUE(changes.seen.empty());
    // A shorter list keeps the index inside it.
    selector.SetOptions({"a", "b"});
    // Index 2 does not exist in a list of two, so it is pulled back to 1, and the label and the
    // arrows follow.
    EXPECT_EQ(selector.CurrentOptionIndex(), 1);
    EXPECT_EQ(selector.TextElement->text(), "b");
    EXPECT_FALSE(selector.RightButton->interactable());
}

TEST(SettingsCanvas, FirstActivateFillsTheSelectorsFromTheSettingsAndHidesWhatThisBuildDoesNotShow) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    // Stored before Activate, because that is when the selectors and sliders read the settings.
    // Both choices belong to the second option of their lists, so a selector simply left at its
    // first entry would fail.
    f.settings->AndroidVideoAPI(AndroidVideoAPI::MEDIA_PLAYER);
    f.settings->MobileVideoLoadMode(MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    f.settings->sfxVolume(0.3f);
    f.settings->voiceVolume(0.6f);
    screen.Activate();
    f.h.step();

    EXPECT_TRUE(f.shown(screen));
    EXPECT_FALSE(capturing());
    EXPECT_EQ(screen.QualityTextOption->Options, Application::qualityNames());
    // The quality selector is compared with the platform's current level, not with a stored
    // setting.
    EXPECT_EQ(screen.QualityTextOption->CurrentOptionIndex(), Application::qualityLevel());
    EXPECT_THAT(screen.MobileVideoLoadModeSelector->Options, ElementsAre("din memorie", "din fișier"));
    EXPECT_EQ(screen.MobileVideoLoadModeSelector->TextOption(), "din fișier");
    EXPECT_THAT(screen.AndroidVideoAPISelector->Options, ElementsAre("ExoPlayer", "MediaPlayer"));
    EXPECT_EQ(screen.AndroidVideoAPISelector->TextOption(), "MediaPlayer");
    EXPECT_FLOAT_EQ(screen.SFXVolumeSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(screen.VoiceVolumeSlider->value(), 0.6f);
    EXPECT_EQ(screen.ResolutionSelector->TextOption(), "1280x720");
    EXPECT_FALSE(f.shown(*screen.WindowsVideoAPISelector));
    EXPECT_FALSE(f.shown(*screen.ResetProgressButton));
    EXPECT_FALSE(f.shown(*screen.MusicVolumeSlider));
    EXPECT_TRUE(EventSystem::current()->keyboardNavigation());
}

TEST(SettingsCanvas, ApplyStoresTheAndroidInterfaceShownByTheSelector) {
    // Each choice runs with a fixture and a screen of its own, so the second pass does not start
    // from a screen that is already closing.
    for (auto [option, expected] : {std::pair{"ExoPlayer", AndroidVideoAPI::EXO_PLAYER},
                                    std::pair{"MediaPlayer", AndroidVideoAPI::MEDIA_PLAYER}}) {
        HomeFixture f;
        f.open();
        auto& screen = makeSettings();
        // The opposite choice is stored first, so the check passes only if Apply really writes.
        // For "ExoPlayer" the setting starts as MEDIA_PLAYER, index 0 is selected, and EXO_PLAYER
        // must be stored.
        f.settings->AndroidVideoAPI(expected == AndroidVideoAPI::EXO_PLAYER ? AndroidVideoAPI::MEDIA_PLAYER
                                                                            : AndroidVideoAPI::EXO_PLAYER);
        screen.Activate();
        // The option is a plain character pointer; building a std::string makes this compare the
        // characters and not the addresses.
        screen.AndroidVideoAPISelector->CurrentOptionIndex(option == std::string("ExoPlayer") ? 0 : 1);
        f.click(*screen.ApplyButton);
        EXPECT_EQ(f.settings->AndroidVideoAPI(), expected) << option;
        // The screen closes a tenth of a second after Apply.
        EXPECT_TRUE(f.shown(screen));
        f.h.advanceSeconds(0.1);
        EXPECT_FALSE(f.shown(screen));
    }
}

TEST(SettingsCanvas, ApplyStoresTheVolumesAndTheLoadModeAndSetsTheLayers) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    std::vector<SettingsType> changes;
    // Subscribed before the screen is used, so the list holds every change that Apply causes.
    f.settings->SettingsChanged().subscribe([&](SettingsType t) { changes.push_back(t); });
    screen.Activate();
    screen.SFXVolumeSlider->value(0.25f);
    screen.VoiceVolumeSlider->value(0.5f);
    // Index 1 is "din fișier", which stands for FROM_FILE_SYSTEM.
    screen.MobileVideoLoadModeSelector->CurrentOptionIndex(1);
    screen.ApplySettings();
    EXPECT_FLOAT_EQ(f.settings->sfxVolume(), 0.25f);
    EXPECT_FLOAT_EQ(f.settings->voiceVolume(), 0.5f);
    EXPECT_EQ(f.settings->MobileVideoLoadMode(), MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    auto& sound = KivUtils::Sound::SoundManager::getInstance();
    // The sound layers take the new volumes during ApplySettings itself, without waiting for the
    // screen to close.
    EXPECT_FLOAT_EQ(sound.getLayerByName("SFX")->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound.getLayerByName("VOICE")->Volume(), 0.5f);
    // The music slider is hidden, so its setting must not even be announced as changed.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), SettingsType::BACKGROUND_VOLUME), 0);
}

TEST(SettingsCanvas, TheHiddenMusicSliderNeverOverwritesTheStoredBackgroundVolume) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    f.settings->backgroundVolume(0.4f);
    screen.Activate();
    // Hidden, it is loaded with the stored value and its value is not stored back...
    EXPECT_FLOAT_EQ(screen.MusicVolumeSlider->value(), 0.4f);
    screen.ApplySettings();
    EXPECT_FLOAT_EQ(f.settings->backgroundVolume(), 0.4f);
    // Longer than the tenth of a second that closing takes, so the pending close is over before
    // the screen is activated again.
    f.h.advanceSeconds(0.2);

    // ...even when code moves it while it is hidden.
    screen.Activate();
    screen.MusicVolumeSlider->value(0.9f);
    screen.ApplySettings();
    EXPECT_FLOAT_EQ(f.settings->backgroundVolume(), 0.4f);
    f.h.advanceSeconds(0.2);

    // Shown and moved, it is stored; shown and left alone, the stored value stays.
    screen.Activate();
    // It is the slider's parent that is switched on, and this happens after Activate, which is why
    // it is repeated for the next opening.
    screen.MusicVolumeSlider->sceneObject().parent()->setActive(true);
    screen.ApplySettings();
    // The 0.9 from the previous opening is gone: Activate loaded 0.4 into the slider again, so
    // applying it changes nothing.
    EXPECT_FLOAT_EQ(f.settings->backgroundVolume(), 0.4f);
    f.h.advanceSeconds(0.2);
    screen.Activate();
    screen.MusicVolumeSlider->sceneObject().parent()->setActive(true);
    screen.MusicVolumeSlider->value(0.8f);
    screen.ApplySettings();
    EXPECT_FLOAT_EQ(f.settings->backgroundVolume(), 0.8f);
}

TEST(SettingsCanvas, ApplyWithoutMovingTheQualityLeavesThePlatformsLevelAlone) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    int switches = 0;
    // Counts switches of the platform's level, which would reveal an Apply that sets the same
    // level once more.
    Application::qualityChanged().subscribe([&](int) { ++switches; });
    screen.Activate();
    screen.ApplySettings();
    EXPECT_EQ(switches, 0);
    f.h.advanceSeconds(0.2);

    screen.Activate();
    // Picks a level that differs from the current one, 1 when it is 0 and otherwise 0. This needs
    // at least two quality levels.
    const int other = Application::qualityLevel() == 0 ? 1 : 0;
    screen.QualityTextOption->CurrentOptionIndex(other);
    screen.ApplySettings();
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(Application::qualityLevel(), other);
    // A moved selector changes both sides: the running platform and the stored setting must agree.
    EXPECT_EQ(f.settings->QualityLevel(), other);
}

TEST(SettingsCanvas, CloseAfterMovingASliderStoresNothingAndTheNextActivateLoadsAgain) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    int closed = 0;
    screen.ElementClosed.subscribe([&](auto&) { ++closed; });
    // Read before the slider moves, to have a value to compare with after closing.
    const float stored = f.settings->sfxVolume();
    screen.Activate();
    f.h.step();
    screen.SFXVolumeSlider->value(0.05f);
    f.click(*screen.CloseButton);
    EXPECT_FALSE(f.shown(screen));
    // Close hides the screen and reports it by the time the click returns, whereas Apply leaves
    // the screen visible for a moment.
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(f.settings->sfxVolume(), stored);
    screen.Activate();
    // The abandoned 0.05 does not survive in the slider, because each Activate reads the settings
    // afresh.
    EXPECT_FLOAT_EQ(screen.SFXVolumeSlider->value(), stored);
}

TEST(SettingsCanvas, AStoredValueWithoutAnOptionShowsTheFirstOne) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    // The cast makes a value that matches no option, as a damaged or foreign settings file might.
    // The screen must still open, fall back to index 0 and leave a warning.
    f.settings->MobileVideoLoadMode(static_cast<MobileVideoPlaybackMode>(7));
    screen.Activate();
    EXPECT_TRUE(f.shown(screen));
    EXPECT_EQ(screen.MobileVideoLoadModeSelector->CurrentOptionIndex(), 0);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "has no option on the settings screen"));
}

TEST(SettingsCanvas, ANewResolutionIsAskedForAndTheOthersAreStoredFirst) {
    HomeFixture f;
    f.open();
    auto& screen = makeSettings();
    std::vector<std::string> asked;
    screen.ResolutionChangeRequested.subscribe([&](const std::string& r) { asked.push_back(r); });
    screen.Activate();
    // The list is replaced after Activate, which has filled the selector with the current
    // 1280x720. Choosing index 0 then gives a resolution different from the current one.
    screen.ResolutionSelector->SetOptions({"1024x576", "1280x720"});
    screen.ResolutionSelector->CurrentOptionIndex(0);
    screen.SFXVolumeSlider->value(0.2f);
    screen.ApplySettings();
    // The screen hands the chosen text to its subscribers exactly once. The volume changed in the
    // same Apply has to be stored as well.
    EXPECT_THAT(asked, ElementsAre("1024x576"));
    EXPECT_FLOAT_EQ(f.settings->sfxVolume(), 0.2f);
}

TEST(SettingsCanvas, MapsTheVideoInterfacesBothWaysAndRefusesTheUnknown) {
    HomeFixture f;
    const std::vector<std::pair<std::string, WindowsVideoAPI>> table{
        {"DirectShow (fără accelerare)", WindowsVideoAPI::FORCE_DIRECTSHOW_NO_HW},
        {"DirectShow (cu accelerare)", WindowsVideoAPI::FORCE_DIRECTSHOW_HW},
        {"Media Foundation (fără accelerare)", WindowsVideoAPI::FORCE_MF_NO_HW},
        {"Media Foundation (cu accelerare)", WindowsVideoAPI::FORCE_MF_HW}};
    // Every row is mapped in both directions, so the two functions are checked to be inverses of
    // each other. A text changed in only one of them fails here.
    for (const auto& [text, api] : table) {
        EXPECT_EQ(SettingsCanvas::MapWindowsVideoAPIOptionToEnum(text), api);
        EXPECT_EQ(SettingsCanvas::MapWindowsVideoAPIEnumToOption(api), text);
    }
    // Unlike a stored value without an option, an unknown text or number given to these functions
    // throws.
    EXPECT_EQ(errorOf([] { SettingsCanvas::MapWindowsVideoAPIOptionToEnum("DirectX"); }),
              "out of range: Unknown Windows video API option. (Parameter 'option')");
    EXPECT_EQ(
        errorOf([] { SettingsCanvas::MapWindowsVideoAPIEnumToOption(static_cast<WindowsVideoAPI>(9)); }),
        "out of range: Unknown Windows video API. (Parameter 'api')");
    EXPECT_EQ(SettingsCanvas::MapPlayBackModeToString(MobileVideoPlaybackMode::FROM_FILE_SYSTEM),
              "din fișier");
    EXPECT_EQ(SettingsCanvas::MapPlayBackModeToString(MobileVideoPlaybackMode::FROM_STREAMING_ASSETS),
              "din memorie");
    // Only the parameter name is compared, so the rest of the message is free to change.
    EXPECT_THAT(
        errorOf([] { SettingsCanvas::MapPlayBackModeToString(static_cast<MobileVideoPlaybackMode>(5)); }),
        ::testing::HasSubstr("(Parameter 'mode')"));
}
