// Reading layout files: building the gallery's layout (about 90 objects, from the file on
// each run, as a scene load does) and checking it without building anything.

#include "core/Engine.h"
#include "layout/Layout.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

void BM_BuildGalleryLayout(benchmark::State& state) {
    Harness h;
    for (auto _ : state) {
        SceneObject& root = Layout::load("UiGallery")->instantiate();
        state.PauseTiming();
        Engine::current().destroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildGalleryLayout)->Unit(benchmark::kMillisecond);

void BM_CheckGalleryLayout(benchmark::State& state) {
    Harness h;
    for (auto _ : state)
        benchmark::DoNotOptimize(Layout::load("UiGallery")->check());
}
BENCHMARK(BM_CheckGalleryLayout)->Unit(benchmark::kMillisecond);

} // namespace
