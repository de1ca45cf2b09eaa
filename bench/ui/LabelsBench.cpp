// A screen of 200 labels: the frame time when they stay the same (the picture is unchanged,
// so the frame is not drawn), when they stay the same but every frame is drawn anyway
// (served from the text cache), and when every label changes its text each frame
// (rasterised every frame).

#include "gfx/GraphicsSystem.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/LayoutGroup.h"
#include "ui/TextCache.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Lays out 200 labels in ten columns, so 20 rows of 34 units take 680 of the canvas's 720 before
// any spacing. The harness argument isn't read, but it obliges the caller to have one running
// before any scene object is made. The returned pointers don't own the labels.
std::vector<Label*> buildScreen(Harness&) {
    Canvas& canvas = ui::createCanvas("Canvas", {1280, 720});
    RectTransform& grid = ui::createRect(canvas.sceneObject(), "Grid");
    grid.stretch();
    auto& g = grid.sceneObject().addComponent<GridLayoutGroup>();
    g.cellSize = {120, 34};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 10;
    std::vector<Label*> labels;
    for (int i = 0; i < 200; ++i)
        labels.push_back(
            &ui::createLabel(grid.sceneObject(), "Întrebarea " + std::to_string(i), nullptr, 18));
    return labels;
}

void unchangedLabels(benchmark::State& state, bool redrawEachFrame) {
    Harness h;
    auto labels = buildScreen(h);
    h.step(2); // first rasterisation
    auto& gfx = *h.runtime().backend<GraphicsSystem>();
    // The total is a running count that already includes the first rasterisation, so the result
    // has to be a difference from this value.
    std::uint64_t before = TextCache::totalRasterizations();
    for (auto _ : state) {
        // Must come before the step: it forces this frame to be drawn although no label has
        // changed.
        if (redrawEachFrame) gfx.invalidate();
        h.step();
    }
    // The divisor is at least 1, so a run without iterations doesn't divide by zero. For example,
    // 400 rasterisations over 2 iterations report 200 per frame.
    state.counters["rasterised_per_frame"] = double(TextCache::totalRasterizations() - before) /
                                             double(std::max<std::int64_t>(1, state.iterations()));
}

void BM_Frame200LabelsUnchanged(benchmark::State& state) {
    unchangedLabels(state, false);
}
BENCHMARK(BM_Frame200LabelsUnchanged)->Unit(benchmark::kMillisecond);

void BM_Frame200LabelsUnchangedRedrawn(benchmark::State& state) {
    unchangedLabels(state, true);
}
BENCHMARK(BM_Frame200LabelsUnchangedRedrawn)->Unit(benchmark::kMillisecond);

void BM_Frame200LabelsChangingEveryFrame(benchmark::State& state) {
    Harness h;
    auto labels = buildScreen(h);
    h.step(2);
    std::uint64_t before = TextCache::totalRasterizations();
    int frame = 0;
    for (auto _ : state) {
        // Raised before use, so the first timed texts end in " / 1" and already differ from those
        // buildScreen set.
        ++frame;
        // Building the 200 strings happens inside the timed loop, so their cost is part of the
        // reported time.
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->text("Întrebarea " + std::to_string(i) + " / " + std::to_string(frame));
        h.step();
    }
    state.counters["rasterised_per_frame"] = double(TextCache::totalRasterizations() - before) /
                                             double(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_Frame200LabelsChangingEveryFrame)->Unit(benchmark::kMillisecond);

// Times a frame with a canvas but no labels, a base to subtract from the label benchmarks.
void BM_FrameEmptyScreen(benchmark::State& state) {
    Harness h;
    ui::createCanvas("Canvas", {1280, 720});
    h.step(2);
    for (auto _ : state)
        h.step();
}
BENCHMARK(BM_FrameEmptyScreen)->Unit(benchmark::kMillisecond);

} // namespace
