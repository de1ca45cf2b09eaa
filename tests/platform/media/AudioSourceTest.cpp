// Audio logic on the simulated back-end: the play position follows the harness's clock.

#include "MediaTestSupport.h"

#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "media/AudioMixerGroup.h"
#include "media/AudioSource.h"
#include "media/MediaSystem.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace platform;
using mediatest::MediaAssets;

// Gives each test a one-second tone on a source of its own, with time moved by the harness alone.
// The members depend on their order: the assets folder must exist before the harness is pointed at
// it, and the clip and the scene object need the running harness.
class AudioSourceTest : public ::testing::Test {
protected:
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root()}};
    std::shared_ptr<AudioClip> tone = AudioClip::load("Sounds/tone_1s");
    AudioSource& source = SceneObject::create("Speaker").addComponent<AudioSource>();

    // The assertions stand here because gtest's ASSERT macros return from the function and so
    // can't be used in a constructor. Without the simulated back-end the exact positions below
    // would not hold.
    void SetUp() override {
        ASSERT_TRUE(MediaSystem::current().audioSimulated());
        ASSERT_TRUE(tone);
        source.clip(tone);
    }
};

// The name is the file's name without folder or extension, and a path works with or without the
// extension. The three files also cover WAV, Ogg and FLAC.
TEST_F(AudioSourceTest, ClipsHaveTheirFileNameAndLength) {
    struct Case {
        const char* path;
        const char* name;
        double length;
        int channels;
    } cases[] = {{"Sounds/tone_1s", "tone_1s", 1.0, 1},
                 {"Sounds/tone_2s.ogg", "tone_2s", 2.0, 2},
                 {"Sounds/tone_1_5s", "tone_1_5s", 1.5, 1}};
    for (auto& c : cases) {
        auto clip = AudioClip::load(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NEAR(clip->length(), c.length, 1e-3) << c.path;
        EXPECT_EQ(clip->channels(), c.channels) << c.path;
        EXPECT_TRUE(clip->loaded());
    }
}

TEST_F(AudioSourceTest, MissingOrUndecodableSoundsWarnByNameAndPlayNothing) {
    // Covers an absent file, two damaged ones and a path that leads out of the resources; each
    // gives null and a warning quoting the path as it was asked for.
    for (const char* path : {"Sounds/nothing_here", "Sounds/broken.wav", "Sounds/broken.ogg", "../outside"}) {
        h.clearLogs();
        EXPECT_EQ(AudioClip::load(path), nullptr) << path;
        EXPECT_TRUE(h.hasLog(LogKind::Warning, std::string("'") + path + "'")) << path;
    }
    // A source without a clip accepts play() but never starts, so callers may pass on a failed
    // load.
    source.clip(nullptr);
    source.play();
    h.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, PositionFollowsTheClockThroughPauseAndResume) {
    source.play();
    EXPECT_TRUE(source.isPlaying());
    h.advanceSeconds(0.5);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    source.pause();
    EXPECT_TRUE(source.isPaused());
    EXPECT_FALSE(source.isPlaying());
    // Two seconds is longer than the clip, so a clock still running during the pause would show as
    // an end or a moved position.
    h.advanceSeconds(2);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    source.play(); // resumes where it was paused
    h.advanceSeconds(0.25);
    EXPECT_NEAR(source.time(), 0.75, 1e-9);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, SeekingMovesThePositionWhetherPlayingOrStopped) {
    source.time(0.6); // while stopped: where the next play starts
    EXPECT_NEAR(source.time(), 0.6, 1e-9);
    source.play();
    h.advanceSeconds(0.1);
    EXPECT_NEAR(source.time(), 0.7, 1e-9);
    source.time(0.2);
    h.advanceSeconds(0.1);
    EXPECT_NEAR(source.time(), 0.3, 1e-9);
    // Below zero clamps to the start. NaN is tried as well, because it compares false with
    // everything and can slip through a clamp made of plain comparisons.
    source.time(-3);
    EXPECT_EQ(source.time(), 0.0);
    source.time(std::nan(""));
    EXPECT_EQ(source.time(), 0.0);
}

// The seek itself doesn't end playback: 5 becomes the clip's length of 1.0 and the source still
// counts as playing. The next frame finds the end, stops the source and rewinds it.
TEST_F(AudioSourceTest, ASeekPastTheEndClampsAndEndsOnTheNextFrame) {
    source.play();
    source.time(5);
    EXPECT_NEAR(source.time(), 1.0, 1e-9);
    EXPECT_TRUE(source.isPlaying());
    h.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, ANaturalEndStopsAtZeroAndALoopWrapsAround) {
    source.play();
    h.advanceSeconds(1.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);

    source.loop(true);
    source.play();
    // 2.25 s over a one-second clip is two full rounds and 0.25 s.
    h.advanceSeconds(2.25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, 1e-9);
    source.loop(false);
    // With the loop switched off midway, the current round is the last: 0.25 + 0.8 = 1.05 s passes
    // the end.
    h.advanceSeconds(0.8);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPlayingAPlayingSourceStartsOver) {
    source.play();
    h.advanceSeconds(0.5);
    // Unlike after a pause, play() on a playing source goes back to 0.
    source.play();
    EXPECT_EQ(source.time(), 0.0);
    h.advanceSeconds(0.25);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(source.time(), 0.0);
    source.pause(); // pausing a stopped source keeps it stopped
    EXPECT_FALSE(source.isPaused());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndScaledByItsMixerGroup) {
    source.volume(1.7f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.volume(-0.2f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.volume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0.0f);
    source.volume(0.8f);
    auto music = AudioMixerGroup::create("Music", 0.5f);
    source.outputAudioMixerGroup(music);
    // The source's 0.8 times the group's 0.5. Changing the group to 0.25 below gives 0.2 without
    // touching the source, so the product follows the group's present volume.
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.4f);
    music->volume(0.25f);
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 0.2f);
    music->volume(3);
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(music->name(), "Music");
}

