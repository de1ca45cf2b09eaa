/*
 * Runs a SceneInitMonitor inside a simulated engine and checks how it takes and gives up the place
 * behind Instance(), how a scene becomes ready by an explicit call or a fixed delay, and how waits
 * on it end. Every test builds a Fixture, whose harness loads an empty scene before a monitor is
 * created in it. Waits run as routines on a Waiter component, so they progress only while the
 * harness advances frames. The test then reads the outcome from the Waiter's fields and from the
 * harness log.
 */
#include "interface/navigation/SceneInitMonitor.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using KivUtils::Interface::Navigation::SceneInitMonitor;

namespace {

// Hosts a wait on a monitor and records how it ended.
struct Waiter : Component {
    bool ended = false;
    // Stays -1 until the wait ends; run() then stores the frame in which it resumed.
    std::int64_t endFrame = -1;
    void wait(SceneInitMonitor& monitor, float timeout) {
        // WaitForInitDone is evaluated here, before any routine starts, so a refused time-out
        // would throw straight out of this call.
        startRoutine(run(monitor.WaitForInitDone(timeout)));
    }
    Routine run(Routine wait) {
        // The inner routine is held by value in this coroutine's frame, so it lives as long as the
        // wait; the lines below run only once it has finished.
        co_await std::move(wait);
        ended = true;
        endFrame = Time::frameCount();
    }
};

struct Fixture {
    Harness h;
    Fixture() {
        h.scenes().registerScene("S", [](Scene&) {});
        h.loadScene("S");
    }
    // With both settings at 0 the monitor neither becomes ready by itself nor limits a wait.
    SceneInitMonitor& monitor(float fixedDelay = 0, float timeout = 0, const char* name = "Monitor") {
        return SceneObject::create(name).addComponent<SceneInitMonitor>(fixedDelay, timeout);
    }
    Waiter& waiter() { return SceneObject::create("Waiter").addComponent<Waiter>(); }
};

} // namespace

TEST(SceneInitMonitor, RegistersItselfAndGoesWithItsObject) {
    Fixture f;
    EXPECT_EQ(SceneInitMonitor::Instance(), nullptr);
    // No frame is stepped before the next check: registration must happen while the component is
    // being added.
    auto& first = f.monitor();
    EXPECT_EQ(SceneInitMonitor::Instance(), &first);
    EXPECT_FALSE(first.IsInitDone());
    first.InitDone();
    EXPECT_TRUE(first.IsInitDone());
    // With an argument the call writes the flag, without one it reads it.
    first.IsInitDone(false);
    EXPECT_FALSE(first.IsInitDone());

    auto& second = f.monitor(0, 0, "Second");
    EXPECT_TRUE(
        f.h.hasLog(LogKind::Error, "Multiple SceneInitMonitor instances detected! Overriding old instance!"));
    EXPECT_EQ(SceneInitMonitor::Instance(), &second);
    // The older one going does not take the newer one's place away.
    destroyImmediate(first.sceneObject());
    EXPECT_EQ(SceneInitMonitor::Instance(), &second);
    destroyImmediate(second.sceneObject());
    EXPECT_EQ(SceneInitMonitor::Instance(), nullptr);
}

TEST(SceneInitMonitor, InvalidSettingsFailWhenItIsCreated) {
    struct Case {
        float fixedDelay, timeout;
        const char* error;
        // Negative values are refused before the monitor takes the Instance() place, while the
        // conflict between the two settings is found only after it has.
        bool registered;
    };
    for (auto c : {Case{0, -1, "Timeout must be positive! (Parameter 'Timeout')", false},
                   Case{-0.5f, 0, "Timeout must be positive! (Parameter 'Timeout')", false},
                   Case{2, 5, "FixedDelay and Timeout are mutually exclusive.", true}}) {
        SCOPED_TRACE(c.error);
        Fixture f;
        // The failure is logged instead of leaving the creation as an exception, so the reference
        // can still be examined.
        auto& m = f.monitor(c.fixedDelay, c.timeout);
        EXPECT_TRUE(f.h.hasLog(LogKind::Exception, c.error));
        EXPECT_EQ(SceneInitMonitor::Instance() == &m, c.registered);
        // Neither becomes ready by itself.
        f.h.advanceSeconds(3);
        // Three seconds is past the last case's delay of 2, so a false flag here shows that its
        // delay never ran.
        EXPECT_FALSE(m.IsInitDone());
    }
}

