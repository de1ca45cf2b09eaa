// The main interface's controller on a home scene built in code: the intro on the first
// visit, the video-failure message and its silencing, the back-end change that retries the
// logo, the sound layers, the long press that clears the failure state, the panels one at a
// time with the pointer given back two frames after they close, the resolution question,
// Escape, and who is playing.

#include "interface/MainInterface.h"
#include "HomeFixture.h"
#include "TestLoadingScreen.h"
#include "common/KIVCam.h"
#include "core/Input.h"
#include "interface/ActionList.h"
#include "interface/buttons/InterfaceCloseButton.h"
#include "interface/navigation/Navigator.h"
#include "interface/profiles/Profiles.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "interface/video/VideoDownloader.h"
#include "io/Preferences.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "system/Application.h"
#include "ui/EventSystem.h"
#include "ui/Toggle.h"
#include "visual/ui/FallbackMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace home_test;
using KivUtils::Data::AndroidVideoAPI;
using KivUtils::Data::SettingsType;
using KivUtils::Interface::MainInterface;
using KivUtils::Interface::Profiles;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::FullscreenPlayer;
using KivUtils::Interface::Video::MovieConfig;
using KivUtils::Interface::Video::VideoDownloader;
using KivUtils::Visual::UI::FallbackMessageBox;

namespace {

// In seconds, the unit now() returns, so a multiple of it can be subtracted from now() directly: 2
// * DAY is 172800.
constexpr std::int64_t DAY = 24 * 3600;

// Wall-clock time since the epoch, cut to whole seconds. Two calls within one second return the
// same number, so comparisons against a stored time have to allow equality.
std::int64_t now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The home scene: the buttons of the layout and the panels, as the product's scene wires them.
struct Home : HomeFixture {
    // These pointers are filled when the scene is built. They are null before open(), and opening
    // again points them at the newly built objects.
    MainInterface* main = nullptr;
    Button* contents = nullptr;
    Button* settingsButton = nullptr;
    Button* profile = nullptr;
    Button* close = nullptr;
    Label* profileName = nullptr;
    // Optional last word on the controller's references. It has to be set before open(), because
    // the build function reads it.
    std::function<void(MainInterface&)> configure;

    // The intro counts as played by default, so the other tests stay on the home scene instead of
    // being sent to the player. The flag goes into the settings before the scene is built, because
    // the controller decides on it as the scene opens.
    explicit Home(bool playedIntro = true) {
        settings->playedIntro(playedIntro);
        // The lambda holds this, so the fixture has to stay where it was constructed for as long
        // as the scene can be built.
        build = [this](Scene& s) {
            auto& canvas = ui::createCanvas("Canvas");
            auto& c = canvas.sceneObject();
            contents = &makeButton(c, "Contents", {300, 300}, {88, 88});
            settingsButton = &makeButton(c, "Settings", {400, 300}, {88, 88});
            close = &makeButton(c, "Close", {500, 300}, {88, 88});
            // This button gets its behaviour from its own component. The controller is given no
            // reference to it, unlike the other three.
            close->sceneObject().addComponent<KivUtils::Interface::InterfaceCloseButton>();
            profile = &makeButton(c, "Profile", {-500, 300}, {240, 128});
            profileName = &ui::createLabel(c, "", nullptr, 28);
            auto& object = s.createObject("MainInterface");
            main = &object.addComponent<MainInterface>();
            main->cuprinsButton = &contents->sceneObject();
            main->settingsButton = &settingsButton->sceneObject();
            main->profileButton = &profile->sceneObject();
            main->profileLabel = profileName;
            main->cuprinsCanvas = &makeCuprins();
            main->settingsCanvas = &makeSettings();
            main->profilesCanvas = &makeProfiles();
            main->messageBox = &makeMessageBox();
            // Runs after the references above are assigned, so a test can replace or add to them.
            if (configure) configure(*main);
        };
    }
    // Moves first and gives that a frame, so the pointer is already over the element when the
    // press arrives. The button stays down: the caller has to release it, and a frame of holding
    // has already passed on return.
    void holdPointerOn(const Component& c) {
        h.pointerMove(centreOf(c));
        h.step();
        h.pointerDown(centreOf(c));
        h.step();
    }
    // Finds the video-failure box by object name on each call. The controller brings it up at run
    // time, so it is not among the fixture's pointers, and null means that no such box is found.
    // It is separate from main->messageBox, which the scene supplies.
    FallbackMessageBox* errorBox() {
        auto* o = SceneObject::find("FallbackMessageBox");
        return o ? o->getComponent<FallbackMessageBox>() : nullptr;
    }
};

} // namespace

