// The real back-ends with null outputs: OpenAL's null device and libmpv rendering into memory
// with mpv's null audio output. Both run on their own threads in real time, so the checks
// wait on conditions with generous time-outs.

#include "MediaTestSupport.h"

#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "media/AudioSource.h"
#include "media/MediaSystem.h"
#include "media/VideoPlayer.h"
#include "media/internal/AudioBackend.h"
#include "media/internal/MpvDecoder.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/Renderer.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace platform;
using mediatest::dataFile;
using mediatest::MediaAssets;
using mediatest::waitFor;

// CTest sets this for every test; a direct run of the binary gets it here, before any
// OpenAL call fixes the device list.
const bool nullAudioDevice = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// Members are built in the order written, and that order matters: the harness needs the asset
// folder's path, and the speaker is created once the harness stands. Turning simulatedMedia off
// selects the real audio device.
class OpenAlTest : public ::testing::Test {
protected:
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root(), .simulatedMedia = false}};
    AudioSource& source = SceneObject::create("Speaker").addComponent<AudioSource>();

    void SetUp() override {
        // The comma expression yields true whatever setenv returns, and the 0 passed to setenv
        // keeps a value that the environment already has.
        ASSERT_TRUE(nullAudioDevice);
        // A device that can't open leaves the system simulated instead of failing, so without this
        // check the tests could pass without touching OpenAL.
        ASSERT_FALSE(MediaSystem::current().audioSimulated()) << "the null device did not open";
        EXPECT_NE(MediaSystem::current().audioBackendName().find("OpenAL"), std::string::npos);
        auto clip = AudioClip::load("Sounds/tone_1s");
        ASSERT_TRUE(clip);
        source.clip(clip);
    }
};

TEST_F(OpenAlTest, PlaysPausesAndResumesAtThePausedPosition) {
    source.play();
    // No step callback is passed: the device advances the position on its own thread, without
    // frames.
    ASSERT_TRUE(waitFor([&] { return source.time() > 0.05; }));
    EXPECT_TRUE(source.isPlaying());
    source.pause();
    EXPECT_TRUE(source.isPaused());
    double at = source.time();
    source.time(0.5); // a seek while paused holds exactly
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    EXPECT_GT(at, 0.0);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // A little past 0.5 shows that playback went on from the seek made during the pause, not from
    // the position where it was paused.
    ASSERT_TRUE(waitFor([&] { return source.time() > 0.55; }));
    EXPECT_LT(source.time(), 1.0);
}

