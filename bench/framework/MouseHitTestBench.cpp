// The pointer processor with 500 overlapping clickable sprites under the pointer, on nine
// numbered sorting layers with mixed orders. Target: under 0.2 ms for a frame's pointer work.

#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/SpriteMouseEvent.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

using namespace platform;
using namespace KivUtils::Events;

namespace {

struct PileOfSprites {
    Harness h;
    std::int64_t events = 0;
    Vec3 pointer;

    explicit PileOfSprites(int count) {
        h.scenes().registerScene("Bench", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
        });
        h.loadScene("Bench");
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
        std::uniform_int_distribution<int> layer(1, 9), order(-50, 50);
        for (int i = 0; i < count; ++i) {
            auto& o = SceneObject::create("card" + std::to_string(i));
            o.transform().position({jitter(rng), jitter(rng), 0});
            o.addComponent<BoxCollider2D>(Vec2{3, 3}); // all of them cover the origin
            auto& r = o.addComponent<SpriteRenderer>();
            r.sortingLayerName("Layer" + std::to_string(layer(rng)));
            r.sortingOrder(order(rng));
            o.addComponent<SpriteMouseEvent>().MouseEvent.subscribe(
                [this](SpriteRenderer*, MouseEventType) { ++events; });
        }
        MouseEventProccessor::Instance().captureMouseMouveEvents = true;
        Vec3 centre = Camera::main()->worldToScreenPoint({0, 0, 0});
        pointer = {centre.x, centre.y, 0};
        h.pointerMove({pointer.x, pointer.y});
        h.step();
    }
};

void BM_HitTest500Overlapping(benchmark::State& state) {
    PileOfSprites pile(500);
    auto& processor = MouseEventProccessor::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(processor.hitTest(pile.pointer));
}
BENCHMARK(BM_HitTest500Overlapping)->Unit(benchmark::kMicrosecond);

// A frame with the button held: PRESSED and OVER, two hit tests.
void BM_PointerFrameHeld500(benchmark::State& state) {
    PileOfSprites pile(500);
    pile.h.pointerDown({pile.pointer.x, pile.pointer.y});
    pile.h.step(2); // the frame after the press: held only
    auto& processor = MouseEventProccessor::Instance();
    for (auto _ : state) processor.checkPosition(pile.pointer);
    state.counters["events/frame"] = double(pile.events) / double(state.iterations() + 2);
}
BENCHMARK(BM_PointerFrameHeld500)->Unit(benchmark::kMicrosecond);

// The busiest frame: pressed and released at once, DOWN, UP, CLICK and OVER, three hit tests.
void BM_PointerFrameTap500(benchmark::State& state) {
    PileOfSprites pile(500);
    pile.h.pointerDown({pile.pointer.x, pile.pointer.y});
    pile.h.pointerUp({pile.pointer.x, pile.pointer.y});
    pile.h.step();
    auto& processor = MouseEventProccessor::Instance();
    for (auto _ : state) processor.checkPosition(pile.pointer);
}
BENCHMARK(BM_PointerFrameTap500)->Unit(benchmark::kMicrosecond);

} // namespace