TEST(MainInterface, TheFirstVisitPlaysTheIntroAtOnceAndRemembersIt) {
    Home f(false);
    f.open();
    // The request is checked before any further frame, while it still waits to be picked up for
    // the scene change.
    ASSERT_TRUE(MovieConfig::Exists());
    auto config = MovieConfig::lastInstance();
    EXPECT_EQ(config->targetMovie, "intro.mp4");
    EXPECT_EQ(config->targetScene, "Interface");
    EXPECT_EQ(config->prevScene, "Interface");
    EXPECT_TRUE(config->skipable);
    EXPECT_TRUE(config->useLoadingScreen);
    EXPECT_FALSE(config->showControlUI);
    EXPECT_FALSE(config->useActionListForNavigation);
    EXPECT_EQ(config->type, MovieConfig::MovieType::NORMAL);
    EXPECT_FALSE(config->hideBackButton);
    // The flag is already set when the movie is requested, not when it ends, so an intro that is
    // broken off does not come back on the next visit.
    EXPECT_TRUE(f.settings->playedIntro());
    f.h.step(2);
    EXPECT_EQ(f.active(), "VideoPlayer");
    // The navigation target is the movie's name without its extension: "intro" for "intro.mp4".
    EXPECT_EQ(Navigator::getInstance().currentNavParam->navigationTarget, "intro");
}

TEST(MainInterface, TheIntroWaitsUntilTheNavigatorHasFinishedBringingTheSceneIn) {
    Home f(false);
    f.h.scenes().registerScene("Start",
                               [](Scene& s) { s.createObject("Main Camera").addComponent<Camera>(); });
    f.h.loadScene("Start");
    auto& nav = Navigator::getInstance();
    // With a loading screen the navigation outlasts the moment the new scene becomes active. That
    // gap is what this test needs.
    nav.setLoadingScreenTemplate<interfacetest::TestLoadingScreen>(Template(
        "LoadingScreen", [](SceneObject& o) { o.addComponent<interfacetest::TestLoadingScreen>(); }));
    ASSERT_TRUE(nav.LoadLevel("Home"));
    // Stops at the first frame in which Home is active. The limit of 60 frames turns a navigation
    // that hangs into a failed assertion instead of an endless loop.
    for (int i = 0; i < 60 && f.active() != "Home"; ++i)
        f.h.step();
    ASSERT_EQ(f.active(), "Home");
    // The scene is active but the navigation is still running, so a movie requested now would
    // start a second load during the first. The request has to wait until loading ends.
    EXPECT_TRUE(nav.isLoading());
    EXPECT_FALSE(MovieConfig::Exists());
    for (int i = 0; i < 60 && !MovieConfig::Exists(); ++i)
        f.h.step();
    ASSERT_TRUE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::lastInstance()->targetMovie, "intro.mp4");
    EXPECT_TRUE(f.settings->playedIntro());
}

TEST(MainInterface, WithoutTheFailureFlagTheLogoCountStartsAgainAndNoMessageShows) {
    Home f;
    Preferences::instance().setInt(MainInterface::LOGO_RETRY_COUNT_KEY, 2);
    f.open();
    // The default of -5 tells a stored 0 from a missing key: had the key been removed, this would
    // read -5.
    EXPECT_EQ(Preferences::instance().getInt(MainInterface::LOGO_RETRY_COUNT_KEY, -5), 0);
    EXPECT_EQ(f.errorBox(), nullptr);
    EXPECT_TRUE(capturing());
    EXPECT_TRUE(EventSystem::current()->keyboardNavigation());
}