TEST_F(OpenAlTest, ANaturalEndReadsZeroAndAStoppedSeekStartsThere) {
    // A seek on a stopped source is kept as the starting point of the next play. From 0.9 in a 1 s
    // tone about 0.1 s is left, so the natural end comes quickly.
    source.time(0.9);
    EXPECT_NEAR(source.time(), 0.9, 1e-4);
    source.play();
    // Real time passes between play and this read, so the position has a lower bound but no exact
    // value.
    EXPECT_GE(source.time(), 0.9 - 1e-4);
    ASSERT_TRUE(waitFor([&] { return !source.isPlaying(); }));
    EXPECT_EQ(source.time(), 0.0);
    source.play();
    source.stop();
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(OpenAlTest, ALoopWrapsAndASeekPastTheEndFinishesAtOnce) {
    source.loop(true);
    source.play();
    // With 0.05 s left before the end, a reading under 0.5 soon after can come only from wrapping.
    source.time(0.95);
    ASSERT_TRUE(waitFor([&] { return source.time() < 0.5; })); // wrapped around
    EXPECT_TRUE(source.isPlaying());
    source.loop(false);
    // Looping is off by now, so the out-of-range target lands near the end of the 1 s clip and
    // playback finishes there instead of wrapping.
    source.time(42);
    EXPECT_GT(source.time(), 0.99);
    ASSERT_TRUE(waitFor([&] { return !source.isPlaying(); }, {}, std::chrono::seconds(2)));
}

// A second of frame time with nothing playing puts the device to sleep; a sound playing
// keeps it awake, and the next play wakes it.
TEST_F(OpenAlTest, AQuietDeviceSleepsAndTheNextSoundWakesIt) {
    auto& audio = MediaSystem::current().audio();
    source.play();
    h.advanceSeconds(1.5); // the frame clock only: the 1 s tone still plays in real time
    EXPECT_FALSE(audio.asleep());
    source.stop();
    // Quiet time counts from the stop: 0.5 s is under the one-second limit, and the further 0.6 s
    // makes 1.1 s, which passes it.
    h.advanceSeconds(0.5);
    EXPECT_FALSE(audio.asleep());
    h.advanceSeconds(0.6);
    EXPECT_TRUE(audio.asleep());
    source.play();
    EXPECT_FALSE(audio.asleep());
    // Stepping while waiting also moves the frame clock on, so this covers a woken device that has
    // to stay awake while the sound plays.
    ASSERT_TRUE(waitFor([&] { return source.time() > 0.05; }, [&] { h.step(); }));
}

TEST_F(OpenAlTest, UnloadingAPlayingClipFreesItWithoutError) {
    source.play();
    // OpenAL refuses to delete a buffer that is still attached to a source, so unloading has to
    // stop and detach the source first. The source itself stays usable and takes another clip
    // below.
    source.clip()->unload();
    EXPECT_FALSE(source.isPlaying());
    source.clip(AudioClip::load("Sounds/tone_2s"));
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(OpenAlTest, ASecondMediaSystemLeavesTheFirstOnesDeviceWorking) {
    {
        MediaSettings settings;
        settings.audioDevice = "no such audio device";
        // An unknown device name must not throw; the system falls back to simulated audio. The
        // inner scope destroys this system before the next one is made.
        MediaSystem failed(settings);
        EXPECT_TRUE(failed.audioSimulated());
    }
    {
        MediaSystem second; // a second null device, closed again
        EXPECT_FALSE(second.audioSimulated());
    }
    // OpenAL's current context is shared by the whole process, so opening and closing another
    // device could leave this source without one. Sound that still advances shows that the first
    // system's context is in force.
    source.play();
    ASSERT_TRUE(waitFor([&] { return source.time() > 0.05; }));
    EXPECT_TRUE(source.isPlaying());
}

// One event as the listener received it. Tests read these in order of arrival.
struct Seen {
    VideoEventType type;
    VideoErrorCode code;
};

// Movies here are decoded by libmpv in real time, while the listener appends what the player
// reports to seen. A test that opens several movies has to clear seen between them, since the
// searches cover the whole record.
class MpvTest : public ::testing::Test {
protected:
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root(), .simulatedMedia = false}};
    VideoPlayer& player = SceneObject::create("Screen").addComponent<VideoPlayer>();
    std::vector<Seen> seen;

    void SetUp() override {
        // Chosen before a test opens its movie, so that no sound card is needed.
        MediaSystem::current().movieAudioOutput("null");
        player.events.subscribe([this](VideoPlayer&, VideoEventType t, VideoErrorCode c) { seen.push_back({t, c}); });
    }
    bool saw(VideoEventType t) const {
        for (auto& s : seen)
            if (s.type == t) return true;
        return false;
    }
    // Not black along the middle row.
    bool hasPicture() const {
        const VideoFrame& f = player.frame();
        if (f.empty()) return false;
        long sum = 0;
        // Rows are stride bytes apart, which may exceed the visible width * 4, so the row is found
        // by stride and the sum stops at the width. For 320x180 that is row 90 and 1280 bytes.
        for (int i = 0; i < f.width() * 4; ++i) sum += f.pixels()[std::size_t(f.height() / 2) * f.stride() + i];
        return sum > 0;
    }
    // Steps the harness until the event is on record, and returns at once if it already is. Fatal
    // assertions need a void function, so a time-out is added as a non-fatal failure with the
    // events seen so far, and the false result lets the caller's ASSERT_TRUE end the test.
    bool waitEvent(VideoEventType t) {
        if (waitFor([&] { return saw(t); }, [&] { h.step(); })) return true;
        std::string got;
        for (auto& s : seen) got += std::string(videoEventTypeName(s.type)) + " ";
        ADD_FAILURE() << "waited for " << videoEventTypeName(t) << "; saw: " << got << "; open " << player.isOpen()
                      << ", frame " << player.frame().width() << "x" << player.frame().height();
        return false;
    }
};

