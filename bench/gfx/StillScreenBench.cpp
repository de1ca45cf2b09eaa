// The frame loop's cost on a still screen: the gallery scene without its particles, whose
// picture stays the same from frame to frame. "still" is what the frame loop costs now (the
// frame is recorded, found unchanged and neither drawn nor presented); "redrawn" draws
// every frame anyway, as the loop did before. `core_pct_at_60Hz` is the share of one core
// (per cent, process CPU time) such frames take at 60 frames a second.
//   bench_gfx --benchmark_filter=Still

#include "UiGallery.h"
#include "scenes/SceneNames.h"

#include "core/SceneObject.h"
#include "gfx/GraphicsSystem.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using namespace platform;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void stillGallery(benchmark::State& state, bool redrawEachFrame) {
    Harness h;
    h.scenes().registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
    h.loadScene(SceneNames::UiGallery);
    if (SceneObject* sparks = h.scenes().activeScene().find("Sparks")) sparks->setActive(false);
    h.step(60); // laid out, rasterised, colour fades over
    auto& gfx = *h.runtime().backend<GraphicsSystem>();
    const std::uint64_t drawn = gfx.framesDrawn();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        if (redrawEachFrame) gfx.invalidate();
        h.step();
    }
    const double cpu = processCpuSeconds() - cpuBefore;
    const double frames = double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["drawn_per_frame"] = double(gfx.framesDrawn() - drawn) / frames;
    state.counters["core_pct_at_60Hz"] = cpu / frames * 60 * 100;
}

void Still_Gallery(benchmark::State& state) {
    stillGallery(state, false);
}
BENCHMARK(Still_Gallery)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void Still_GalleryRedrawn(benchmark::State& state) {
    stillGallery(state, true);
}
BENCHMARK(Still_GalleryRedrawn)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace
