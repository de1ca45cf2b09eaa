// The movie player scene as the application runs it (layout, control bar, seek bar following
// the movie, the movie's pictures drawn every frame, software decoding as the MEDIA_PLAYER
// back end gives it), playing a 10 s 640x360 lesson to its end; against `mpv --vo=null
// --ao=null --hwdec=no` on the same file in the same run. At most 1.25x the CPU time per
// movie-second is allowed. The surface is the small one of the other movie figure (320 x 180)
// and, for the drawing's share, the full 1280 x 720. KIV_BENCH_PLAYER_MOVIE names another movie
// file (a lesson of assets/StreamingAssets, say).

#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "gfx/GraphicsSystem.h"
#include "interface/ProductConfig.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "media/MediaSystem.h"
#include "media/VideoPlayer.h"
#include "scenes/VideoPlayer/VideoPlayerScene.h"
#include "testing/Harness.h"

#include "MediaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace platform;
using namespace mediabench;
using KivUtils::Interface::Video::FullscreenPlayer;
using KivUtils::Interface::Video::MovieConfig;

// An assets folder: the repository's resources and the benchmark movie as a lesson.
struct BenchAssets {
    std::filesystem::path root;
    BenchAssets() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("kiv-player-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "StreamingAssets");
        fs::create_directory_symlink(fs::path(KIV_SOURCE_DIR) / "assets/Resources", root / "Resources");
        const char* other = std::getenv("KIV_BENCH_PLAYER_MOVIE");
        fs::copy_file(other ? fs::path(other) : Media / "bench_10s_640x360.mp4", root / "StreamingAssets/lesson.mp4");
    }
    ~BenchAssets() { std::filesystem::remove_all(root); }
};

void BM_PlayerSceneCpuAgainstMpv(benchmark::State& state) {
    BenchAssets assets;
    for (auto _ : state) {
        double ours = 0, oursSystem = 0, movieSeconds = 0, drawnPerSecond = 0;
        {
            HarnessOptions o = realBackends();
            o.width = int(state.range(0));
            o.height = int(state.range(1));
            o.assetsDir = assets.root;
            Harness h(o);
            MediaSystem::current().movieAudioOutput("null");
            auto& config = SceneObject::create("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>();
            config.SAVEFILE_FOLDER_NAME = "KivWorkbook";
            config.SETTINGS_FILE_NAME = "settings";
            config.saveFileKeyFromFile("bench-ky");
            auto& settings = KivUtils::Interface::Data::SaveDataManager::getInstance();
            KivUtils::Data::SettingsFactory::SetSettingsReference(&settings);
            settings.AndroidVideoAPI(KivUtils::Data::AndroidVideoAPI::MEDIA_PLAYER);
            FullscreenPlayer::isDebug(false);
            h.scenes().registerScene("VideoPlayer", buildVideoPlayerScene, videoPlayerSceneAssets());
            h.scenes().registerScene("Interface", [](Scene& s) { s.createObject("Interface"); });
            MovieConfig::Create("lesson.mp4", std::string("Interface"), std::string("Interface"), true, false, true,
                                false, false, MovieConfig::MovieType::NORMAL, false);
            const std::uint64_t drawn0 = GraphicsSystem::current()->framesDrawn();
            double cpu0 = cpuSeconds(RUSAGE_SELF), sys0 = systemSeconds(RUSAGE_SELF);
            h.scenes().loadScene("VideoPlayer");
            auto ended = [&] {
                if (auto* p = h.scenes().activeScene().componentOfType<FullscreenPlayer>())
                    if (p->mediaPlayer) movieSeconds = p->mediaPlayer->duration();
                return h.scenes().activeSceneName() == "Interface";
            };
            if (!runFrames(h, ended, 600) || movieSeconds <= 0) {
                state.SkipWithError("the lesson did not play to its end");
                return;
            }
            ours = cpuSeconds(RUSAGE_SELF) - cpu0;
            oursSystem = systemSeconds(RUSAGE_SELF) - sys0;
            drawnPerSecond = double(GraphicsSystem::current()->framesDrawn() - drawn0) / movieSeconds;
        }
        state.counters["frames_drawn_per_movie_s"] = drawnPerSecond;
        state.counters["ours_cpu_s_per_movie_s"] = ours / movieSeconds;
        // The process's peak so far (run this case alone for the player's own figure).
        state.counters["peak_rss_MiB"] = peakRssMiB();
        double mpv = mpvCpuSeconds((assets.root / "StreamingAssets/lesson.mp4").string());
        if (mpv < 0) {
            state.SetLabel("mpv is not installed: comparison skipped");
            continue;
        }
        state.counters["mpv_cpu_s_per_movie_s"] = mpv / movieSeconds;
        state.counters["ratio"] = ours / mpv;
        std::fprintf(stderr,
                     "player scene at %dx%d: ours %.3f s CPU per movie-second (%.3f s in the kernel), mpv %.3f s, ratio %.2f; peak resident "
                     "memory %.1f MiB; %.1f frames drawn per movie-second\n",
                     int(state.range(0)), int(state.range(1)), ours / movieSeconds, oursSystem / movieSeconds, mpv / movieSeconds, ours / mpv,
                     peakRssMiB(), drawnPerSecond);
        if (ours > 1.25 * mpv) state.SkipWithError("the player scene needs more than 1.25x the CPU time of mpv itself");
    }
}
BENCHMARK(BM_PlayerSceneCpuAgainstMpv)
    ->Args({320, 180})
    ->Args({1280, 720})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