TEST_F(MpvTest, AMovieGoesReadyFirstFrameFinishedAndRendersPictures) {
    ASSERT_TRUE(player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true));
    ASSERT_TRUE(waitEvent(VideoEventType::FirstFrameReady));
    EXPECT_NEAR(player.duration(), 3.0, 0.05);
    ASSERT_EQ(player.frame().width(), 320);
    ASSERT_EQ(player.frame().height(), 180);
    // A start address and a stride that are both multiples of 64 put each row on a 64-byte
    // boundary. A 320-pixel row of 1280 bytes, for example, is exactly 20 times 64.
    EXPECT_EQ(player.frame().stride() % 64, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(player.frame().pixels()) % 64, 0u);
    EXPECT_TRUE(hasPicture());
    player.seek(2.6); // the end comes sooner
    ASSERT_TRUE(waitEvent(VideoEventType::FinishedPlaying));
    // The count is a lower bound: the order of the first two events and the last one is fixed, but
    // not what may come between them.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, VideoEventType::ReadyToPlay);
    EXPECT_EQ(seen[1].type, VideoEventType::FirstFrameReady);
    EXPECT_EQ(seen.back().type, VideoEventType::FinishedPlaying);
    EXPECT_FALSE(saw(VideoEventType::Error));
    EXPECT_FALSE(player.isPlaying());
}

// The decoder's pictures keep their colours all the way to the screen, at the picture's own
// size and scaled, with nothing converted on the way but the alpha. The size comes from the
// MP4 header, or from mpv for a container without one.
TEST_F(MpvTest, ColoursArriveInTheirOrder) {
    for (const char* file : {"red_blue_1s_320x180.mkv", "red_blue_1s_320x180.mp4"}) {
        // Without this, the first movie's FirstFrameReady would satisfy the wait for the second
        // one before it has a picture.
        seen.clear();
        ASSERT_TRUE(player.openVideo(VideoPathKind::AbsolutePathOrUrl, dataFile(file).string(), false));
        ASSERT_TRUE(waitEvent(VideoEventType::FirstFrameReady)) << file;
        const VideoFrame& f = player.frame();
        ASSERT_EQ(f.width(), 320) << file;
        ASSERT_EQ(f.height(), 180) << file;
        std::uint8_t r = 0, g = 0, b = 0;
        // Columns 40 and 280 lie at one eighth and seven eighths of the width, well inside the red
        // and blue halves. The loose limits of 200 and 60 leave room for colour loss in
        // compression.
        f.pixel(40, 90, r, g, b);
        EXPECT_GT(r, 200) << file;
        EXPECT_LT(b, 60) << file;
        f.pixel(280, 90, r, g, b);
        EXPECT_LT(r, 60) << file;
        EXPECT_GT(b, 200) << file;
    }
    // The second movie is still open, so its frame supplies the pixels for the drawing checks.
    const VideoFrame& f = player.frame();
    Renderer& out = h.runtime().backend<GraphicsSystem>()->renderer();
    // Halving gives textures of 160x90, 320x180 and 640x360: the picture shrunk, at its own size
    // and enlarged.
    for (int scale : {1, 2, 4}) {
        auto t = Texture::streamed(320 * scale / 2, 180 * scale / 2);
        // The source size is passed separately from the texture's size, which is what makes the
        // picture scale.
        t->stream(f.sharedPixels(), f.stride(), 320, 180);
        out.clear(Color::black());
        out.drawQuad({.texture = t.get(), .dest = {0, 0, float(t->width()), float(t->height())}});
        PixelImage shown = out.readPixels();
        // The quad starts at the bottom of the output while image rows count from the top, so the
        // middle row is mirrored. For a quad 180 high on an output of H rows, this reads row H - 1
        // - 90.
        auto at = [&](int x) { return shown.rgba.data() + shown.offset(x, shown.height - 1 - t->height() / 2); };
        // The sample columns are the same eighths as above, scaled with the quad: 20, 40 and 80
        // for the left one. Index 0 is red, 2 is blue and 3 is alpha.
        EXPECT_GT(at(t->width() / 8)[0], 200) << scale;
        EXPECT_LT(at(t->width() / 8)[2], 60) << scale;
        EXPECT_LT(at(t->width() * 7 / 8)[0], 60) << scale;
        EXPECT_GT(at(t->width() * 7 / 8)[2], 200) << scale;
        EXPECT_EQ(at(t->width() / 8)[3], 255) << scale;
    }
}