TEST(MainInterface, TheVideoFailureMessageShowsWhenNotSilencedInTheLastThreeDaysAndOncePerRun) {
    struct Case {
        const char* stored;
        bool shows;
    };
    // The silence lasts three days, or 259200 seconds. Two days (172800) lie inside it and four
    // days (345600) outside. The strings are named because Case keeps bare pointers into them,
    // which have to stay valid for the whole loop.
    const auto twoDaysAgo = std::to_string(now() - 2 * DAY), fourDaysAgo = std::to_string(now() - 4 * DAY);
    // A null means that nothing was ever stored. "-1" and the unreadable "yesterday" both count as
    // not silenced, so a damaged value shows the message rather than hiding it or failing.
    for (const Case& c : {Case{nullptr, true}, Case{"-1", true}, Case{twoDaysAgo.c_str(), false},
                          Case{fourDaysAgo.c_str(), true}, Case{"yesterday", true}}) {
        Home f;
        // Set before open(), since the controller looks at the flag while the scene starts.
        FullscreenPlayer::VideoPlayerRepeatedFail(true);
        if (c.stored) Preferences::instance().setString(MainInterface::BLOCK_VIDEO_ERROR_KEY, c.stored);
        Preferences::instance().setInt(MainInterface::LOGO_RETRY_COUNT_KEY, 3);
        f.open();
        const std::string label = c.stored ? c.stored : "(none)";
        ASSERT_EQ(f.errorBox() != nullptr, c.shows) << label;
        // The count is left for the player while movies are off.
        EXPECT_EQ(Preferences::instance().getInt(MainInterface::LOGO_RETRY_COUNT_KEY), 3) << label;
        // Nothing more to check for a silenced message: there is no box to close.
        if (!c.shows) continue;
        // While the box is up, the main interface does not have the pointer.
        EXPECT_FALSE(capturing()) << label;
        auto* toggle = f.errorBox()->toggle();
        ASSERT_NE(toggle, nullptr);
        // Back on the main interface in the same run: not again.
        f.errorBox()->Close();
        f.open();
        EXPECT_EQ(f.errorBox(), nullptr) << label;
    }
}

TEST(MainInterface, TickingTheToggleSilencesTheMessageAndThePointerComesBackTwoFramesLater) {
    for (bool tick : {true, false}) {
        Home f;
        FullscreenPlayer::VideoPlayerRepeatedFail(true);
        f.open();
        auto* box = f.errorBox();
        ASSERT_NE(box, nullptr);
        // Ticking by itself is not checked for an effect; the preference is read after the button
        // press below.
        if (tick) box->toggle()->isOn(true);
        auto buttons = box->sceneObject().getComponentsInChildren<Button>();
        // The box has a single button, so the first one found is the one that closes it.
        ASSERT_EQ(buttons.size(), 1u);
        // Taken before the press, so the stored time can be fenced in between this value and a
        // second reading afterwards. Both bounds include equality because the clock counts whole
        // seconds.
        const std::int64_t before = now();
        buttons[0]->press();
        const std::string stored =
            Preferences::instance().getString(MainInterface::BLOCK_VIDEO_ERROR_KEY, "none");
        if (tick) {
            const std::int64_t at = std::stoll(stored);
            EXPECT_GE(at, before);
            EXPECT_LE(at, now());
        } else {
            EXPECT_EQ(stored, "none");
        }
        // Three checks pin the delay to the frame: still off right after the press, still off
        // after one frame, on again after the second.
        EXPECT_FALSE(capturing());
        f.h.step();
        EXPECT_FALSE(capturing());
        f.h.step();
        EXPECT_TRUE(capturing());
    }
}

