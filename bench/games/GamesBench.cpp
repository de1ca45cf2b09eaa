// The game toolkit's hot paths. GenerateCalc under the strictest carry settings (a carry or
// borrow required at exactly the given digit positions): calls per second and the share of
// calls that use up all MAX_GEN_ITTERATIONS attempts. getNeighbors for every cell of a
// 10 x 10 board, with and without diagonals: target under 50 us for the 100 cells.

#include "core/SceneObject.h"
#include "games/GridConstrucor.h"
#include "games/GridRep.h"
#include "games/RandomSource.h"
#include "games/SimpleCalcGenerator.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

using namespace platform;
using namespace KivUtils::GameUtil;
using namespace KivUtils::MathUtil;

namespace {

struct Strict {
    int termMax, resultMax;
    std::vector<bool> spots;
    bool subtraction;
    int gameLength; // > 0: remembered exercises, forgotten every gameLength calls (a new game)
};

// 0: sums and differences to 99 carrying or borrowing in the units only; 1: to 999, in the
// units and tens but not the hundreds; 2: as 1, additions only; 3: to 99 in both positions,
// which no exercise can (every call uses all its attempts); 4: a game of 20 remembered
// exercises "over ten" (terms and result to 20, carrying in the units).
const Strict STRICT[] = {{99, 99, {false, true}, true, 0},
                         {999, 999, {false, true, true}, true, 0},
                         {999, 999, {false, true, true}, false, 0},
                         {99, 99, {true, true}, true, 0},
                         {19, 20, {false, true}, true, 20}};

void BM_GenerateCalcStrictCarry(benchmark::State& state) {
    const Strict& s = STRICT[state.range(0)];
    Harness h;
    h.scenes().registerScene("Bench", [](Scene&) {});
    h.loadScene("Bench");
    RandomSource::seed(11);
    auto& gen = SceneObject::create("Gen").addComponent<SimpleCalcGenerator>();
    gen.useSubstraction = s.subtraction;
    gen.firstTermRange = NumberRange(1, s.termMax);
    gen.secondTermRange = NumberRange(1, s.termMax);
    gen.resultRange = NumberRange(0, s.resultMax);
    gen.mustHaveTrecere = gen.specialTrecereCheck = true;
    gen.specialTrecereCheckParams = s.spots;
    gen.Configure();
    std::int64_t calls = 0, exhausted = 0;
    for (auto _ : state) {
        if (s.gameLength > 0 && calls % s.gameLength == 0) gen.generated.clear();
        auto calc = gen.GenerateCalc(s.gameLength > 0);
        ++calls;
        if (!calc) ++exhausted;
        benchmark::DoNotOptimize(calc);
    }
    state.SetItemsProcessed(calls);
    state.counters["calls_per_s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    state.counters["share_at_max_iterations"] =
        calls ? static_cast<double>(exhausted) / static_cast<double>(calls) : 0;
}
BENCHMARK(BM_GenerateCalcStrictCarry)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_GridNeighborsEveryCell10x10(benchmark::State& state) {
    const bool diagonal = state.range(0) != 0;
    Harness h;
    h.scenes().registerScene("Bench", [](Scene&) {});
    h.loadScene("Bench");
    auto& board = SceneObject::create("Board");
    auto& g = board.addComponent<GridConstrucor>();
    g.rows = g.cols = 10;
    g.CellTemplate = Template("Cell", [](SceneObject& o) { o.addComponent<BoxCollider2D>(Vec2{1, 1}); });
    h.step();
    auto& grid = *board.getComponent<GridRep>();
    std::size_t total = 0;
    for (auto _ : state) {
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                auto n = grid.getNeighbors({x, y}, diagonal);
                total += n.size();
                benchmark::DoNotOptimize(n.data());
            }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_GridNeighborsEveryCell10x10)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