TEST_F(MpvTest, BadMoviesEndWithTheirErrorCode) {
    struct Case {
        const char* file;
        VideoErrorCode code;
    } cases[] = {{"missing.mp4", VideoErrorCode::FileNotFound},
                 {"not_a_movie.mp4", VideoErrorCode::UnreadableFile},
                 {"truncated.mp4", VideoErrorCode::DecoderFailure},
                 {"no_pictures.mp4", VideoErrorCode::DecoderFailure}};
    for (auto& c : cases) {
        seen.clear();
        // The return value is left unchecked, because the outcome under test is the Error event
        // and its code.
        player.openVideo(VideoPathKind::AbsolutePathOrUrl, dataFile(c.file).string(), true);
        ASSERT_TRUE(waitEvent(VideoEventType::Error)) << c.file;
        EXPECT_EQ(seen.back().code, c.code) << c.file;
        EXPECT_FALSE(player.isOpen());
    }
}

TEST_F(MpvTest, SeekPastTheEndIsClampedAndPauseHoldsTheTime) {
    ASSERT_TRUE(player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", false));
    ASSERT_TRUE(waitEvent(VideoEventType::FirstFrameReady));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(hasPicture()); // the first picture is shown although paused
    player.seek(1.0);
    // The requested time reads back at once, with no step in between.
    EXPECT_NEAR(player.currentTime(), 1.0, 1e-9);
    ASSERT_TRUE(waitFor([&] { return std::abs(player.currentTime() - 1.0) < 0.05; }, [&] { h.step(); }));
    // The target is cut to the movie's 3 s, and arriving at the end finishes the movie although it
    // never played.
    player.seek(100);
    EXPECT_NEAR(player.currentTime(), player.duration(), 1e-9);
    ASSERT_TRUE(waitEvent(VideoEventType::FinishedPlaying));
    EXPECT_LE(player.currentTime(), player.duration());
    // The last picture may lie a little before the stated duration, hence a band of 0.2 s rather
    // than an exact end.
    EXPECT_GT(player.currentTime(), player.duration() - 0.2);
    EXPECT_FALSE(player.isPlaying());
    player.play(); // from the start again
    // A time below 1.0 tells a restart from a resume, which would stay near 3 s.
    ASSERT_TRUE(waitFor([&] { return player.isPlaying() && player.currentTime() < 1.0; }, [&] { h.step(); }));
    player.close();
    EXPECT_TRUE(player.frame().empty());
}

TEST_F(MpvTest, AMovieWhoseSoundCannotStartPlaysSilentlyWithAWarning) {
    // ALSA without its configuration knows no device, on any machine.
    const char* old = std::getenv("ALSA_CONFIG_PATH");
    // The text is copied now because a later setenv may invalidate the pointer that getenv
    // returned.
    std::string saved = old ? old : "";
    setenv("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf", 1);
    MediaSystem::current().movieAudioOutput("alsa");
    ASSERT_TRUE(player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true));
    // The result is kept rather than asserted here: a failing ASSERT would leave the test before
    // the environment is put back.
    bool shown = waitEvent(VideoEventType::FirstFrameReady);
    if (old) setenv("ALSA_CONFIG_PATH", saved.c_str(), 1);
    else unsetenv("ALSA_CONFIG_PATH");
    ASSERT_TRUE(shown);
    player.seek(2.6);
    ASSERT_TRUE(waitEvent(VideoEventType::FinishedPlaying));
    EXPECT_FALSE(saw(VideoEventType::Error));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "The movie's sound cannot play"));
}

// Drives the decoder directly, without a player. Each decoding choice gets a new decoder, since
// the choice is handed over on opening, and volume is checked both from the opening options and
// from a later call.
TEST(MpvDecoder, VolumeAndDecodingChoiceReachTheDecoder) {
    Harness h;
    for (VideoDecoding d : {VideoDecoding::HardwareAllowed, VideoDecoding::SoftwareOnly}) {
        media::MpvDecoder decoder;
        media::VideoOpen open;
        open.target = dataFile("tone_3s_320x180.mp4").string();
        open.audioOutput = "null";
        open.decoding = d;
        open.volume = 0.5f;
        decoder.open(open);
        EXPECT_NEAR(decoder.volumeSetting(), 0.5, 1e-6);
        decoder.volume(0.25f);
        EXPECT_NEAR(decoder.volumeSetting(), 0.25, 1e-6);
        // These are the values of mpv's own hardware decoding option: "auto-safe" lets it pick a
        // suitable method, "no" keeps decoding in software.
        EXPECT_EQ(decoder.hardwareDecodingSetting(), d == VideoDecoding::HardwareAllowed ? "auto-safe" : "no");
    }
}

} // namespace