TEST(MainInterface, ChangingTheAndroidBackEndAfterRepeatedFailuresRetriesTheLogo) {
    Home f;
    FullscreenPlayer::VideoPlayerRepeatedFail(true);
    f.open();
    // Setting the value is enough to start the retry. The checks below run without a frame in
    // between, so the change has to reach the controller within this call.
    f.settings->AndroidVideoAPI(AndroidVideoAPI::MEDIA_PLAYER);
    // The failure flag gives way to the retry flag, so the attempt that follows can be told from a
    // first one.
    EXPECT_FALSE(FullscreenPlayer::VideoPlayerRepeatedFail());
    EXPECT_TRUE(FullscreenPlayer::IsRetryAfterRepeatedFail());
    ASSERT_TRUE(MovieConfig::Exists());
    auto config = MovieConfig::lastInstance();
    // The logo differs from the intro in its options: it cannot be skipped, hides the back button,
    // uses no loading screen and is played from a forced temporary file.
    EXPECT_EQ(config->targetMovie, "logo.mp4");
    EXPECT_EQ(config->targetScene, "Interface");
    EXPECT_FALSE(config->skipable);
    EXPECT_FALSE(config->useLoadingScreen);
    EXPECT_EQ(config->type, MovieConfig::MovieType::FORCED_TEMP_FILE);
    EXPECT_TRUE(config->hideBackButton);
    f.h.step(2);
    EXPECT_EQ(f.active(), "VideoPlayer");
}

TEST(MainInterface, ChangingTheAndroidBackEndWithoutFailuresDoesNothingHere) {
    Home f;
    f.open();
    // The same change as in the previous test, but with the failure flag unset, so no movie is
    // requested and the scene stays.
    f.settings->AndroidVideoAPI(AndroidVideoAPI::MEDIA_PLAYER);
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_FALSE(FullscreenPlayer::IsRetryAfterRepeatedFail());
    f.h.step(2);
    EXPECT_EQ(f.active(), "Home");
}

TEST(MainInterface, AVolumeChangeSetsOnlyItsOwnLayer) {
    Home f;
    f.open();
    auto& sound = KivUtils::Sound::SoundManager::getInstance();
    struct Case {
        SettingsType type;
        const char* layer;
    };
    for (auto c : {Case{SettingsType::BACKGROUND_VOLUME, "BACKGROUND"}, Case{SettingsType::SFX_VOLUME, "SFX"},
                   Case{SettingsType::VOICE_VOLUME, "VOICE"}}) {
        // All three layers start each case at 0.9, so an untouched layer is known by still reading
        // 0.9. This tells a change from none as long as the stored volumes differ from 0.9.
        for (const char* name : {"BACKGROUND", "SFX", "VOICE"})
            sound.getLayerByName(name)->Volume(0.9f);
        // Called directly, without changing a setting, so the layer has to take the volume that is
        // already stored.
        f.main->settingsChange(c.type);
        for (const char* name : {"BACKGROUND", "SFX", "VOICE"}) {
            // For SFX_VOLUME, for example, BACKGROUND and VOICE are expected to stay at 0.9 while
            // SFX takes the stored sfxVolume().
            const float expected = std::string(name) != c.layer ? 0.9f
                                   : c.type == SettingsType::BACKGROUND_VOLUME
                                       ? f.settings->backgroundVolume()
                                   : c.type == SettingsType::SFX_VOLUME ? f.settings->sfxVolume()
                                                                        : f.settings->voiceVolume();
            EXPECT_FLOAT_EQ(sound.getLayerByName(name)->Volume(), expected)
                << c.layer << " changed, " << name;
        }
    }
}

