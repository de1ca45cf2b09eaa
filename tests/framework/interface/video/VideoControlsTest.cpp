/*
 * Checks that video controls slide away after about four seconds without pointer input and return
 * when it resumes, and that the stored video interface selects a player's decoding. The controls
 * tests share a fixture in which one manager drives a UI bar and a world button. Time passes only
 * through the harness, so positions follow from simulated seconds. The decoding test takes one
 * player through a chain of settings, and its later checks rely on the state left by earlier ones.
 */
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "interface/ProductConfig.h"
#include "interface/video/VideoAPIEnforcer.h"
#include "interface/video/VideoControlsManager.h"
#include "media/VideoPlayer.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using namespace KivUtils::Interface::Video;
using KivUtils::Data::AndroidVideoAPI;
using KivUtils::Data::SettingsFactory;
using KivUtils::Data::WindowsVideoAPI;

namespace {

// A bar on a canvas that slides down 200 units and a world button that slides up 2 units.
struct ControlsFixture {
    Harness h;
    VideoControlElement* bar = nullptr;
    VideoControlElement* button = nullptr;
    RectTransform* barRect = nullptr;
    VideoControlsManager* manager = nullptr;

    ControlsFixture() {
        // The pointer is placed and a frame is run before the manager exists, so this first move
        // is not left for it to take as new input.
        h.pointerMove({640, 360});
        h.step();
        auto& canvas = ui::createCanvas("Canvas");
        barRect = &ui::createRect(canvas.sceneObject(), "Bar", {1200, 100});
        barRect->anchoredPosition({0, -300});
        bar = &barRect->sceneObject().addComponent<VideoControlElement>();
        bar->visiblePosition = {0, -300, 0};
        bar->hiddenPosition = {0, -500, 0};
        auto& world = SceneObject::create("Back");
        world.transform().position({-7, 4, 0});
        button = &world.addComponent<VideoControlElement>();
        button->visiblePosition = {-7, 4, 0};
        button->hiddenPosition = {-7, 6, 0};
        manager = &SceneObject::create("Controls").addComponent<VideoControlsManager>();
        // Both elements are assigned before the manager's first frame.
        manager->elements = {Ref<VideoControlElement>(bar), Ref<VideoControlElement>(button)};
        h.step();
    }
    // The flag tells where an element is heading, not where it is: it changes while the move is
    // still under way. A pair that disagrees is neither shown nor hidden, so either check catches
    // it.
    bool shown() const { return bar->showing && button->showing; }
    bool hidden() const { return !bar->showing && !button->showing; }
};

} // namespace

TEST(VideoControls, HideFourSecondsAfterThePointerRestsAndComeBackWhenItMoves) {
    ControlsFixture f;
    f.h.advanceSeconds(3.9);
    EXPECT_TRUE(f.shown());
    for (int i = 0; i < 12 && f.shown(); ++i) f.h.step(); // within 0.2 s after the 4 s
    EXPECT_TRUE(f.hidden());
    // The whole way takes moveSpeed (0.5 s): half way after a quarter second.
    f.h.advanceSeconds(0.25);
    // Half of the way from -300 to -500 is -400. At 400 units a second, the tolerance of 8 allows
    // for 0.02 s of uncertainty about when the hiding began.
    EXPECT_NEAR(f.barRect->anchoredPosition().y, -400, 8);
    f.h.advanceSeconds(0.3);
    EXPECT_FLOAT_EQ(f.barRect->anchoredPosition().y, -500);
    EXPECT_FLOAT_EQ(f.button->transform().position().y, 6);

    f.h.pointerMove({700, 300});
    f.h.step();
    EXPECT_TRUE(f.shown());
    f.h.advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(f.barRect->anchoredPosition().y, -300);
    EXPECT_FLOAT_EQ(f.button->transform().position().y, 4);

    // A held button counts as input too, however long the pointer stays still.
    f.h.pointerDown({700, 300});
    // Six seconds would be more than enough to hide the controls if the held button did not count.
    f.h.advanceSeconds(6);
    EXPECT_TRUE(f.shown());
    f.h.pointerUp({700, 300});
    // The wait starts again at the release, so a little over four seconds is needed.
    f.h.advanceSeconds(4.2);
    EXPECT_TRUE(f.hidden());
}

