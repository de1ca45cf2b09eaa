// Real movies in a repeatable run: libmpv decodes picture by picture on the frame clock, so
// the position, the end and the picture on each frame are the same in every run, however
// fast the frames go.

#include "MediaTestSupport.h"

#include "core/SceneObject.h"
#include "media/VideoPlayer.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace platform;
using mediatest::MediaAssets;

std::vector<std::uint8_t> pixelsOf(const VideoFrame& f) {
    if (f.empty()) return {};
    std::vector<std::uint8_t> out;
    for (int y = 0; y < f.height(); ++y) {
        const auto* row = f.pixels() + std::size_t(y) * f.stride();
        out.insert(out.end(), row, row + f.width() * 4);
    }
    return out;
}

struct ClockedRun {
    MediaAssets assets;
    Harness h{HarnessOptions{.assetsDir = assets.root(), .simulatedMedia = false, .repeatable = true}};
    VideoPlayer& player = SceneObject::create("Screen").addComponent<VideoPlayer>();
    int finished = 0;

    ClockedRun() {
        player.events.subscribe([this](VideoPlayer&, VideoEventType t, VideoErrorCode) {
            if (t == VideoEventType::FinishedPlaying) ++finished;
        });
    }
};

TEST(FrameClockedMovie, ItsPositionEndAndPicturesFollowTheFrames) {
    std::vector<std::vector<std::uint8_t>> pictures[2];
    for (auto& seen : pictures) {
        ClockedRun run;
        ASSERT_TRUE(run.player.openVideo(VideoPathKind::RelativeToStreamingAssets, "tone_3s_320x180.mp4", true));
        run.h.step(); // ready, with its first picture, on the frame it was opened
        ASSERT_TRUE(run.player.isReady());
        ASSERT_EQ(run.player.frame().width(), 320);
        seen.push_back(pixelsOf(run.player.frame()));
        run.h.step(60);
        EXPECT_DOUBLE_EQ(run.player.currentTime(), 1.0);
        seen.push_back(pixelsOf(run.player.frame()));
        run.player.pause();
        run.h.step(30);
        EXPECT_DOUBLE_EQ(run.player.currentTime(), 1.0);
        EXPECT_FALSE(run.player.isPlaying());
        run.player.seek(2.5);
        run.h.step();
        seen.push_back(pixelsOf(run.player.frame()));
        run.player.play();
        run.h.step(29);
        EXPECT_EQ(run.finished, 0);
        EXPECT_TRUE(run.player.isPlaying());
        run.h.step(); // 2.5 s + 30 frames: the end, on that frame
        EXPECT_EQ(run.finished, 1);
        EXPECT_DOUBLE_EQ(run.player.currentTime(), 3.0);
        EXPECT_FALSE(run.player.isPlaying());
    }
    for (std::size_t i = 0; i < pictures[0].size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(pictures[0][i].empty());
        EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << "the two runs showed different pictures";
    }
    EXPECT_FALSE(pictures[0][0] == pictures[0][1]) << "the movie did not move on";
}

} // namespace