TEST(MainInterface, HoldingTheSettingsButtonFiveSecondsClearsTheFailureState) {
    Home f;
    f.open();
    auto& prefs = Preferences::instance();
    prefs.setInt(MainInterface::LOGO_RETRY_COUNT_KEY, 2);
    // The value is irrelevant here; the test asks whether the key exists.
    prefs.setString(MainInterface::BLOCK_VIDEO_ERROR_KEY, "123");

    // Released after four seconds: nothing removed, and the release is a click.
    f.holdPointerOn(*f.settingsButton);
    f.h.advanceSeconds(4);
    EXPECT_TRUE(f.main->resetting);
    f.h.pointerUp(centreOf(*f.settingsButton));
    f.h.step(2);
    EXPECT_FALSE(f.main->resetting);
    // The time has to go back to zero on release. If the four seconds were kept, the next hold
    // would reach five after one more second.
    EXPECT_FLOAT_EQ(f.main->pressingTime, 0);
    EXPECT_TRUE(prefs.hasKey(MainInterface::LOGO_RETRY_COUNT_KEY));
    EXPECT_TRUE(prefs.hasKey(MainInterface::BLOCK_VIDEO_ERROR_KEY));
    EXPECT_TRUE(f.shown(*f.main->settingsCanvas));
    // The click opened the settings panel. It is closed and given three frames to finish, so that
    // the second hold starts from the bare home scene.
    f.main->settingsCanvas->closeMe();
    f.h.step(3);

    // Held five seconds: both go.
    f.holdPointerOn(*f.settingsButton);
    // Slightly over five seconds, so the limit is passed even though time advances in whole
    // frames.
    f.h.advanceSeconds(5.05);
    // Checked with the button still down: the keys go when the time is reached, not on release.
    EXPECT_FALSE(prefs.hasKey(MainInterface::LOGO_RETRY_COUNT_KEY));
    EXPECT_FALSE(prefs.hasKey(MainInterface::BLOCK_VIDEO_ERROR_KEY));
    f.h.pointerUp(centreOf(*f.settingsButton));
    f.h.step(2);
}

TEST(MainInterface, LeavingTheSettingsButtonWhileHoldingStopsTheCount) {
    Home f;
    f.open();
    Preferences::instance().setInt(MainInterface::LOGO_RETRY_COUNT_KEY, 2);
    f.holdPointerOn(*f.settingsButton);
    f.h.advanceSeconds(3);
    // Moves off the button without releasing. Three seconds before and three after make six, so a
    // count that kept running would pass five and remove the key.
    f.h.pointerMove({10, 10});
    f.h.advanceSeconds(3);
    EXPECT_FALSE(f.main->resetting);
    EXPECT_TRUE(Preferences::instance().hasKey(MainInterface::LOGO_RETRY_COUNT_KEY));
}

TEST(MainInterface, OnePanelAtATimeAndThePointerComesBackTwoFramesAfterItCloses) {
    Home f;
    f.open();
    f.click(*f.contents);
    EXPECT_TRUE(f.shown(*f.main->cuprinsCanvas));
    EXPECT_EQ(f.main->activeCanvas.get(), f.main->cuprinsCanvas.get());
    EXPECT_FALSE(capturing());

    // Opening another panel hides the open one first.
    f.main->settingsButtonClick(nullptr, KivUtils::Events::MouseEventType::CLICK);
    EXPECT_FALSE(f.shown(*f.main->cuprinsCanvas));
    EXPECT_TRUE(f.shown(*f.main->settingsCanvas));
    EXPECT_EQ(f.main->activeCanvas.get(), f.main->settingsCanvas.get());

    // Closed in a frame: back at the end of the next one.
    f.click(*f.main->settingsCanvas->CloseButton);
    EXPECT_FALSE(f.shown(*f.main->settingsCanvas));
    EXPECT_FALSE(capturing());
    f.h.step();
    EXPECT_TRUE(capturing());
    // Once the pointer is back, no panel counts as active any more.
    EXPECT_FALSE(f.main->activeCanvas);
}

