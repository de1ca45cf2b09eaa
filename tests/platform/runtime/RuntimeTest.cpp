#include "core/Component.h"
#include "core/Time.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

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
    h.runtime().run({.frames = 1000});
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_TRUE(quitSeen);
    EXPECT_TRUE(quittingRaised);
}

TEST(Runtime, UsesTheChosenDataFolderAndSavesPreferencesAtShutdown) {
    Harness h;
    EXPECT_EQ(Paths::persistentDataFolder(), h.dataDir());
    Preferences::instance().setInt("answer", 42);
    h.runtime().shutdown();
    Preferences::resetInstance();
    EXPECT_EQ(Preferences::instance().getInt("answer"), 42);
}

TEST(Runtime, AnExceptionInAFrameStepIsLoggedAndTheLoopGoesOn) {
    struct Thrower : Component {
        int* frames;
        explicit Thrower(int* f) : frames(f) {}
        void update() override {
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
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    h.step();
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
        Harness h;
        first = h.dataDir();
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