TEST(VideoControls, AMoveCutShortComesBackInTheTimeItsShortWayTakes) {
    ControlsFixture f;
    f.h.advanceSeconds(4.1 + 0.25); // hiding, half way
    const float y = f.barRect->anchoredPosition().y;
    EXPECT_LT(y, -300);
    EXPECT_GT(y, -500);
    // Called on the element directly, without the manager, to turn the move round half way.
    f.bar->Show(0.5f);
    // The same speed: the shorter way back takes less than the whole 0.5 s.
    const double expected = 0.5 * (y - -300) / (-500 - -300);
    EXPECT_NEAR(f.bar->moveTween.duration(), expected, 1e-3);
    // Nowhere to travel (both positions the same): the element is simply placed.
    f.bar->hiddenPosition = f.bar->visiblePosition;
    // With no distance the ratio above would be zero divided by zero, so no tween may be started.
    f.bar->Hide(0.5f);
    EXPECT_FALSE(f.bar->moveTween.isActive());
    EXPECT_FLOAT_EQ(f.barRect->anchoredPosition().y, -300);
}

TEST(VideoAPIEnforcer, TheAndroidChoiceSelectsThePlatformsDecoding) {
    Harness h;
    auto& config = SceneObject::create("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>();
    config.SAVEFILE_FOLDER_NAME = "KivWorkbook";
    config.SETTINGS_FILE_NAME = "settings";
    auto& video = SceneObject::create("Player").addComponent<VideoPlayer>();
    // Without settings the component keeps its back end.
    VideoAPIEnforcer::EnforceAPI(&video);
    EXPECT_EQ(video.decoding(), VideoDecoding::HardwareAllowed);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "No settings are set"));
    // A null player is accepted and changes nothing.
    VideoAPIEnforcer::EnforceAPI(nullptr);

    auto& settings = KivUtils::Interface::Data::SaveDataManager::getInstance();
    SettingsFactory::SetSettingsReference(&settings);
    EXPECT_EQ(settings.AndroidVideoAPI(), AndroidVideoAPI::EXO_PLAYER);
    settings.AndroidVideoAPI(AndroidVideoAPI::MEDIA_PLAYER);
    VideoAPIEnforcer::EnforceAPI(&video);
    EXPECT_EQ(video.decoding(), VideoDecoding::SoftwareOnly);
    settings.AndroidVideoAPI(AndroidVideoAPI::EXO_PLAYER);
    VideoAPIEnforcer::EnforceAPI(&video);
    EXPECT_EQ(video.decoding(), VideoDecoding::HardwareAllowed);

    settings.AndroidVideoAPI(static_cast<AndroidVideoAPI>(7));
    try {
        VideoAPIEnforcer::EnforceAPI(&video);
        // Reached only if the unknown value is accepted without an exception.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid AndroidVideoAPI");
    }
    // The Windows choices have no decoders on this platform.
    WindowsVideoAPI api = WindowsVideoAPI::FORCE_MF_HW;
    EXPECT_FALSE(VideoAPIEnforcer::TryGetCommandLineWindowsVideoAPI(api));
    EXPECT_EQ(api, WindowsVideoAPI::FORCE_DIRECTSHOW_NO_HW);
    EXPECT_EQ(VideoAPIEnforcer::DEFAULT_WINDOWS_VIDEO_API, WindowsVideoAPI::FORCE_MF_HW);
    // The invalid Android value is still stored here, and this call neither reads it as an error
    // nor touches the decoding.
    VideoAPIEnforcer::EnforceWindowsAPI(&video);
    EXPECT_EQ(video.decoding(), VideoDecoding::HardwareAllowed); // unchanged since the last valid choice
}
