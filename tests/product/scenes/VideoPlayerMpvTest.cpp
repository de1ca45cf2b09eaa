// The player scene on the real decoder (libmpv, null outputs): the temporary copy of the
// logo and the error paths of movies that cannot be played. mpv plays in real time, so these
// step the harness until the movie has done its part, within a bound of wall time.

#include "PlayerFixture.h"

#include "media/MediaSystem.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace {

struct MpvFixture : PlayerFixture {
    explicit MpvFixture(const TestAssets& assets) : PlayerFixture(assets.options(false)) {
        MediaSystem::current().movieAudioOutput("null");
    }
    template <class F> bool waitFor(F done, int seconds = 20) {
        return testsupport::stepUntil(h, done, std::chrono::seconds(seconds));
    }
};

} // namespace

TEST(PlayerSceneMpv, TheLogoPlaysThroughATemporaryCopyThatGoesWithThePlayer) {
    TestAssets assets = lessonAssets();
    MpvFixture f(assets);
    PlayerFixture::logoConfig();
    f.nav().LoadLevel("VideoPlayer");
    ASSERT_TRUE(f.waitFor([&] { return f.playing(); }));
    EXPECT_EQ(f.video()->openedTarget(), (f.h.dataDir() / "kiv_tmp.mp4").string());
    EXPECT_TRUE(f.hasTempFiles());
    EXPECT_NEAR(f.player()->seekBar->maxValue(), 3.0, 0.1);
    ASSERT_TRUE(f.waitFor([&] { return f.active() == "Interface"; }));
    EXPECT_FALSE(f.hasTempFiles());
    EXPECT_FALSE(f.h.hasLog(LogKind::Error, "Error playing video"));
}

TEST(PlayerSceneMpv, ABrokenMovieReturnsToItsTargetWithTheErrorLoggedAndNoCopyLeft) {
    TestAssets assets({{"broken.mp4", "not_a_movie.mp4"}, {"cut.mp4", "truncated.mp4"}});
    for (const char* movie : {"broken.mp4", "cut.mp4", "missing.mp4"})
        for (auto type : {MovieConfig::MovieType::NORMAL, MovieConfig::MovieType::FORCED_TEMP_FILE}) {
            SCOPED_TRACE(std::string(movie) + " " + toString(type));
            MpvFixture f(assets);
            MovieConfig::Create(movie, std::string("Interface_Capitol"), std::string("Interface"), true, true, false,
                                false, false, type, false);
            f.nav().LoadLevel("VideoPlayer");
            ASSERT_TRUE(f.waitFor([&] { return f.active() == "Interface_Capitol"; }));
            EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Error playing video:"));
            EXPECT_FALSE(f.hasTempFiles());
        }
}
