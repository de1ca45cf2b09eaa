// The bee's meadow (cap4game1) played for one minute of game time (3,600 frames of 1/60 s) on
// the software renderer at 1280 x 720, headless: a player flies the bee to a wrong flower and
// then to the right one in every row, home to the hive, and starts again (the loads are not
// counted; the child's score file is open, as the chapter screen leaves it). Each frame (input,
// steps, physics, camera, drawing; the end of a game with its score written) is timed on the
// wall clock.
// Target: the longest frame within 16.7 ms.
//   bench_arcade

#include "common/ArrayUtils.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "games/BeeMeadowGame.h"
#include "games/GameScores.h"
#include "scenes/Cap4Game1/Cap4Game1Scene.h"
#include "scenes/SceneNames.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// This thread's processor time: on a busy machine the wall clock also counts the waits for a core.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Presses what a child would: line up with the flower it wants, then fly right to it.
class Player {
public:
    explicit Player(Harness& h) : _h(h) {}

    void begin() {
        _game = SceneObject::find("Cap4Game1")->getComponent<BeeMeadowGame>();
        _bee = SceneObject::find("Cap4Game1/Bee");
        _row = -1;
    }
    bool playing() const { return _game && !_game->finished(); }
    int row() const { return _game ? _game->currentRow() + (_game->finished() ? 1 : 0) : -1; }

    void decide() {
        if (!_game || !_bee) return;
        const Vec3 at = _bee->transform().position();
        if (_game->currentRow() != _row) { // a new row: a wrong flower first, then the right one
            _row = _game->currentRow();
            _wantWrong = true;
        }
        KeyCode vertical = KeyCode::None, horizontal = KeyCode::RightArrow; // home to the hive
        if (_row < int(_game->rows.size())) {
            const auto& row = _game->rows[std::size_t(_row)];
            for (const auto& f : row.flowers)
                if (!f.inPlay) _wantWrong = false; // the wrong one is gray now
            const BeeMeadowGame::Flower* target = nullptr;
            for (const auto& f : row.flowers)
                if (f.inPlay && (f.value == row.question.right()) != _wantWrong) target = &f;
            if (target) {
                const Vec3 to = target->object->transform().position();
                if (std::fabs(to.y - at.y) > 0.07f) {
                    vertical = to.y > at.y ? KeyCode::UpArrow : KeyCode::DownArrow;
                    // Away from the row while changing lines, so that no other flower is brushed.
                    horizontal = at.x > to.x - 1.8f ? KeyCode::LeftArrow : KeyCode::None;
                }
            }
        }
        press(_vertical, vertical);
        press(_horizontal, horizontal);
    }
    void release() {
        press(_vertical, KeyCode::None);
        press(_horizontal, KeyCode::None);
    }

private:
    void press(KeyCode& held, KeyCode wanted) {
        if (held == wanted) return;
        if (held != KeyCode::None) _h.keyUp(held);
        if (wanted != KeyCode::None) _h.keyDown(wanted);
        held = wanted;
    }
    Harness& _h;
    BeeMeadowGame* _game = nullptr;
    SceneObject* _bee = nullptr;
    int _row = -1;
    bool _wantWrong = true;
    KeyCode _vertical = KeyCode::None, _horizontal = KeyCode::None;
};

void Arcade_LongestFrameOfAMinute(benchmark::State& state) {
    for (auto _ : state) {
        Harness h;
        h.scenes().registerScene(SceneNames::Cap4Game1, buildCap4Game1Scene, cap4Game1Assets());
        h.scenes().registerScene(SceneNames::Outro, [](Scene& s) { s.createObject("Outro"); });
        KivUtils::Common::ArrayUtils::seed(7);
        // The chapter screen the game is started from has read the child's scores already.
        GameScores::forChapter(BeeMeadowGame::CHAPTER, 1);
        Player player(h);
        std::vector<double> frames;
        std::vector<double> cpu; // the same frames in this thread's processor time (no waiting for a core)
        std::vector<int> rowOf;  // the row being played in each frame (8: flying home)
        int games = 0;
        while (frames.size() < 3600) {
            if (!SceneObject::find("Cap4Game1")) {
                player.release();
                h.loadScene(SceneNames::Cap4Game1);
                h.step(); // the first frame of a scene pays for its pictures' first upload
                player.begin();
                ++games;
            }
            player.decide();
            const auto t0 = Clock::now();
            const double c0 = threadCpuMs();
            h.step();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            cpu.push_back(threadCpuMs() - c0);
            rowOf.push_back(player.row());
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double f : frames)
            sum += f;
        state.SetIterationTime(sorted.back() / 1000);
        state.counters["longest_ms"] = sorted.back();
        state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters["mean_ms"] = sum / double(frames.size());
        state.counters["games"] = games;
        state.counters["longest_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end());
        if (std::getenv("KIV_BENCH_SLOWEST")) {
            std::vector<std::size_t> order(frames.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(), [&](auto a, auto b) { return frames[a] > frames[b]; });
            for (std::size_t i = 0; i < 8 && i < order.size(); ++i)
                std::printf("frame %zu (row %d): %.2f ms (processor %.2f ms)\n", order[i], rowOf[order[i]],
                            frames[order[i]], cpu[order[i]]);
        }
        state.counters["frames_over_16_7ms"] =
            double(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 16.7; }));
    }
}
BENCHMARK(Arcade_LongestFrameOfAMinute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