TEST(MainInterface, WithOfflineMoviesAndNoCheckRunAClosedPanelAsksForARestart) {
    // The second state is the counter-example: with the files verified, closing the same panel
    // brings up no message.
    for (auto state : {VideoDownloader::State::CEHCK_NOT_RUN, VideoDownloader::State::FILES_VERIFIED}) {
        Home f;
        f.settings->OfflineVideoStorage(true);
        // The state is set before the scene opens, so the controller finds it already in place.
        VideoDownloader::VideoState(state);
        f.open();
        f.click(*f.contents);
        f.click(*f.main->cuprinsCanvas->closeButton);
        // Long enough for the delayed end of closing, which comes some frames after the click.
        f.h.advanceSeconds(0.2);
        auto* box = f.main->messageBox.get();
        if (state != VideoDownloader::State::CEHCK_NOT_RUN) {
            EXPECT_FALSE(f.shown(*box));
            continue;
        }
        EXPECT_TRUE(f.shown(*box));
        // The message takes the place of the closed panel as the active one, so the pointer is not
        // given back underneath it.
        EXPECT_EQ(f.main->activeCanvas.get(), box);
        EXPECT_EQ(box->currentType, MessageBox::MessageBoxType::OK);
        EXPECT_EQ(box->textField->text(), "Vă rugăm să reporniți aplicația pentru a descărca animațiile.");
    }
}

TEST(MainInterface, ANewResolutionLeftUnansweredReturnsToTheOldOne) {
    Home f;
    f.open();
    const Resolution old = Application::currentResolution();
    // Opens the panel by hand. Both steps are needed: one shows it, the other records it as the
    // open panel, which the request below has to hide.
    f.main->settingsCanvas->Activate();
    f.main->activeCanvas = f.main->settingsCanvas.get();
    f.main->resolutionChangeRequested("1024x576");
    EXPECT_FALSE(f.shown(*f.main->settingsCanvas));
    // The new size is applied at once, before the question is answered, so the player can judge
    // it.
    EXPECT_EQ(Application::currentResolution().width, 1024);
    auto* box = f.main->messageBox.get();
    EXPECT_TRUE(f.shown(*box));
    EXPECT_EQ(box->textField->text(),
              "Dorești să păstrezi această rezoluție?\r\nÎn 15 secunde vei reveni la rezoluția anterioară.");
    // One second short of the fifteen that the message announces; with the next 1.1 seconds the
    // wait comes to 15.1.
    f.h.advanceSeconds(14);
    EXPECT_EQ(Application::currentResolution().width, 1024);
    // The settings panel's own close, two frames on, left the question in charge.
    EXPECT_EQ(f.main->activeCanvas.get(), box);
    EXPECT_FALSE(capturing());
    f.h.advanceSeconds(1.1);
    EXPECT_EQ(Application::currentResolution().width, old.width);
    EXPECT_EQ(Application::currentResolution().height, old.height);
    EXPECT_FALSE(f.main->activeCanvas);
    // The trial size never reached the settings: without a yes, the stored resolution is still the
    // old one.
    EXPECT_EQ(f.settings->resolution().width, old.width);
}

TEST(MainInterface, ANewResolutionConfirmedIsStored) {
    Home f;
    f.open();
    f.main->resolutionChangeRequested("1024x576");
    // Gives the question a frame to come up before its button is clicked.
    f.h.step();
    f.click(*f.main->messageBox->yesButton);
    f.h.step(2);
    EXPECT_EQ(Application::currentResolution().width, 1024);
    // Unlike the trial, a yes writes the size to the settings as well as leaving it on the screen.
    EXPECT_EQ(f.settings->resolution().width, 1024);
    EXPECT_EQ(f.settings->resolution().height, 576);
    EXPECT_TRUE(capturing());
}

