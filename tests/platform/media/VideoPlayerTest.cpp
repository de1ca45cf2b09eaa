// Video logic on the simulated player: events, controls and time on the harness's clock.

#include "MediaTestSupport.h"

#include "core/SceneObject.h"
#include "media/VideoPlayer.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;
using mediatest::dataFile;
using mediatest::MediaAssets;

// The defaulted comparison lets a test compare a whole list of events in one expectation, so
// extra, missing or reordered events fail too.
struct Seen {
    VideoEventType type;
    VideoErrorCode code;
    bool operator==(const Seen&) const = default;
};

// The harness keeps its simulated media here, so a movie's time moves with the harness's clock
// alone. That is why these tests can expect times to within 1e-9 and need no waiting.
class VideoPlayerTest : public ::testing::Test {
protected:
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root()}};
    VideoPlayer& player = SceneObject::create("Screen").addComponent<VideoPlayer>();
    std::vector<Seen> seen;

    void SetUp() override {
        player.events.subscribe([this](VideoPlayer&, VideoEventType t, VideoErrorCode c) { seen.push_back({t, c}); });
    }
    // Brings the movie as far as its first picture: one step makes it ready and the next shows the
    // frame. A failing ASSERT here leaves just this helper, so the calling test carries on after
    // it.
    void openReady(bool autoStart = true) {
        ASSERT_TRUE(player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", autoStart));
        h.step(2);
        ASSERT_TRUE(player.isReady());
    }
};

TEST_F(VideoPlayerTest, AMovieIsReadyThenShowsItsFirstFrameThenFinishes) {
    EXPECT_TRUE(player.frame().empty()); // black while nothing plays
    ASSERT_TRUE(player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true));
    // Opening sends no event by itself; readiness and its event come with the next step.
    EXPECT_FALSE(player.isReady());
    h.step();
    EXPECT_EQ(seen, (std::vector<Seen>{{VideoEventType::ReadyToPlay, VideoErrorCode::None}}));
    EXPECT_NEAR(player.duration(), 3.0, 0.05);
    h.step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, VideoEventType::FirstFrameReady);
    EXPECT_EQ(player.frame().width(), 320);
    EXPECT_EQ(player.frame().height(), 180);
    EXPECT_TRUE(player.isPlaying());
    // The 3.1 s passes the movie's end at about 3.0 s, and the time then stays at the duration
    // instead of running on or returning to zero.
    h.advanceSeconds(3.1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].type, VideoEventType::FinishedPlaying);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isFinished());
    EXPECT_NEAR(player.currentTime(), player.duration(), 1e-9);
}

TEST_F(VideoPlayerTest, BadMoviesReportTheirErrorCodeAndCloseWithoutCrashing) {
    struct Case {
        VideoPathKind kind;
        std::string path;
        VideoErrorCode code;
    } cases[] = {
        {VideoPathKind::RelativeToStreamingAssets, "missing.mp4", VideoErrorCode::FileNotFound},
        {VideoPathKind::RelativeToStreamingAssets, "truncated.mp4", VideoErrorCode::DecoderFailure},
        {VideoPathKind::RelativeToStreamingAssets, "not_a_movie.mp4", VideoErrorCode::UnreadableFile},
        {VideoPathKind::AbsolutePathOrUrl, dataFile("missing.mp4").string(), VideoErrorCode::FileNotFound},
        {VideoPathKind::RelativeToStreamingAssets, "../Resources/Sounds/tone_1s.wav", VideoErrorCode::InvalidPath},
        {VideoPathKind::AbsolutePathOrUrl, "lavfi://testsrc", VideoErrorCode::InvalidPath},
        {VideoPathKind::AbsolutePathOrUrl, "relative/movie.mp4", VideoErrorCode::InvalidPath},
    };
    // Three steps give a second event the chance to appear, so comparing the whole list shows that
    // a bad movie reports exactly one error. The refused paths are one that climbs out of its
    // folder, one with a scheme that isn't accepted, and a relative one given as absolute.
    for (auto& c : cases) {
        seen.clear();
        player.openVideo(c.kind, c.path, true);
        h.step(3);
        EXPECT_EQ(seen, (std::vector<Seen>{{VideoEventType::Error, c.code}})) << c.path;
        EXPECT_FALSE(player.isOpen()) << c.path;
        EXPECT_FALSE(player.isReady()) << c.path;
        EXPECT_TRUE(player.frame().empty()) << c.path;
    }
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "DecoderFailure"));
}

