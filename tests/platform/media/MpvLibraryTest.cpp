// The movie decoder's library, opened at run time: loaded ahead by the media system, shared by
// the decoders, unloaded after the last one and loaded again for the next movie; and the error
// a movie reports when it cannot be loaded.

#include "MediaTestSupport.h"
#include "ScopedEnv.h"

#include "core/SceneObject.h"
#include "media/MediaSystem.h"
#include "media/VideoPlayer.h"
#include "media/internal/MpvDecoder.h"
#include "media/internal/MpvLibrary.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace platform;
using media::MpvLibrary;
using mediatest::waitFor;

HarnessOptions realMedia() { return HarnessOptions{.simulatedMedia = false}; }

// Whether any part of the library's file is mapped into this process.
bool mapped() {
    const std::string name = std::filesystem::path(MpvLibrary::fileName()).filename().string();
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// A movie on a player of its own, and what it reported.
struct Movie {
    VideoPlayer& player = SceneObject::create("Screen").addComponent<VideoPlayer>();
    std::vector<VideoEventType> seen;
    Movie() {
        MediaSystem::current().movieAudioOutput("null");
        player.events.subscribe([this](VideoPlayer&, VideoEventType t, VideoErrorCode) { seen.push_back(t); });
    }
    bool saw(VideoEventType t) const { return std::find(seen.begin(), seen.end(), t) != seen.end(); }
    // The logo, to its first picture; mpv works on threads of its own, in real time.
    bool showLogo(Harness& h) {
        player.openVideo(VideoPathKind::RelativeToStreamingAssets, "logo.mp4", true);
        return waitFor([&] { return saw(VideoEventType::FirstFrameReady) || saw(VideoEventType::Error); },
                       [&] { h.step(); }) &&
               !saw(VideoEventType::Error);
    }
};

TEST(MpvLibrary, TheMediaSystemLoadsItAheadOnlyForRealMovies) {
    for (bool simulated : {true, false}) {
        const bool wasLoaded = MpvLibrary::loaded();
        const int before = MpvLibrary::loads();
        {
            // Destroying the media system waits for a load still under way.
            Harness h{HarnessOptions{.simulatedMedia = simulated}};
        }
        EXPECT_EQ(MpvLibrary::loads() - before, simulated || wasLoaded ? 0 : 1) << "simulated " << simulated;
    }
    // Unused, it went with the media system.
    EXPECT_EQ(MpvLibrary::loaded(), !MpvLibrary::unloadsWhenUnused());
}

TEST(MpvLibrary, ALoadUnderWayIsWaitedForAndShared) {
    const bool wasLoaded = MpvLibrary::loaded();
    const int before = MpvLibrary::loads();
    auto ahead = MpvLibrary::loadAhead();
    std::string error;
    auto mine = MpvLibrary::acquire(error); // before, during or after the other thread's load
    ASSERT_TRUE(mine) << error;
    EXPECT_EQ(ahead.get(), mine);
    EXPECT_EQ(MpvLibrary::loads() - before, wasLoaded ? 0 : 1);
    EXPECT_EQ(mine->client_api_version() >> 16, MPV_CLIENT_API_VERSION >> 16);
}

TEST(MpvLibrary, TheFirstMovieTakesOverTheLoadAhead) {
    const bool wasLoaded = MpvLibrary::loaded();
    const int before = MpvLibrary::loads();
    Harness h{realMedia()};
    Movie logo;
    ASSERT_TRUE(logo.showLogo(h));
    EXPECT_EQ(MpvLibrary::loads() - before, wasLoaded ? 0 : 1);
    EXPECT_TRUE(MpvLibrary::loaded());
}

TEST(MpvLibrary, GoesWithTheLastMovieAndComesBackForTheNext) {
    Harness h{realMedia()};
    Movie first, second;
    ASSERT_TRUE(first.showLogo(h));
    ASSERT_TRUE(second.showLogo(h));
    const int loads = MpvLibrary::loads();

    first.player.close();
    media::MpvDecoder::awaitEndings(); // a closed movie ends in the background
    EXPECT_TRUE(MpvLibrary::loaded()) << "a movie still plays";
    EXPECT_TRUE(mapped());
    second.player.close();
    media::MpvDecoder::awaitEndings();
    EXPECT_EQ(MpvLibrary::loaded(), !MpvLibrary::unloadsWhenUnused());
    EXPECT_EQ(mapped(), !MpvLibrary::unloadsWhenUnused()) << "the loader still maps its file";

    for (int round = 1; round <= 3; ++round) {
        first.seen.clear();
        ASSERT_TRUE(first.showLogo(h)) << round;
        EXPECT_TRUE(mapped());
        EXPECT_EQ(MpvLibrary::loads() - loads, MpvLibrary::unloadsWhenUnused() ? round : 0);
        first.player.close();
        media::MpvDecoder::awaitEndings();
    }
}

TEST(MpvLibrary, AMissingLibraryFailsEveryMovieWithItsName) {
    if (!MpvLibrary::unloadsWhenUnused() && MpvLibrary::loaded()) GTEST_SKIP() << "kept loaded by an earlier test";
    struct Case {
        const char* file;
        const char* why;
    } cases[] = {{"/nonexistent/libmpv-missing.so.2", "No such file"},
                 {"libc.so.6", "it has no function mpv_"}};
    for (auto& c : cases) {
        // Before the media system: its load ahead reads the name.
        testsupport::ScopedEnv name("KIV_MPV_LIBRARY", c.file);
        Harness h{realMedia()};
        Movie movie;
        std::vector<VideoErrorCode> codes;
        movie.player.events.subscribe([&](VideoPlayer&, VideoEventType t, VideoErrorCode code) {
            if (t == VideoEventType::Error) codes.push_back(code);
        });
        for (int attempt = 1; attempt <= 2; ++attempt) {
            h.clearLogs();
            EXPECT_TRUE(movie.player.openVideo(VideoPathKind::RelativeToStreamingAssets, "logo.mp4", true));
            h.step(); // reported at the first poll
            ASSERT_EQ(codes.size(), std::size_t(attempt)) << c.file;
            EXPECT_EQ(codes.back(), VideoErrorCode::DecoderFailure);
            EXPECT_FALSE(movie.player.isOpen());
            const std::string said = std::string("the movie decoder's library '") + c.file + "' could not be loaded";
            EXPECT_TRUE(h.hasLog(LogKind::Warning, said)) << c.file << " attempt " << attempt;
            EXPECT_TRUE(h.hasLog(c.why)) << c.file << " attempt " << attempt;
        }
        EXPECT_FALSE(MpvLibrary::loaded());
    }
}

} // namespace
