// Whole-playback figures for the media back-ends (real ones, with null outputs):
//  - CPU time to play a 10 s 640x360 movie headless, against the mpv player itself
//    (`mpv --vo=null --ao=null`) on the same file in the same run; at most 1.25x is allowed;
//  - resident memory over 100 open/close cycles of a movie and 1,000 play/stop cycles of a clip.
// Knobs: KIV_BENCH_MOVIE_CYCLES (open/close cycles), KIV_BENCH_SOFTWARE (no hardware decoding).
// glibc keeps a pool per thread that ever allocated; the decoder's short-lived threads fill
// many of them, so run with MALLOC_ARENA_MAX=2 to tell allocator caching from real growth.

#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "media/AudioSource.h"
#include "media/MediaSystem.h"
#include "media/VideoPlayer.h"
#include "testing/Harness.h"

#include "MediaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace platform;
using namespace mediabench;

void BM_PlayMovieCpuAgainstMpv(benchmark::State& state) {
    const std::string file = (Media / "bench_10s_640x360.mp4").string();
    for (auto _ : state) {
        double ours = 0, wall = 0;
        {
            Harness h(realBackends());
            MediaSystem::current().movieAudioOutput("null");
            auto& player = SceneObject::create("Player").addComponent<VideoPlayer>();
            player.decoding(VideoDecoding::SoftwareOnly);
            bool finished = false, failed = false;
            player.events.subscribe([&](VideoPlayer&, VideoEventType t, VideoErrorCode) {
                finished |= t == VideoEventType::FinishedPlaying;
                failed |= t == VideoEventType::Error;
            });
            double cpu0 = cpuSeconds(RUSAGE_SELF);
            auto t0 = mediabench::WallClock::now();
            player.openVideo(VideoPathKind::AbsolutePathOrUrl, file, true);
            if (!runFrames(h, [&] { return finished || failed; }, 60) || failed) {
                state.SkipWithError("the movie did not play to its end");
                return;
            }
            player.close();
            ours = cpuSeconds(RUSAGE_SELF) - cpu0;
            wall = std::chrono::duration<double>(mediabench::WallClock::now() - t0).count();
        }
        state.counters["ours_cpu_s"] = ours;
        state.counters["ours_wall_s"] = wall;
        double mpv = mpvCpuSeconds(file);
        if (mpv < 0) {
            state.SetLabel("mpv is not installed: comparison skipped");
            continue;
        }
        state.counters["mpv_cpu_s"] = mpv;
        state.counters["ratio"] = ours / mpv;
        std::fprintf(stderr, "movie CPU: ours %.3f s (wall %.2f s), mpv %.3f s, ratio %.2f\n", ours, wall, mpv, ours / mpv);
        if (ours > 1.25 * mpv) state.SkipWithError("playback needs more than 1.25x the CPU time of mpv itself");
    }
}
BENCHMARK(BM_PlayMovieCpuAgainstMpv)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MovieOpenCloseMemory(benchmark::State& state) {
    const std::string file = (Media / "tone_3s_320x180.mp4").string();
    for (auto _ : state) {
        Harness h(realBackends());
        MediaSystem::current().movieAudioOutput("null");
        auto& player = SceneObject::create("Player").addComponent<VideoPlayer>();
        if (std::getenv("KIV_BENCH_SOFTWARE")) player.decoding(VideoDecoding::SoftwareOnly);
        bool shown = false, failed = false;
        player.events.subscribe([&](VideoPlayer&, VideoEventType t, VideoErrorCode) {
            shown |= t == VideoEventType::FirstFrameReady;
            failed |= t == VideoEventType::Error;
        });
        auto cycle = [&] {
            shown = failed = false;
            player.openVideo(VideoPathKind::AbsolutePathOrUrl, file, true);
            bool ok = runFrames(h, [&] { return shown || failed; }, 20) && !failed;
            player.close();
            return ok;
        };
        for (int i = 0; i < 10; ++i) // warm-up: libraries, caches, allocator pools
            if (!cycle()) return state.SkipWithError("a movie did not open");
        double peak0 = peakRssMiB(), rss0 = currentRssMiB();
        // KIV_BENCH_MOVIE_CYCLES raises the count, to see where the resident size levels off.
        const char* env = std::getenv("KIV_BENCH_MOVIE_CYCLES");
        const int cycles = env ? std::max(1, std::atoi(env)) : 100;
        for (int i = 0; i < cycles; ++i)
            if (!cycle()) return state.SkipWithError("a movie did not open");
        state.counters["peak_rss_before_MiB"] = peak0;
        state.counters["peak_rss_after_MiB"] = peakRssMiB();
        state.counters["rss_before_MiB"] = rss0;
        state.counters["rss_after_MiB"] = currentRssMiB();
    }
}
BENCHMARK(BM_MovieOpenCloseMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ClipPlayStopMemory(benchmark::State& state) {
    for (auto _ : state) {
        Harness h(realBackends());
        if (MediaSystem::current().audioSimulated()) return state.SkipWithError("no OpenAL device");
        auto cycle = [&] {
            auto clip = AudioClip::loadFile(Media / "tone_1s.wav");
            auto& object = SceneObject::create("Speaker");
            auto& source = object.addComponent<AudioSource>();
            source.clip(clip);
            source.play();
            h.step();
            source.stop();
            destroyImmediate(object);
            clip->unload();
        };
        for (int i = 0; i < 50; ++i) cycle();
        double peak0 = peakRssMiB(), rss0 = currentRssMiB();
        for (int i = 0; i < 1000; ++i) cycle();
        state.counters["peak_rss_before_MiB"] = peak0;
        state.counters["peak_rss_after_MiB"] = peakRssMiB();
        state.counters["rss_before_MiB"] = rss0;
        state.counters["rss_after_MiB"] = currentRssMiB();
    }
}
BENCHMARK(BM_ClipPlayStopMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
