// A frame (update and drawing, 1280 x 720, headless software renderer) of a full scene, the
// widget gallery's layout (a full-view background, sprites on several layers, every widget,
// text, particles), with and without the product's loading screen fading over it. The
// screen's parts change their alpha every frame as the fade's tweens do. Target: the fading
// frame within 16.7 ms (60 Hz).
//   bench_framework --benchmark_filter=LoadingScreen

#include "core/SceneObject.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/LoadingScreen.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace platform;
using KivUtils::Interface::LoadingScreen;

void buildFullScene() {
    Layout::load("UiGallery")->instantiate(nullptr, [](SceneObject& root) {
        // The gallery's background is a gradient made in code; a plain one does here.
        if (auto* background = bind<SpriteRenderer>(root, "Background"))
            background->sprite(
                Sprite::create(Texture::solid(Color::fromBytes(200, 225, 245), 1, 64), {0.5f, 0.5f}, 1));
    });
}

void setAlpha(LoadingScreen& screen, float alpha) {
    for (auto* r : screen.sceneObject().getComponentsInChildren<SpriteRenderer>(true))
        r->color({1, 1, 1, alpha});
}

void LoadingScreen_FadingOverAFullScene(benchmark::State& state) {
    Harness h;
    buildFullScene();
    auto& screen = *loadingScreenPrefab().instantiate().getComponent<LoadingScreen>();
    h.step(2);
    std::int64_t frame = 0;
    for (auto _ : state) {
        setAlpha(screen, 0.5f + 0.45f * std::sin(float(frame++) * 0.1f));
        h.step();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LoadingScreen_FadingOverAFullScene)->Unit(benchmark::kMillisecond);

// The same frame without the loading screen, for comparison.
void LoadingScreen_FullSceneAlone(benchmark::State& state) {
    Harness h;
    buildFullScene();
    h.step(2);
    for (auto _ : state)
        h.step();
}
BENCHMARK(LoadingScreen_FullSceneAlone)->Unit(benchmark::kMillisecond);

} // namespace
