// The movie decoder's library, opened at run time:
//  - how long loading it takes (what the next movie after the main interface waits for, under
//    the loading screen), and what it adds while loaded: shared-library files mapped and
//    resident memory;
//  - 20 movies (the logo, to its first picture) opened and closed one after another: the
//    library goes after each, and the resident size must not grow from the first to the last.
//    KIV_BENCH_KEEP_LIBRARY=1 holds the library for the whole run instead, for comparison;
//    KIV_BENCH_MOVIE_CYCLES sets another count.

#include "core/SceneObject.h"
#include "media/MediaSystem.h"
#include "media/VideoPlayer.h"
#include "media/internal/MpvDecoder.h"
#include "media/internal/MpvLibrary.h"
#include "testing/Harness.h"

#include "MediaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <set>
#include <string>

namespace {

using namespace platform;
using namespace mediabench;
using media::MpvLibrary;

// Distinct shared-library files mapped into this process.
int sharedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string file = line.substr(slash);
        if (file.find(".so") != std::string::npos) files.insert(file);
    }
    return int(files.size());
}

void BM_DecoderLibraryLoad(benchmark::State& state) {
    if (!MpvLibrary::unloadsWhenUnused()) return state.SkipWithError("this build keeps the library loaded");
    const int before = sharedLibraries();
    const double rssBefore = currentRssMiB();
    int loaded = 0;
    double rssLoaded = 0;
    for (auto _ : state) {
        std::string error;
        auto library = MpvLibrary::acquire(error);
        if (!library) return state.SkipWithError(error.c_str());
        state.PauseTiming();
        loaded = sharedLibraries();
        rssLoaded = currentRssMiB();
        state.ResumeTiming();
    }
    state.counters["libraries_unloaded"] = before;
    state.counters["libraries_loaded"] = loaded;
    state.counters["libraries_after"] = sharedLibraries();
    state.counters["rss_unloaded_MiB"] = rssBefore;
    state.counters["rss_loaded_MiB"] = rssLoaded;
    state.counters["rss_after_MiB"] = currentRssMiB();
}
BENCHMARK(BM_DecoderLibraryLoad)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoviesUnloadingTheLibraryEachTime(benchmark::State& state) {
    mallopt(M_ARENA_MAX, 2); // as the app does (app/main.cpp)
    for (auto _ : state) {
        Harness h(realBackends());
        std::string error;
        const bool keep = std::getenv("KIV_BENCH_KEEP_LIBRARY") != nullptr;
        auto kept = keep ? MpvLibrary::acquire(error) : nullptr;
        MediaSystem::current().movieAudioOutput("null");
        auto& player = SceneObject::create("Player").addComponent<VideoPlayer>();
        bool shown = false, failed = false;
        player.events.subscribe([&](VideoPlayer&, VideoEventType t, VideoErrorCode) {
            shown |= t == VideoEventType::FirstFrameReady;
            failed |= t == VideoEventType::Error;
        });
        double rssFirst = 0, rssTenth = 0;
        int librariesClosed = 0;
        const char* count = std::getenv("KIV_BENCH_MOVIE_CYCLES");
        const int cycles = count ? std::max(10, std::atoi(count)) : 20;
        for (int i = 0; i < cycles; ++i) {
            shown = failed = false;
            player.openVideo(VideoPathKind::RelativeToStreamingAssets, "logo.mp4", true);
            if (!runFrames(h, [&] { return shown || failed; }, 20) || failed)
                return state.SkipWithError("a movie did not open");
            player.close();
            media::MpvDecoder::awaitEndings(); // the movie ends in the background
            if (i == 0) rssFirst = currentRssMiB();
            if (i == 9) rssTenth = currentRssMiB();
            librariesClosed = sharedLibraries();
            if (!keep && MpvLibrary::loaded() == MpvLibrary::unloadsWhenUnused())
                return state.SkipWithError("the library did not go with the movie");
        }
        state.counters["rss_after_first_MiB"] = rssFirst;
        state.counters["rss_after_10th_MiB"] = rssTenth;
        state.counters["rss_after_last_MiB"] = currentRssMiB();
        state.counters["libraries_closed"] = librariesClosed;
        state.counters["loads"] = MpvLibrary::loads();
        state.counters["peak_rss_MiB"] = peakRssMiB();
    }
}
BENCHMARK(BM_MoviesUnloadingTheLibraryEachTime)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