TEST(SceneInitMonitor, AFixedDelayMakesTheSceneReadyOnScaledTime) {
    Fixture f;
    auto& m = f.monitor(2, 0);
    f.h.advanceSeconds(1.9);
    EXPECT_FALSE(m.IsInitDone());
    // 1.9 + 0.15 = 2.05 seconds, just past the delay of 2.
    f.h.advanceSeconds(0.15);
    EXPECT_TRUE(m.IsInitDone());

    // A paused game (time scale 0) holds the delay.
    Fixture g;
    auto& paused = g.monitor(1, 0);
    Time::timeScale(0);
    g.h.advanceSeconds(3);
    EXPECT_FALSE(paused.IsInitDone());
    Time::timeScale(1);
    // The 3 paused seconds counted for nothing, so the whole delay of 1 second still has to pass.
    g.h.advanceSeconds(1.05);
    EXPECT_TRUE(paused.IsInitDone());
}

TEST(SceneInitMonitor, AWaitEndsOneFrameAfterTheSceneIsReady) {
    Fixture f;
    auto& m = f.monitor();
    auto& w = f.waiter();
    // A 0 here leaves the limit to the monitor, whose own time-out is also 0, so the wait is
    // unlimited.
    w.wait(m, 0);
    EXPECT_TRUE(f.h.hasLog("Waiting for scene to initialize (Monitor)"));
    f.h.advanceSeconds(30); // no limit
    EXPECT_FALSE(w.ended);
    m.InitDone();
    // Taken before stepping, so the strict comparison below proves that the wait does not end in
    // the frame of InitDone().
    const auto doneAt = Time::frameCount();
    f.h.step();
    f.h.step();
    EXPECT_TRUE(w.ended);
    EXPECT_GT(w.endFrame, doneAt);
    EXPECT_FALSE(f.h.hasLog("SceneInit timed out!"));
}

TEST(SceneInitMonitor, AWaitGivesUpAfterItsTimeOutWithoutMakingTheSceneReady) {
    Fixture f;
    auto& m = f.monitor(0, 5);
    int timedOut = 0;
    m.TimedOut.subscribe([&] { ++timedOut; });
    auto& w = f.waiter();
    // The argument 0 falls back on the monitor's 5 seconds: still waiting at 4.9, over at 5.05.
    w.wait(m, 0);
    f.h.advanceSeconds(4.9);
    EXPECT_FALSE(w.ended);
    // Unscaled: a paused game still times out.
    Time::timeScale(0);
    f.h.advanceSeconds(0.15);
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(timedOut, 1);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "SceneInit timed out!"));
    EXPECT_FALSE(m.IsInitDone());
    Time::timeScale(1);
}

TEST(SceneInitMonitor, ATimeOutGivenToTheWaitOverridesTheMonitors) {
    Fixture f;
    auto& m = f.monitor(0, 5);
    auto& w = f.waiter();
    w.wait(m, 3);
    EXPECT_TRUE(f.h.hasLog("Arg timeout 3 overrides pre filled Timeout 5"));
    // 3.05 seconds is past the argument's limit but well short of the monitor's 5, so only the
    // override can have ended the wait.
    f.h.advanceSeconds(3.05);
    EXPECT_TRUE(w.ended);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "SceneInit timed out!"));

    // Equal values (or no monitor time-out) are no override.
    f.h.clearLogs();
    // The logs were cleared first, or the override message from the first half would fail the
    // check below.
    m.SetTimeout(2.5f);
    f.waiter().wait(m, 2.5f);
    auto& free = f.monitor(0, 0, "Free");
    f.waiter().wait(free, 1);
    EXPECT_FALSE(f.h.hasLog("overrides pre filled Timeout"));
    EXPECT_EQ(m.Timeout, 2.5f);
}

TEST(SceneInitMonitor, NegativeTimeOutsAreRefused) {
    Fixture f;
    auto& m = f.monitor(0, 1);
    EXPECT_THROW(
        {
            try {
                // The call itself throws, with no routine started. The message is checked in the
                // inner catch, which rethrows so that EXPECT_THROW still sees the exception.
                m.WaitForInitDone(-1);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "timeout must be positive! (Parameter 'timeout')");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(m.SetTimeout(-0.1f), std::invalid_argument);
    // A refused value leaves the earlier setting in place; 0 is accepted and removes the limit.
    EXPECT_EQ(m.Timeout, 1.0f);
    m.SetTimeout(0);
    EXPECT_EQ(m.Timeout, 0.0f);
}

TEST(SceneInitMonitor, AWaitOutlivingItsMonitorEndsQuietly) {
    Fixture f;
    auto& m = f.monitor(0, 0);
    auto& w = f.waiter();
    w.wait(m, 0);
    // The Waiter sits on another object, so its routine outlives the monitor and has to notice by
    // itself that the monitor is gone.
    destroyImmediate(m.sceneObject());
    f.h.step(3);
    EXPECT_TRUE(w.ended);
    EXPECT_FALSE(f.h.hasLog("SceneInit timed out!"));
}
