// The engine core under load: a frame over many objects, many routines resumed, many tweens
// advanced, one event with many handlers. Each frame is 1/60 s on a manual clock.

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Event.h"
#include "core/Log.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "core/Tween.h"
#include "core/TweenManager.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace platform;

namespace {

constexpr Ticks FrameTicks = TicksPerSecond / 60;

// An engine with console output off, stepped one frame per call.
class BenchEngine {
public:
    BenchEngine() { Console::stderrEnabled(false); }
    ~BenchEngine() { Console::stderrEnabled(true); }
    void frame() {
        clock.advance(FrameTicks);
        engine.step();
    }
    ManualClock clock;
    Engine engine{clock};
};

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void update() override { angle += 1.5f; }
};

void BM_EmptyFrame(benchmark::State& state) {
    BenchEngine b;
    for (auto _ : state) b.frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Target: under 0.5 ms for 10,000 objects with one component each.
void BM_FrameStepObjects(benchmark::State& state) {
    BenchEngine b;
    const auto count = int(state.range(0));
    for (int i = 0; i < count; ++i) SceneObject::create("o" + std::to_string(i)).addComponent<Spinner>();
    b.frame(); // starts them
    for (auto _ : state) b.frame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameStepObjects)->Arg(10'000)->Unit(benchmark::kMicrosecond);

Routine everyFrame(int* resumes) {
    while (true) {
        co_await NextFrame{};
        ++*resumes;
    }
}

// Target: under 0.1 ms for 1,000 routines resumed in one frame (the frame itself included).
void BM_FrameResumingRoutines(benchmark::State& state) {
    BenchEngine b;
    const auto count = int(state.range(0));
    auto& host = SceneObject::create("host").addComponent<Spinner>();
    int resumes = 0;
    for (int i = 0; i < count; ++i) host.startRoutine(everyFrame(&resumes));
    b.frame();
    for (auto _ : state) b.frame();
    if (resumes < count * int(state.iterations())) state.SkipWithError("routines did not resume every frame");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1'000)->Unit(benchmark::kMicrosecond);

Routine waitSeconds(int* resumes) {
    while (true) {
        co_await WaitSeconds{0.25};
        ++*resumes;
    }
}

// Timed waits that are mostly not due: the cost of checking them.
void BM_FrameCheckingTimedRoutines(benchmark::State& state) {
    BenchEngine b;
    const auto count = int(state.range(0));
    auto& host = SceneObject::create("host").addComponent<Spinner>();
    int resumes = 0;
    for (int i = 0; i < count; ++i) host.startRoutine(waitSeconds(&resumes));
    for (auto _ : state) b.frame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameCheckingTimedRoutines)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// Target: under 0.1 ms for 1,000 running tweens advanced one frame (the frame itself included).
void BM_FrameAdvancingTweens(benchmark::State& state) {
    BenchEngine b;
    const auto count = int(state.range(0));
    auto& target = SceneObject::create("target");
    std::vector<float> values(std::size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[std::size_t(i)];
        tweenFloat(&target, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0)
            .ease(Ease::OutQuad)
            .loops(-1, LoopType::Yoyo);
    }
    b.frame();
    for (auto _ : state) b.frame();
    if (b.engine.tweens().activeCount() != std::size_t(count)) state.SkipWithError("tweens ended");
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameAdvancingTweens)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// Making the tweens: each builder call finds its tween by handle.
void BM_CreateTweens(benchmark::State& state) {
    BenchEngine b;
    const auto count = int(state.range(0));
    auto& target = SceneObject::create("target");
    float value = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            tweenFloat(&target, [&] { return value; }, [&](float x) { value = x; }, 1.0f, 1.0)
                .ease(Ease::OutBack)
                .delay(0.1)
                .onComplete([] {});
        state.PauseTiming();
        killTweens(&target);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateTweens)->Arg(1'000)->Unit(benchmark::kMicrosecond);

class Listener : public Component {
public:
    int sum = 0;
    void onValue(int v) { sum += v; }
};

// Target: under 0.05 ms for one raise with 1,000 handlers.
void BM_RaiseEventFreeHandlers(benchmark::State& state) {
    const auto count = int(state.range(0));
    Event<int> event;
    long long sum = 0;
    for (int i = 0; i < count; ++i) event.subscribe([&sum](int v) { sum += v; });
    for (auto _ : state) event.raise(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaiseEventFreeHandlers)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// The same through component member functions (each checks its component is alive).
void BM_RaiseEventComponentHandlers(benchmark::State& state) {
    BenchEngine b;
    const auto count = int(state.range(0));
    Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < count; ++i) {
        auto& l = SceneObject::create("l").addComponent<Listener>();
        event.subscribe(&l, &Listener::onValue);
        listeners.push_back(&l);
    }
    for (auto _ : state) event.raise(1);
    if (listeners.front()->sum != int(state.iterations())) state.SkipWithError("handlers not called");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaiseEventComponentHandlers)->Arg(1'000)->Unit(benchmark::kMicrosecond);

} // namespace
