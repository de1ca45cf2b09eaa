// Frame time to draw 2,000 sprites at 1280 x 720: on the off-screen software renderer, and
// on the window's accelerated renderer when a display is present (run under `xvfb-run -a`).
//   bench_gfx --benchmark_filter=Sprites

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SpriteRenderer.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace platform;

constexpr int SpriteCount = 2000;

// kind 0: plain sprites; 1: each tinted with its own alpha; 2: tinted and turned.
void buildSprites(Scene& scene, int kind) {
    auto& cam = scene.createObject("Main Camera");
    cam.tag("MainCamera");
    cam.addComponent<Camera>().orthographicSize(3.6f);
    const SpritePtr sprite = Sprite::load("Gallery/flower", {0.5f, 0.5f}, 100);
    std::uint32_t seed = 12345;
    auto next = [&] { return float((seed = seed * 1664525u + 1013904223u) >> 8) / float(1u << 24); };
    for (int i = 0; i < SpriteCount; ++i) {
        auto& o = scene.createObject("s");
        o.transform().localPosition({next() * 12.8f - 6.4f, next() * 7.2f - 3.6f, 0});
        if (kind == 2) o.transform().localEulerAngles({0, 0, next() * 360});
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite(sprite);
        r.sortingOrder(i % 7);
        if (kind >= 1) r.color(Color(1, 0.8f, 0.8f, 0.5f + next() * 0.5f));
    }
}

void runFrames(benchmark::State& state, GraphicsSystem& g) {
    for (auto _ : state) {
        g.invalidate(); // the same sprites each time: draw them all the same
        g.render();
        benchmark::DoNotOptimize(g.renderer().drawCalls());
    }
    state.counters["sprites"] = SpriteCount;
}

void Sprites_Software(benchmark::State& state) {
    Harness h;
    buildSprites(h.scenes().activeScene(), int(state.range(0)));
    h.step();
    runFrames(state, *h.runtime().backend<GraphicsSystem>());
}
BENCHMARK(Sprites_Software)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMillisecond);

void Sprites_Window(benchmark::State& state) {
    // The harness keeps tests off the display unless a driver was chosen: choose the display's.
    if (std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "x11", 0);
    Harness h;
    GraphicsOptions o;
    o.width = 1280;
    o.height = 720;
    o.resizable = false;
    auto window = std::make_unique<GraphicsSystem>(o);
    if (window->headless() || !window->accelerated()) {
        state.SkipWithError("no accelerated window (run under xvfb-run -a without SDL_VIDEODRIVER=dummy)");
        return;
    }
    buildSprites(h.scenes().activeScene(), int(state.range(0)));
    h.step();
    runFrames(state, *window);
}
// The GPU works asynchronously: wall-clock time per presented frame is the figure.
BENCHMARK(Sprites_Window)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
