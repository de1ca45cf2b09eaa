// Frame time: counts, deltas, the cap on long frames and the time scale.

#include "CoreFixture.h"

#include "core/Time.h"

#include <gmock/gmock.h>

using namespace platform;
using coretest::Probe;

namespace {

class TimeTest : public coretest::EngineTest {};

// Time is compared with EXPECT_EQ rather than a tolerance, so sixty default frames must add up to
// one second without rounding drift.
TEST_F(TimeTest, SixtyFramesMakeExactlyOneSecond) {
    stepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_EQ(engine.frameTime().time, TicksPerSecond);
    EXPECT_EQ(Time::time(), 1.0);
    EXPECT_EQ(Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 1.0 / 60);
}

// A rate passes only if its frame length is a whole number of ticks, so TicksPerSecond must be
// divisible by each rate listed here.
TEST_F(TimeTest, TicksRoundTripCommonFrameRates) {
    for (int rate : {24, 25, 30, 50, 60, 90, 120, 144, 240}) {
        Ticks frame = secondsToTicks(1.0 / rate);
        EXPECT_EQ(frame * rate, TicksPerSecond) << rate << " Hz";
    }
    EXPECT_EQ(secondsToTicks(-0.5), -TicksPerSecond / 2);
    EXPECT_EQ(ticksToSeconds(TicksPerSecond * 3), 3.0);
}

// Ten seconds at 0.02 s a step would need 500 physics steps; maxFixedStepsPerFrame cuts that off.
// Scaled delta is capped too, while the unscaled delta still reports the full 10 s.
TEST_F(TimeTest, LongFrameIsCappedAndPhysicsDoesNotSnowball) {
    Time::fixedDeltaTime(0.02);
    Probe& p = SceneObject::create("p").addComponent<Probe>(journal, "P");
    stepFrames(1, 10.0);
    EXPECT_EQ(p.fixedUpdates, engine.maxFixedStepsPerFrame);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), ticksToSeconds(engine.frameTime().maximumDeltaTime));
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 10.0);
    // The backlog is dropped: the next ordinary frame steps at most once.
    int before = p.fixedUpdates;
    stepFrames(1);
    EXPECT_LE(p.fixedUpdates - before, 1);
}

// Sixty frames at half scale give 0.5 s of game time against 1 s unscaled. A negative scale is
// stored as 0, so the ten frames after it add nothing.
TEST_F(TimeTest, TimeScaleScalesGameTimeOnly) {
    Time::timeScale(0.5);
    stepFrames(60);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 1.0 / 120);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 1.0 / 60);
    Time::timeScale(-3); // refused below zero
    EXPECT_EQ(Time::timeScale(), 0);
    stepFrames(10);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_EQ(Time::deltaTime(), 0);
}

// Update still runs on each of the 30 frames while fixed updates stay at zero.
TEST_F(TimeTest, NoPhysicsStepsWhileTimeIsStopped) {
    Time::fixedDeltaTime(1.0 / 60);
    Time::timeScale(0);
    Probe& p = SceneObject::create("p").addComponent<Probe>(journal, "P");
    stepFrames(30);
    EXPECT_EQ(p.fixedUpdates, 0);
    EXPECT_EQ(p.updates, 30);
}

// Two frames last about 0.0333 s, which holds three whole steps of 0.01 s, hence a fixed time of
// 0.03.
TEST_F(TimeTest, DeltaTimeInsideAPhysicsStepIsTheFixedStep) {
    Time::fixedDeltaTime(0.01);
    Probe& p = SceneObject::create("p").addComponent<Probe>(journal, "P");
    std::vector<double> seen;
    p.onFixed = [&](Probe&) { seen.push_back(Time::deltaTime()); };
    stepFrames(2);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(seen.empty());
    for (double d : seen) EXPECT_DOUBLE_EQ(d, 0.01);
    EXPECT_DOUBLE_EQ(Time::fixedTime(), 0.03);
    EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), 0.01);
}

// No frame is stepped here: the value comes straight from the clock and not from the frame time.
TEST_F(TimeTest, RealtimeReadsTheClock) {
    clock.advanceSeconds(2.5);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.5);
}

// A plain TEST is used because the fixture would bring up an engine.
TEST(TimeWithoutEngine, ReadingTimeWithoutAnEngineIsAClearError) {
    try {
        (void)Time::time();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No engine is running.");
    }
}

TEST(RealClockTest, NeverRunsBackwardsAndPastDeadlinesDoNotWait) {
    RealClock clock;
    Ticks a = clock.now();
    Ticks b = clock.now();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
    // The deadline lies a full second back and may even be negative, since the clock is only known
    // to start at zero or later.
    clock.sleepUntil(a - TicksPerSecond); // in the past: returns at once
    EXPECT_GE(clock.now(), b);
}

} // namespace
