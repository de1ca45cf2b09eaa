/*
 * Checks the frame loop on a clock the harness controls: how many frames run, when they begin, and
 * what quitting, exceptions and shutdown do, along with the harness's own promises. Most tests
 * register a scene builder, load the scene and then let h.runtime().run go up to a limit, or
 * advance frame by frame with h.step. Small components report through pointers to the test's
 * locals or keep their own records. By default time moves in fixed 1/60 s steps; with
 * realTimePacing the component's work moves the clock and the loop sleeps for what is left of the
 * frame.
 */
#include "core/Component.h"
#include "core/Time.h"
#include "gfx/GraphicsSystem.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace platform;

namespace {
struct FrameCounter : Component {
    int* frames;
    explicit FrameCounter(int* f) : frames(f) {}
    void update() override { ++*frames; }
};

struct Quitter : Component {
    int after;
    explicit Quitter(int a) : after(a) {}
    void update() override {
        // The test uses >= on the global frame count, so the request is repeated should a later
        // frame still run.
        if (Time::frameCount() >= after) Application::quit();
    }
};

struct QuitProbe : Component {
    bool* seen;
    explicit QuitProbe(bool* s) : seen(s) {}
    void onApplicationQuit() override { *seen = true; }
};
} // namespace

TEST(Runtime, FixedStepRunsExactlyTheRequestedFrames) {
    Harness h;
    int frames = 0;
    h.scenes().registerScene("S", [&](Scene& s) { s.createObject("c").addComponent<FrameCounter>(&frames); });
    h.scenes().loadScene("S");
    h.runtime().run({.frames = 90});
    EXPECT_EQ(frames, 90);
    EXPECT_DOUBLE_EQ(Time::time(), 1.5); // 90 frames of exactly 1/60 s
}

TEST(Runtime, SecondsLimitFollowsTheClock) {
    Harness h;
    int frames = 0;
    h.scenes().registerScene("S", [&](Scene& s) { s.createObject("c").addComponent<FrameCounter>(&frames); });
    h.scenes().loadScene("S");
    // Two seconds at 60 frames a second make 120 frames.
    h.runtime().run({.seconds = 2.0});
    EXPECT_EQ(frames, 120);
}

TEST(Runtime, QuitEndsTheLoopAndTellsComponents) {
    Harness h;
    bool quitSeen = false;
    bool quittingRaised = false;
    Application::quitting().subscribe([&] { quittingRaised = true; });
    h.scenes().registerScene("S", [&](Scene& s) {
        auto& o = s.createObject("c");
        o.addComponent<Quitter>(10);
        o.addComponent<QuitProbe>(&quitSeen);
    });
    h.scenes().loadScene("S");
    // The 1000 frames are only an upper bound: if the quit request were ignored, the test would
    // fail on the count rather than run for ever.
    h.runtime().run({.frames = 1000});
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_TRUE(quitSeen);
    EXPECT_TRUE(quittingRaised);
}

TEST(Runtime, UsesTheChosenDataFolderAndSavesPreferencesAtShutdown) {
    Harness h;
    EXPECT_EQ(Paths::persistentDataFolder(), h.dataDir());
    // The test never calls save() itself, so the value can only reach the disk through shutdown().
    Preferences::instance().setInt("answer", 42);
    h.runtime().shutdown();
    // Drops the instance held in memory; the next instance() call has to read the value back from
    // the data folder.
    Preferences::resetInstance();
    EXPECT_EQ(Preferences::instance().getInt("answer"), 42);
}

TEST(Runtime, AnExceptionInAFrameStepIsLoggedAndTheLoopGoesOn) {
    struct Thrower : Component {
        int* frames;
        explicit Thrower(int* f) : frames(f) {}
        void update() override {
            // Counts before throwing, so a frame whose update fails is still counted.
            ++*frames;
            throw std::runtime_error("boom in update");
        }
    };
    Harness h;
    int frames = 0;
    h.scenes().registerScene("S", [&](Scene& s) { s.createObject("t").addComponent<Thrower>(&frames); });
    h.scenes().loadScene("S");
    h.step(3);
    EXPECT_EQ(frames, 3);
    // One log entry for each of the three frames: the component keeps being updated after it has
    // thrown.
    EXPECT_EQ(h.countLogs(LogKind::Exception), 3);
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "boom in update"));
}

