/*
 * Checks the helper that runs a routine on a host object of its own: how long the host stays under
 * each destroy mode, whether it outlives a scene load, and what an exception in the routine leads
 * to. Each test starts a routine under a host name, runs frames, and then looks the host up by
 * that name.
 */
#include "common/StandaloneRoutineHelper.h"
#include "core/SceneObject.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace platform;
using KivUtils::Common::StandaloneRoutineHelper;
using Mode = StandaloneRoutineHelper::DestroyMode;

namespace {
// Counts before each wait, so the counter shows how far the routine got. The caller owns the int
// and must keep it alive while frames run.
Routine countFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await NextFrame{};
    }
}
// Waits once before throwing, so the error arises while frames run and not inside StartRoutine.
Routine failAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

struct Fixture {
    Harness h;
    Fixture() {
        h.scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
        h.scenes().registerScene("B", [](Scene& s) { s.createObject("other"); });
        h.loadScene("A");
    }
};
} // namespace

TEST(StandaloneRoutineHelper, HostGoesAccordingToTheDestroyMode) {
    struct Case {
        Mode mode;
        bool hostRemains;
    };
    for (auto [mode, remains] : {Case{Mode::NONE, true}, Case{Mode::DELAYED, false}, Case{Mode::IMMIDIATE, false}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Fixture f;
        int count = 0;
        StandaloneRoutineHelper::StartRoutine(countFrames(&count, 3), "HOST", mode, false);
        EXPECT_NE(SceneObject::find("HOST"), nullptr);
        // Two frames more than the routine's three waits, which leaves time for it to finish and
        // for its host to go.
        f.h.step(5);
        EXPECT_EQ(count, 3);
        EXPECT_EQ(SceneObject::find("HOST") != nullptr, remains);
    }
}

TEST(StandaloneRoutineHelper, PersistentHostSurvivesASceneLoad) {
    Fixture f;
    int count = 0;
    // A hundred waits keep the routine unfinished throughout, so DELAYED has no reason yet to
    // remove the host.
    StandaloneRoutineHelper::StartRoutine(countFrames(&count, 100), "HOST", Mode::DELAYED, true);
    f.h.loadScene("B");
    f.h.step(3);
    EXPECT_NE(SceneObject::find("HOST"), nullptr);
    EXPECT_GT(count, 3);
}

TEST(StandaloneRoutineHelper, AnErrorRemovesTheHostAndIsPassedOn) {
    for (auto mode : {Mode::IMMIDIATE, Mode::DELAYED}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Fixture f;
        StandaloneRoutineHelper::StartRoutine(failAfterAFrame(), "HOST", mode, false);
        f.h.step(3);
        EXPECT_EQ(SceneObject::find("HOST"), nullptr);
        EXPECT_EQ(f.h.countLogs(LogKind::Exception), 1);
        EXPECT_TRUE(f.h.hasLog(LogKind::Exception, "routine failed"));
    }
}