// Unloading takes effect at once, with no frame in between. The clip still knows its length, but a
// later play() is refused with a warning that names it.
TEST_F(AudioSourceTest, AnUnloadedClipStopsItsSourcesAndPlaysNoMore) {
    source.play();
    h.advanceSeconds(0.3);
    tone->unload();
    EXPECT_FALSE(tone->loaded());
    EXPECT_NEAR(tone->length(), 1.0, 1e-3);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "'tone_1s' was unloaded"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    source.play();
    h.advanceSeconds(0.3);
    source.clip(AudioClip::load("Sounds/tone_2s"));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    // 1.5 s lies past the end of the old tone and within the new two-second one. The position also
    // shows that the new clip began at 0, not at the 0.3 reached before.
    h.advanceSeconds(1.5);
    EXPECT_TRUE(source.isPlaying()); // the longer clip is still going
    EXPECT_NEAR(source.time(), 1.5, 1e-9);
}

TEST_F(AudioSourceTest, ASourceDestroyedWithItsObjectIsForgotten) {
    auto& other = SceneObject::create("Other");
    auto& s = other.addComponent<AudioSource>();
    s.clip(tone);
    s.play();
    destroyImmediate(other);
    // Runs past the tone's one second, when the destroyed source would have reached its end.
    h.advanceSeconds(1.5); // the back-end keeps nothing of it that could fire
    EXPECT_TRUE(source.clip() == tone);
}

// Makes a second media system with a device name that can't be opened, inside the harness's own
// run. It falls back to the simulated back-end, so positions still advance with the clock.
TEST(AudioDevice, WithoutADeviceSoundGoesOnSilentlyAfterOneWarning) {
    Harness h;
    {
        MediaSettings settings;
        settings.audioDevice = "no such audio device";
        MediaSystem silent(settings);
        EXPECT_TRUE(silent.audioSimulated());
        EXPECT_EQ(h.countLogs(LogKind::Warning), 1);
        EXPECT_TRUE(h.hasLog(LogKind::Warning, "no such audio device"));
        // The movies do not look for a sound card either.
        EXPECT_EQ(silent.settings().movieAudioOutput, "null");
        // 8000 zero samples in one channel at 8000 Hz make one second of silence, so the 0.5 s
        // below falls inside the clip.
        auto clip = AudioClip::fromSamples("beep", 1, 8000, std::vector<std::int16_t>(8000));
        auto& s = SceneObject::create("Speaker").addComponent<AudioSource>();
        s.clip(clip);
        s.play();
        h.advanceSeconds(0.5);
        EXPECT_NEAR(s.time(), 0.5, 1e-9);
    }
    // Checked after the inner scope closes: the harness's media system must be the current one
    // again.
    EXPECT_EQ(&MediaSystem::current(), h.runtime().backend<MediaSystem>());
}

} // namespace
