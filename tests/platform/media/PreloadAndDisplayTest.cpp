// Sounds decoded by a background scene load, and the display element's picture.

#include "MediaTestSupport.h"

#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using mediatest::MediaAssets;

// Comparing shared pointers tells a served clip from a decoded one: the scene's build callback
// stores what its load returned, and a later load must return that same object. The unknown second
// sound costs a warning, yet the load still reaches isDone.
TEST(AudioPreload, DeclaredSoundsAreDecodedBeforeTheSceneAndServeItsLoads) {
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root()}};
    std::shared_ptr<AudioClip> inScene;
    h.scenes().registerScene(
        "withSounds", [&](Scene&) { inScene = AudioClip::load("Sounds/tone_2s"); },
        {{}, {"Sounds/tone_2s", "Sounds/not_there"}});
    auto load = h.scenes().loadSceneAsync("withSounds");
    ASSERT_TRUE(load);
    ASSERT_TRUE(mediatest::waitFor([&] { return load->isDone(); }, [&] { h.step(); }));
    ASSERT_TRUE(inScene);
    EXPECT_EQ(inScene->name(), "tone_2s");
    EXPECT_EQ(AudioClip::load("Sounds/tone_2s"), inScene); // the preloaded clip, not a new decode
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "'Sounds/not_there'"));

    h.scenes().registerScene("plain", [](Scene&) {});
    h.loadScene("plain"); // the next scene's set replaces this one's
    // inScene still owns the first clip here, so its address can't be reused and the inequality
    // proves that a different object was returned.
    EXPECT_NE(AudioClip::load("Sounds/tone_2s"), inScene);
}

TEST(VideoDisplay, ShowsThePlayersPictureAndNothingWithoutOne) {
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root()}};
    auto& player = SceneObject::create("Player").addComponent<VideoPlayer>();
    auto& display = SceneObject::create("Display").addComponent<VideoDisplay>();
    EXPECT_EQ(display.texture(), nullptr);
    display.player(&player);
    EXPECT_EQ(display.texture(), nullptr); // nothing open: black
    player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true);
    // The simulated player needs one step to become ready and a second to show its first picture.
    h.step(2);
    auto tex = display.texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 320);
    EXPECT_EQ(tex->height(), 180);
    const auto& img = tex->image();
    std::uint8_t r = 0, g = 0, b = 0;
    // The centre pixel is read from the player's frame and from the texture's image, each through
    // its own addressing, so a mix-up of rows or channels between them would show. Alpha is
    // checked by itself, because pixel() yields just three channels.
    player.frame().pixel(160, 90, r, g, b);
    const std::size_t at = img.offset(160, 90);
    EXPECT_EQ(img.rgba[at], r);
    EXPECT_EQ(img.rgba[at + 1], g);
    EXPECT_EQ(img.rgba[at + 2], b);
    EXPECT_EQ(img.rgba[at + 3], 255);
    player.close();
    EXPECT_EQ(display.texture(), nullptr);
}

} // namespace