TEST(Harness, AdvanceSecondsStepsWholeFrames) {
    Harness h;
    h.advanceSeconds(0.5);
    EXPECT_EQ(Time::frameCount(), 30);
    h.advanceSeconds(0.001); // always at least one frame
    EXPECT_EQ(Time::frameCount(), 31);
}

TEST(Harness, InjectedInputReachesTheNextFrame) {
    Harness h;
    h.keyDown(KeyCode::Space);
    // Injected input waits for the next frame, so nothing is held yet.
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    h.step();
    // "Down" is true for one frame only, while getKey stays true as long as the key is held.
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
    h.pointerDown({10, 20});
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
}

TEST(Harness, EachHarnessHasAFreshDataFolderAndCleanStatics) {
    std::filesystem::path first;
    {
        // The inner scope ends this harness before the second is made; its destruction must remove
        // the folder.
        Harness h;
        first = h.dataDir();
        // Set to something other than the starting value of 3, so the check further down shows
        // that the new harness reset it.
        Application::qualityLevel(0);
        Preferences::instance().setString("k", "v");
        Preferences::instance().save();
        EXPECT_TRUE(std::filesystem::exists(first));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    Harness h;
    EXPECT_NE(h.dataDir(), first);
    EXPECT_EQ(Application::qualityLevel(), 3);
    EXPECT_FALSE(Preferences::instance().hasKey("k"));
}

namespace {
// Stands for a frame's own work: moves the clock on by `work` (or `stall` on frame
// `stallFrame`), and notes when each frame began.
// The picture changes every frame unless `still` (frames from `stillFrom` on).
struct FrameWork : Component {
    ManualClock* clock;
    Ticks work, stall;
    // The default of -1 matches no frame count, so without a stall every frame does the normal
    // work.
    std::int64_t stallFrame;
    std::vector<Ticks> starts;
    // As long as this stays at the largest value, every update marks the picture as changed.
    std::int64_t stillFrom = std::numeric_limits<std::int64_t>::max();
    FrameWork(ManualClock* c, Ticks w, Ticks s = 0, std::int64_t at = -1)
        : clock(c), work(w), stall(s), stallFrame(at) {}
    void update() override {
        // Noted before the clock moves, so the gap between two entries covers the frame's work and
        // any sleep after it.
        starts.push_back(clock->now());
        clock->advance(Time::frameCount() == stallFrame ? stall : work);
        // Tells the graphics system there is something new to draw; leaving this call out is what
        // makes a frame count as still.
        if (Time::frameCount() < stillFrom) GraphicsSystem::current()->invalidate();
    }
};
constexpr Ticks Period = TicksPerSecond / Runtime::FrameRate;
} // namespace

TEST(Runtime, RealTimeFramesSleepUntilTheyAreDue) {
    Harness h{{.realTimePacing = true}};
    const Ticks work = secondsToTicks(0.004);
    // Filled in by the scene builder, so it may only be used once loadScene has run it.
    FrameWork* frames = nullptr;
    h.scenes().registerScene(
        "S", [&](Scene& s) { frames = &s.createObject("w").addComponent<FrameWork>(&h.clock(), work); });
    h.scenes().loadScene("S");
    h.runtime().run({.frames = 60});
    ASSERT_EQ(frames->starts.size(), 60u);
    for (std::size_t i = 1; i < frames->starts.size(); ++i)
        EXPECT_EQ(frames->starts[i] - frames->starts[i - 1], Period) << "frame " << i;
    // One sleep a frame, for the rest of its 1/60 s: the loop never spins on the clock.
    EXPECT_EQ(h.clock().sleeps(), 60);
    // Each frame works for 4 ms and sleeps for the rest of its 16.67 ms, about 12.67 ms. Comparing
    // in ticks keeps the sum exact.
    EXPECT_EQ(h.clock().slept(), 60 * (Period - work));
}

TEST(Runtime, AStillPictureSlowsTheFramesUntilItChangesAgain) {
    Harness h{{.realTimePacing = true}};
    FrameWork* frames = nullptr;
    h.scenes().registerScene("S", [&](Scene& s) {
        frames = &s.createObject("w").addComponent<FrameWork>(&h.clock(), secondsToTicks(0.001));
    });
    h.scenes().loadScene("S");
    // Frames 1 to 9 still change the picture; from frame 10 on nothing new is drawn.
    frames->stillFrom = 10;
    h.runtime().run({.frames = 50});
    ASSERT_EQ(frames->starts.size(), 50u);
    // Half a second of frames that drew nothing new, then one frame every 1/15 s.
    std::vector<Ticks> gaps;
    for (std::size_t i = 1; i < frames->starts.size(); ++i) gaps.push_back(frames->starts[i] - frames->starts[i - 1]);
    const auto firstIdle = std::find(gaps.begin(), gaps.end(), Runtime::IdlePeriod);
    ASSERT_NE(firstIdle, gaps.end());
    // gaps[i] lies between frames i + 1 and i + 2, so the slow-down is expected after the 9
    // changing frames plus the still ones the runtime waits for. The tolerance of 2 leaves open
    // exactly where the count begins.
    EXPECT_NEAR(double(firstIdle - gaps.begin()), 9 + Runtime::StillFramesBeforeIdle, 2);
    // The rate must switch once and cleanly: full periods before that point, idle periods after
    // it, nothing in between.
    EXPECT_TRUE(std::all_of(gaps.begin(), firstIdle, [](Ticks g) { return g == Period; }));
    EXPECT_TRUE(std::all_of(firstIdle, gaps.end(), [](Ticks g) { return g == Runtime::IdlePeriod; }));

    // A changed picture brings the full rate back at once.
    frames->starts.clear();
    frames->stillFrom = std::numeric_limits<std::int64_t>::max();
    h.runtime().run({.frames = 5});
    // Begins at 2 because the first gap may still carry the idle pace from before the change.
    for (std::size_t i = 2; i < frames->starts.size(); ++i) EXPECT_EQ(frames->starts[i] - frames->starts[i - 1], Period);
}

TEST(Runtime, AFrameThatRanLateMovesTheScheduleOnInsteadOfRacing) {
    Harness h{{.realTimePacing = true}};
    FrameWork* frames = nullptr;
    h.scenes().registerScene("S", [&](Scene& s) {
        // Normal frames take 2 ms and frame 10 takes 250 ms, which is as long as 15 whole periods.
        frames = &s.createObject("w").addComponent<FrameWork>(&h.clock(), secondsToTicks(0.002),
                                                              secondsToTicks(0.25), 10);
    });
    h.scenes().loadScene("S");
    h.runtime().run({.frames = 20});
    ASSERT_EQ(frames->starts.size(), 20u);
    // Frame 10 took a quarter of a second; the next starts at once, then the 1/60 s rhythm
    // goes on from there, with no burst of frames to make up for the lost ones.
    EXPECT_EQ(frames->starts[10] - frames->starts[9], secondsToTicks(0.25));
    for (std::size_t i = 11; i < frames->starts.size(); ++i)
        EXPECT_EQ(frames->starts[i] - frames->starts[i - 1], Period);
}

TEST(Runtime, FixedStepsNeverSleep) {
    Harness h;
    h.runtime().run({.frames = 30});
    // Without realTimePacing the clock is moved on by one period a frame, so 30 frames take
    // exactly 30 periods and no waiting.
    EXPECT_EQ(h.clock().sleeps(), 0);
    EXPECT_EQ(h.clock().now(), 30 * Period);
}
