/*
 * Checks that probing a movie file gives its length and picture size, and that each way of failing
 * gets its own error code.
 */
#include "media/internal/MovieProbe.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
const std::filesystem::path Data = std::filesystem::path(KIV_TEST_DATA_DIR) / "media";

TEST(MovieProbe, ReadsDurationAndSizeOfAWholeMovie) {
    auto p = media::probeMovie(Data / "tone_3s_320x180.mp4");
    EXPECT_EQ(p.error, VideoErrorCode::None) << p.detail;
    EXPECT_NEAR(p.duration, 3.0, 0.05);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 180);
}

// A cut-off movie and a file that was never one must not share a code.
TEST(MovieProbe, TellsMissingDamagedAndForeignFilesApart) {
    struct Case {
        const char* file;
        VideoErrorCode code;
    } cases[] = {{"missing.mp4", VideoErrorCode::FileNotFound},
                 {"truncated.mp4", VideoErrorCode::DecoderFailure},
                 {"not_a_movie.mp4", VideoErrorCode::UnreadableFile},
                 {"tone_1s.wav", VideoErrorCode::UnreadableFile}};
    for (auto& c : cases) EXPECT_EQ(media::probeMovie(Data / c.file).error, c.code) << c.file;
    // The truncated file is still recognised as a movie although probing it fails.
    EXPECT_TRUE(media::looksLikeMovie(Data / "truncated.mp4"));
    EXPECT_FALSE(media::looksLikeMovie(Data / "not_a_movie.mp4"));
}

} // namespace