TEST_F(VideoPlayerTest, PathKindsResolveBelowTheirFolders) {
    std::filesystem::copy_file(dataFile("tone_3s_320x180.mp4"), assets.root() / "clip.mp4");
    // The folder has to exist first, since copy_file doesn't create missing directories.
    std::filesystem::create_directories(assets.root() / "Video");
    std::filesystem::copy_file(dataFile("tone_3s_320x180.mp4"), assets.root() / "Video" / "clip.mp4");
    // The project folder is the parent of the data folder, so a project path begins with the data
    // folder's own name: for a data folder called X, "X/clip.mp4" means the same file as
    // "clip.mp4" inside it.
    struct Case {
        VideoPathKind kind;
        std::string path;
        std::filesystem::path expected;
    } cases[] = {
        {VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", assets.streaming() / "tone_3s_320x180.mp4"},
        {VideoPathKind::RelativeToDataFolder, "Video/clip.mp4", assets.root() / "Video" / "clip.mp4"},
        {VideoPathKind::RelativeToProjectFolder, assets.root().filename().string() + "/clip.mp4", assets.root() / "clip.mp4"},
        {VideoPathKind::AbsolutePathOrUrl, dataFile("tone_3s_320x180.mp4").string(), dataFile("tone_3s_320x180.mp4")},
    };
    for (auto& c : cases) {
        // Each pass opens over the movie of the pass before, without a close, so this also covers
        // replacing an open movie.
        ASSERT_TRUE(player.openVideo(c.kind, c.path, false)) << c.path;
        // The resolved target can be read before a step is taken.
        EXPECT_EQ(std::filesystem::path(player.openedTarget()), c.expected);
        h.step(2);
        EXPECT_TRUE(player.isReady()) << c.path;
    }
}

TEST_F(VideoPlayerTest, PauseResumeAndStopMoveTimeAsExpected) {
    openReady(false);
    EXPECT_FALSE(player.isPlaying());
    // The harness's clock runs, but a movie opened without autostart stays at zero.
    h.advanceSeconds(1);
    EXPECT_EQ(player.currentTime(), 0.0);
    player.play();
    h.advanceSeconds(1);
    EXPECT_NEAR(player.currentTime(), 1.0, 1e-9);
    player.pause();
    h.advanceSeconds(1);
    EXPECT_NEAR(player.currentTime(), 1.0, 1e-9);
    player.play();
    h.advanceSeconds(0.5);
    // The second spent paused isn't caught up: 1.0 plus the 0.5 s since play gives 1.5.
    EXPECT_NEAR(player.currentTime(), 1.5, 1e-9);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    // Stopping rewinds to the start, unlike pausing, which kept 1.0 above.
    EXPECT_EQ(player.currentTime(), 0.0);
}

TEST_F(VideoPlayerTest, SeekingIsClampedAndAfterTheEndPlayStartsOver) {
    openReady();
    // Targets are held between 0 and the duration: -4 becomes 0 and 100 becomes about 3.0, while
    // 1.25 is taken as given.
    player.seek(-4);
    EXPECT_EQ(player.currentTime(), 0.0);
    player.seek(1.25);
    EXPECT_NEAR(player.currentTime(), 1.25, 1e-9);
    player.pause();
    player.seek(100);
    EXPECT_NEAR(player.currentTime(), player.duration(), 1e-9);
    h.step(); // reaching the end by a seek finishes the movie too, paused or not
    EXPECT_EQ(seen.back().type, VideoEventType::FinishedPlaying);
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_TRUE(player.isPlaying());
    h.advanceSeconds(0.5);
    // Play after the end starts from zero, so half a second later the time is 0.5.
    EXPECT_NEAR(player.currentTime(), 0.5, 1e-9);
}

TEST_F(VideoPlayerTest, VolumeIsClampedAndControlsWaitForAReadyMovie) {
    // The volume can be set with no movie open. It is held between 0 and 1, and the last value,
    // 0.4, has to survive the opening below.
    player.volume(1.5f);
    EXPECT_EQ(player.volume(), 1.0f);
    player.volume(-1);
    EXPECT_EQ(player.volume(), 0.0f);
    player.volume(0.4f);
    player.play(); // nothing open: ignored
    player.seek(2);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.duration(), 0.0);
    openReady();
    EXPECT_FLOAT_EQ(player.volume(), 0.4f);
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_TRUE(player.frame().empty());
    // Four seconds would outlast the 3 s movie, so one that was still running after the close
    // would have added a FinishedPlaying event.
    h.advanceSeconds(4);
    EXPECT_EQ(seen.back().type, VideoEventType::FirstFrameReady); // nothing after close
}

TEST_F(VideoPlayerTest, AListenerMayReopenThePlayerFromItsEvent) {
    bool reopened = false;
    player.events.subscribe([&](VideoPlayer& p, VideoEventType t, VideoErrorCode) {
        // The flag limits this to one retry, so a repeated error couldn't reopen the player
        // without end.
        if (t == VideoEventType::Error && !reopened) {
            reopened = true;
            // This opens a movie while the failed one's event is still being delivered. The player
            // must not clear its state after calling listeners, or it would close the new movie.
            p.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true);
        }
    });
    player.openVideo(VideoPathKind::RelativeToStreamingAssets, "missing.mp4", true);
    // The steps cover the error, then the new movie's readiness, then its first frame.
    h.step(3);
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(player.isReady());
    EXPECT_EQ(seen.back().type, VideoEventType::FirstFrameReady);
}

TEST_F(VideoPlayerTest, AListenerMayDestroyThePlayerFromItsEvent) {
    player.events.subscribe([&](VideoPlayer& p, VideoEventType t, VideoErrorCode) {
        // The player is destroyed in the middle of delivering its own event, so it must not touch
        // its members once the listener returns. The fixture's player reference dangles from here
        // on, which is why the test looks the object up by name and uses other.
        if (t == VideoEventType::ReadyToPlay) destroyImmediate(p.sceneObject());
    });
    auto& other = SceneObject::create("Other").addComponent<VideoPlayer>();
    player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true);
    other.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true);
    h.step(3);
    EXPECT_EQ(SceneObject::find("Screen"), nullptr);
    EXPECT_TRUE(other.isPlaying()); // the other player is polled on as before
}

} // namespace
