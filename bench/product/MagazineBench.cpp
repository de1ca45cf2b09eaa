// The magazine scene turning 200 spreads forward and back again, one spread a key press, on a
// copy of the magazine's resources grown to 200 spreads (pages 0..399: every spread and detail
// picture is a file of its own, linked to one of the real eight spreads' pictures, so each one is
// decoded when its turn comes, as in a real magazine of that size). Each turn runs in one frame:
// the key, the viewer's cache window (one spread picture in, one out, the new spread's four
// detail pictures), the page areas, the drawing of the whole 1280 x 720 frame with the software
// renderer. Reported: the longest frame of a turn (target < 30 ms), the resident memory and its
// peak when spread 10 and spread 200 are shown (within the window, the peak stays where it was
// at spread 10) and the most spread pictures held at once (the window: 5). The allocator is
// capped at two arenas, as the app caps it.
//   bench_product --benchmark_filter=Magazine

#include "core/SceneObject.h"
#include "interface/revista/VirtualRevista.h"
#include "io/Paths.h"
#include "scenes/Revista/RevistaScene.h"
#include "scenes/SceneNames.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using KivUtils::Interface::VirtualRevista::VirtualRevista;

constexpr int SPREADS = 200;

// kB of the process's resident memory ("VmRSS") or its peak ("VmHWM").
double statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
    return 0;
}

// The magazine's resources with 200 spreads, in a temporary folder.
fs::path bigMagazine() {
    fs::path from;
    {
        Harness repository; // the repository's assets
        from = Paths::resourcesFolder();
    }
    const fs::path root = fs::temp_directory_path() / ("kiv-magazine-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path r = root / "Resources";
    fs::create_directories(r);
    for (const char* part : {"Layouts", "Fonts", "Draw", "ProductConfig.json"})
        fs::copy(from / part, r / part, fs::copy_options::recursive);
    fs::create_directories(r / "revista" / "spreads");
    fs::create_directories(r / "revista" / "real");
    fs::copy(from / "revista" / "ui", r / "revista" / "ui", fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(from / "revista"))
        if (e.is_regular_file() && e.path().extension() == ".png")
            fs::copy(e.path(), r / "revista" / "real" / e.path().filename());
    for (const auto& e : fs::directory_iterator(from / "revista" / "spreads"))
        fs::copy(e.path(), r / "revista" / "real" / ("spread_" + e.path().filename().string()));
    std::ostringstream spreads;
    for (int i = 0; i < SPREADS; ++i) {
        const int n = 2 * i, real = 2 * (i % 8);
        spreads << (i ? ", " : "") << "[" << n << ", " << n + 1 << "]";
        fs::create_symlink(r / "revista" / "real" /
                               ("spread_" + std::to_string(real) + "-" + std::to_string(real + 1) + ".png"),
                           r / "revista" / "spreads" /
                               (std::to_string(n) + "-" + std::to_string(n + 1) + ".png"));
        for (int side = 0; side < 2; ++side)
            for (int k = 1; k <= 2; ++k)
                fs::create_symlink(
                    r / "revista" / "real" / (std::to_string(real + side) + "_" + std::to_string(k) + ".png"),
                    r / "revista" / (std::to_string(n + side) + "_" + std::to_string(k) + ".png"));
    }
    std::ofstream(r / "revista" / "Revista.json")
        << R"({"spreads": [)" << spreads.str()
        << R"(], "chapters": [{"title": "A", "page": 100}, {"title": "B", "page": 300}], "contents": [{"title": "A", "page": 100}]})";
    return root;
}

void BM_MagazineTurns200SpreadsForwardAndBack(benchmark::State& state) {
    mallopt(M_ARENA_MAX, 2); // as the app does (app/main.cpp)
    const fs::path assets = bigMagazine();
    double total = 0, stillTotal = 0;
    int turns = 0;
    double longest = 0, rss10 = 0, peak10 = 0, rss200 = 0, peak200 = 0, rssEnd = 0, peakEnd = 0;
    std::size_t held = 0;
    for (auto _ : state) {
        HarnessOptions options;
        options.assetsDir = assets;
        Harness h(options);
        h.scenes().registerScene(SceneNames::Revista, buildRevistaScene, revistaSceneAssets());
        h.scenes().registerScene(SceneNames::Interface, [](Scene& s) { s.createObject("Interface"); });
        h.loadScene(SceneNames::Revista);
        h.step(2);
        auto* viewer = SceneObject::find("Revista")->getComponent<VirtualRevista>();
        auto turn = [&](KeyCode key) {
            h.keyDown(key);
            const auto start = Clock::now();
            h.step(); // the turn and its drawing
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, ms);
            total += ms;
            ++turns;
            h.keyUp(key);
            const auto still = Clock::now();
            h.step(); // nothing turns: the frame's own cost
            stillTotal += std::chrono::duration<double, std::milli>(Clock::now() - still).count();
            std::size_t now = 0;
            for (const auto& page : viewer->pages)
                now += page.page != nullptr;
            held = std::max(held, now);
        };
        for (int i = 1; i < SPREADS; ++i) {
            turn(KeyCode::RightArrow);
            if (i == 9) rss10 = statusKb("VmRSS"), peak10 = statusKb("VmHWM");
        }
        rss200 = statusKb("VmRSS"), peak200 = statusKb("VmHWM");
        for (int i = 1; i < SPREADS; ++i)
            turn(KeyCode::LeftArrow);
        rssEnd = statusKb("VmRSS"), peakEnd = statusKb("VmHWM");
        if (viewer->CurrentPageNumber() != 0) state.SkipWithError("the journey back did not reach page 0");
    }
    fs::remove_all(assets);
    state.counters["longest_turn_ms"] = longest;
    state.counters["mean_turn_ms"] = turns ? total / turns : 0;
    state.counters["mean_frame_between_turns_ms"] = turns ? stillTotal / turns : 0;
    state.counters["rss_at_10_MiB"] = rss10 / 1024;
    state.counters["peak_at_10_MiB"] = peak10 / 1024;
    state.counters["rss_at_200_MiB"] = rss200 / 1024;
    state.counters["peak_at_200_MiB"] = peak200 / 1024;
    state.counters["rss_back_at_1_MiB"] = rssEnd / 1024;
    state.counters["peak_back_at_1_MiB"] = peakEnd / 1024;
    state.counters["spreads_held_max"] = double(held);
}
BENCHMARK(BM_MagazineTurns200SpreadsForwardAndBack)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
