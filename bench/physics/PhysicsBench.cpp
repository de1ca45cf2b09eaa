// Point and ray queries among 1,000 colliders, and physics steps of falling bodies.
// Target: every collider under a point among 1,000 in under 20 us.

#include "core/SceneObject.h"
#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "physics/Physics2D.h"
#include "physics/PhysicsSubsystem.h"
#include "physics/Rigidbody2D.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace platform;

namespace {
constexpr float Area = 40; // colliders spread over a 40 x 40 square

// 1,000 boxes and circles of 1..3 units, some turned, a few triggers: a busy scene.
std::vector<SceneObject*> scatter(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-Area / 2, Area / 2), size(1, 3), angle(0, 90);
    std::vector<SceneObject*> out;
    for (int i = 0; i < count; ++i) {
        auto& o = SceneObject::create("c" + std::to_string(i));
        o.transform().position({pos(rng), pos(rng), 0});
        if (i % 3 == 0) {
            o.addComponent<CircleCollider2D>(size(rng) / 2);
        } else {
            o.transform().eulerAngles({0, 0, angle(rng)});
            auto& b = o.addComponent<BoxCollider2D>(Vec2{size(rng), size(rng)});
            b.isTrigger(i % 10 == 0);
        }
        out.push_back(&o);
    }
    return out;
}

std::vector<Vec2> probes() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-Area / 2, Area / 2);
    std::vector<Vec2> out(256);
    for (auto& p : out) p = {pos(rng), pos(rng)};
    return out;
}

void OverlapPointAll1000(benchmark::State& state) {
    Harness h;
    scatter(1000);
    auto points = probes();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto found = Physics2D::overlapPointAll(points[i++ % points.size()]);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits/query"] = double(hits) / double(state.iterations());
}
BENCHMARK(OverlapPointAll1000);

// The same after code moved one collider: every query first brings all 1,000 up to date.
void OverlapPointAll1000AfterAMove(benchmark::State& state) {
    Harness h;
    auto objects = scatter(1000);
    auto points = probes();
    std::size_t i = 0;
    for (auto _ : state) {
        auto& t = objects[i % objects.size()]->transform();
        t.position(t.position() + Vec3(0.001f, 0, 0));
        auto found = Physics2D::overlapPointAll(points[i++ % points.size()]);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(OverlapPointAll1000AfterAMove);

void RaycastAll1000(benchmark::State& state) {
    Harness h;
    scatter(1000);
    auto points = probes();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        Vec2 from = points[i % points.size()], to = points[(i + 1) % points.size()];
        ++i;
        auto found = Physics2D::raycastAll(from, to - from, (to - from).length());
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["hits/ray"] = double(hits) / double(state.iterations());
}
BENCHMARK(RaycastAll1000);

// One physics step (world step, poses written back, contacts delivered) with 100 dynamic
// bodies piling onto a floor.
void Step100FallingBodies(benchmark::State& state) {
    Harness h;
    SceneObject::create("Floor").addComponent<BoxCollider2D>(Vec2{60, 1});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-25, 25), y(2, 30);
    for (int i = 0; i < 100; ++i) {
        auto& o = SceneObject::create("b" + std::to_string(i));
        o.transform().position({x(rng), y(rng), 0});
        o.addComponent<CircleCollider2D>(0.5f);
        o.addComponent<Rigidbody2D>();
    }
    auto& physics = *h.runtime().backend<PhysicsSubsystem>();
    for (auto _ : state) physics.physicsStep(0.02);
}
BENCHMARK(Step100FallingBodies)->Unit(benchmark::kMicrosecond);
} // namespace