TEST(MainInterface, AResolutionTextThatDoesNotParseFailsWithItsErrorAndChangesNothing) {
    Home f;
    f.open();
    const Resolution old = Application::currentResolution();
    f.main->settingsCanvas->Activate();
    // One text for each way to go wrong: a third part, the wrong separator, parts that are not
    // numbers, and nothing at all.
    for (const char* text : {"800x600x2", "800*600", "axb", ""}) {
        try {
            f.main->resolutionChangeRequested(text);
            ADD_FAILURE() << text << " was taken";
        } catch (const std::invalid_argument& e) {
            // The message is compared letter for letter, so a change of its wording has to be made
            // here too.
            EXPECT_STREQ(e.what(), "Input string was in wrong format, accaptable format is for ex. 1024x768")
                << text;
        }
        // The text is parsed before anything is touched. A failure therefore leaves the resolution
        // alone, the settings panel open and the question hidden.
        EXPECT_EQ(Application::currentResolution(), old) << text;
        EXPECT_TRUE(f.shown(*f.main->settingsCanvas)) << text;
        EXPECT_FALSE(f.shown(*f.main->messageBox)) << text;
    }
}

TEST(MainInterface, EscapeClosesAnOpenPanelAndOtherwiseQuits) {
    Home f;
    f.open();
    f.click(*f.settingsButton);
    ASSERT_TRUE(f.shown(*f.main->settingsCanvas));
    f.h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(f.shown(*f.main->settingsCanvas));
    // One key press does one thing: the Escape that closes a panel must not also quit.
    EXPECT_FALSE(Application::quitRequested());
    // Lets the closing finish, so the second Escape finds no panel open and quits.
    f.h.step(2);
    f.h.pressKey(KeyCode::Escape);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(MainInterface, TheCloseButtonQuits) {
    Home f;
    f.open();
    f.click(*f.close);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(MainInterface, ShowsWhoIsPlayingAndThePanelChangesIt) {
    Home f;
    // Chosen before the scene opens, because the label is filled as the controller starts.
    ASSERT_TRUE(Profiles::choose("Sara"));
    f.open();
    EXPECT_EQ(f.profileName->text(), "Sara");
    f.click(*f.profile);
    auto* panel = f.main->profilesCanvas.get();
    ASSERT_TRUE(f.shown(*panel));
    EXPECT_EQ(f.main->activeCanvas.get(), panel);
    // Typed without clicking into the field, so the panel has to focus its input when it opens.
    // The result is "Toma", so the new text does not end up appended to the old name.
    f.h.typeText("Toma");
    f.h.step();
    f.click(*panel->OkButton);
    EXPECT_EQ(f.profileName->text(), "Toma");
    EXPECT_FALSE(f.shown(*panel));
    f.h.step(2);
    EXPECT_TRUE(capturing());
}

TEST(MainInterface, ADeprecatedVersionIndicatorIsHiddenWithAWarning) {
    Home f;
    f.configure = [](MainInterface& main) {
        // Created while the scene is being built, so the controller finds the reference set when
        // it starts.
        main.versionIndicator = &SceneObject::create("VersionIndicator");
    };
    f.open();
    EXPECT_TRUE(
        f.h.hasLog(LogKind::Warning, "Version indicator is deprecated, please remove it from the scene."));
    EXPECT_FALSE(SceneObject::find("VersionIndicator"));
}

TEST(MainInterface, ChoosesNoChapterAndDrawsTheVersionAsConfigured) {
    for (bool show : {true, false}) {
        Home f;
        f.config->showVersionText = show;
        // A chapter left selected from earlier play. The index is static and outlives the scene,
        // so the controller has to set it back to -1 on opening.
        KivUtils::Interface::InterfacePlayList::ActionList::currentChapterIndex(2);
        f.open();
        EXPECT_EQ(KivUtils::Interface::InterfacePlayList::ActionList::currentChapterIndex(), -1);
        auto* text = SceneObject::find("VersionCanvas/VersionText");
        // With the option off, the text object is not found at all, rather than being found empty.
        ASSERT_EQ(text != nullptr, show);
        if (show) {
            EXPECT_EQ(text->getComponent<Label>()->text(), "v" + f.config->VERSION_STRING);
        }
    }
}
