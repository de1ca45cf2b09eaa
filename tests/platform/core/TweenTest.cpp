// Tweens: timing to the exact tick, eases, kills, targets, time scale, sequences and loops.

#include "CoreFixture.h"

#include "core/Time.h"
#include "core/Tween.h"
#include "core/TweenManager.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Gives each test a scene object as tween target and a float to animate. SetUp steps one frame, so
// frame numbers seen in the tests are one higher than the frames they step themselves. A default
// frame is 1/60 s, so 30 frames make half a second.
class TweenTest : public coretest::EngineTest {
protected:
    void SetUp() override {
        target = &SceneObject::create("target");
        stepFrames(1);
    }
    // The getter and setter reach the fixture's value through this. The start is not passed in:
    // the tween reads it through the getter, so a test can change the value before the tween
    // begins.
    Tween tweenValue(float end, double duration) {
        return tweenFloat(target, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    SceneObject* target = nullptr;
    float value = 0;
};

// Creating the tween writes nothing, even with no duration. The first update both sets the end
// value and completes, and later frames must not complete it again.
TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    int completions = 0;
    Tween t = tweenValue(0.3f, 0).onComplete([&] { ++completions; });
    EXPECT_EQ(value, 0); // nothing before the first update
    stepFrames(1);
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    stepFrames(3);
    EXPECT_EQ(completions, 1);
}

// Frame 59 is still short of one second and frame 60 lands on it exactly, so a tick of error
// either way would fail one half of this test.
TEST_F(TweenTest, EndsExactlyOnItsDurationWithTheExactEndValue) {
    value = 1.1f; // 1.1f + (0.33f - 1.1f) rounds to 0.330000043f: the end must not be computed
    int completions = 0;
    Tween t = tweenValue(0.33f, 1.0).ease(Ease::Linear).onComplete([&] { ++completions; });
    stepFrames(59);
    EXPECT_TRUE(t.isActive());
    // The tween runs downwards, from 1.1 to 0.33, so an unfinished value is the larger one.
    EXPECT_GT(value, 0.33f);
    EXPECT_EQ(completions, 0);
    stepFrames(1);
    EXPECT_EQ(value, 0.33f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, HalfwayIsHalfwayForLinear) {
    Tween t = tweenValue(10, 1.0).ease(Ease::Linear);
    stepFrames(30);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_DOUBLE_EQ(t.elapsed(), 0.5);
    EXPECT_DOUBLE_EQ(t.duration(), 1.0);
}

// The delay takes 30 frames and the tween another 30. Starting from 4, its halfway point at frame
// 45 is 4 + (10 - 4) / 2 = 7; a start value taken at creation would give 5.
TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItStarts) {
    Tween t = tweenValue(10, 0.5).delay(0.5).ease(Ease::Linear);
    stepFrames(15);
    value = 4; // changed during the delay: the tween starts from here
    stepFrames(15);
    EXPECT_EQ(value, 4);
    stepFrames(15);
    EXPECT_FLOAT_EQ(value, 7);
    stepFrames(15);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.isActive());
}

// One ease under test, with the label that becomes part of the test's name.
struct EaseCase {
    const char* name;
    Ease ease;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// Exact comparison matters because curves built from powers or sines can miss 0 or 1 by a rounding
// error. Input outside 0 to 1 is held to the nearer end.
TEST_P(EaseTest, EndpointsAreExact) {
    EXPECT_EQ(evaluateEase(GetParam().ease, 0), 0.0f);
    EXPECT_EQ(evaluateEase(GetParam().ease, 1), 1.0f);
    EXPECT_EQ(evaluateEase(GetParam().ease, -3), 0.0f); // clamped
    EXPECT_EQ(evaluateEase(GetParam().ease, 4), 1.0f);
}

TEST_P(EaseTest, RisesFromStartToEnd) {
    float previous = evaluateEase(GetParam().ease, 0.0f);
    for (int i = 1; i <= 10; ++i) {
        float v = evaluateEase(GetParam().ease, float(i) / 10);
        // OutBack climbs past 1 and then falls back to it, so it may not be held to a rising
        // curve.
        if (GetParam().ease != Ease::OutBack) {
            EXPECT_GE(v, previous) << "at " << i;
        }
        previous = v;
    }
    EXPECT_GT(evaluateEase(GetParam().ease, 0.5f), 0.0f);
}

// The last argument names each case. GoogleTest needs these names to be unique and made of letters
// and digits, so a new ease needs a label of that kind.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTest,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear}, EaseCase{"InQuad", Ease::InQuad},
                                           EaseCase{"OutQuad", Ease::OutQuad}, EaseCase{"InOutQuad", Ease::InOutQuad},
                                           EaseCase{"OutExpo", Ease::OutExpo}, EaseCase{"OutBack", Ease::OutBack},
                                           EaseCase{"InOutSine", Ease::InOutSine}),
                         [](const auto& info) { return std::string(info.param.name); });

// The midpoint values pin the formulas: OutQuad gives 1 - 0.5 * 0.5 = 0.75, and OutExpo gives 1 -
// 2^-5 = 0.96875. Default equals OutQuad, which is why tests that expect straight-line values ask
// for Linear.
TEST(EaseShape, OutBackOvershootsAndOthersDoNot) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, evaluateEase(Ease::OutBack, float(i) / 100));
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_NEAR(evaluateEase(Ease::OutExpo, 0.5f), 0.96875f, 1e-6);
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
}

// Killed at half its duration, the tween leaves 5 in place and its handle turns false. Asking the
// dead handle to complete afterwards must neither move the value nor fire the callback.
TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItIs) {
    int completions = 0;
    Tween t = tweenValue(10, 1).ease(Ease::Linear).onComplete([&] { ++completions; });
    stepFrames(30);
    t.kill();
    stepFrames(60);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t);
    t.kill(true); // a dead handle does nothing
    EXPECT_EQ(completions, 0);
}

// Completing at frame 10 of 60 writes the end value at once, without waiting for an update. The 60
// frames that follow would expose a second completion.
TEST_F(TweenTest, KillWithCompletingJumpsToTheEnd) {
    int completions = 0;
    Tween t = tweenValue(10, 1).onComplete([&] { ++completions; });
    stepFrames(10);
    t.complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    stepFrames(60);
    EXPECT_EQ(completions, 1);
}

// The tween is still inside its delay and has never been updated, yet killing it with completion
// must still write the end value.
TEST_F(TweenTest, KillBeforeItStartedStillCompletesFromTheCurrentValue) {
    value = 2;
    Tween t = tweenValue(6, 1).delay(1);
    t.kill(true);
    EXPECT_EQ(value, 6);
}

// The returned count covers only tweens that were still alive for that target, so the second call
// gives 0. The other object's tween runs its full 60 frames undisturbed.
TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    SceneObject& other = SceneObject::create("other");
    float otherValue = 0;
    tweenValue(10, 1);
    tweenValue(20, 2);
    Tween kept = tweenFloat(&other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1, 1);
    stepFrames(30);
    EXPECT_EQ(killTweens(target), 2);
    float frozen = value;
    stepFrames(30);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(otherValue, 1);
    EXPECT_FALSE(kept.isActive());
    EXPECT_EQ(killTweens(target, true), 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// Both tweens jump to their ends, but only the position tween carries a callback, so two kills
// give one completion.
TEST_F(TweenTest, KillByTargetWithCompletingAppliesEndValues) {
    int completions = 0;
    tweenPosition(*target, {3, 4, 0}, 1).onComplete([&] { ++completions; });
    tweenLocalScale(*target, {2, 2, 2}, 1);
    stepFrames(5);
    EXPECT_EQ(killTweens(target, true), 2);
    EXPECT_EQ(target->transform().position(), Vec3(3, 4, 0));
    EXPECT_EQ(target->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 1);
}

// Destroying the target ends the tween without a completion, another onUpdate or a logged
// exception, and the manager no longer counts it as active.
TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
    int completions = 0, updates = 0;
    Tween t = tweenPosition(*target, {5, 0, 0}, 1).onComplete([&] { ++completions; }).onUpdate([&] { ++updates; });
    stepFrames(10);
    int updatesBefore = updates;
    destroy(*target);
    stepFrames(60);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(logs.count(LogKind::Exception), 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// With game time stopped, 30 frames finish only the tween that ignores the scale. At scale 2, 15
// frames then give the other its full 0.5 s, which shows that none of the stopped frames counted.
TEST_F(TweenTest, TimeScaleSlowsScaledTweensOnly) {
    float unscaled = 0;
    Time::timeScale(0);
    Tween scaledTween = tweenValue(1, 0.5).ease(Ease::Linear);
    Tween independent =
        tweenFloat(target, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.5).ignoreTimeScale();
    stepFrames(30);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(scaledTween.isActive());
    EXPECT_EQ(unscaled, 1);
    EXPECT_FALSE(independent.isActive());
    Time::timeScale(2);
    stepFrames(15);
    EXPECT_EQ(value, 1);
}

// The 30 paused frames do not count towards the duration: 30 frames before and 30 after make up
// the whole second.
TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Tween t = tweenValue(10, 1).ease(Ease::Linear);
    stepFrames(30);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    stepFrames(30);
    EXPECT_FLOAT_EQ(value, 5);
    t.play();
    stepFrames(30);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, TransformTweensMoveTheirPart) {
    target->transform().localPosition({10, 0, 0});
    SceneObject& child = SceneObject::create("child", target);
    tweenLocalScale(*target, {2, 2, 1}, 0.25);
    tweenRotation(*target, {0, 0, 90}, 0.5).ease(Ease::Linear);
    // This tween is created last. If it ran before the parent's scale and rotation tweens, those
    // would carry the child away from its world target in the same frame.
    tweenPosition(child, {12, 3, 0}, 0.5); // world position, applied after the parent moved this frame
    stepFrames(15);
    EXPECT_FLOAT_EQ(target->transform().eulerAngles().z, 45);
    stepFrames(15);
    EXPECT_EQ(target->transform().eulerAngles(), Vec3(0, 0, 90));
    EXPECT_EQ(target->transform().localScale(), Vec3(2, 2, 1));
    Vec3 p = child.transform().position();
    // A world position set under a rotated and scaled parent goes through its transform and back,
    // so a small rounding error is allowed.
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);

    SceneObject& free = SceneObject::create("free");
    tweenLocalPosition(free, {-1, -2, 0}, 0.25);
    stepFrames(15);
    EXPECT_EQ(free.transform().localPosition(), Vec3(-1, -2, 0));
}

TEST_F(TweenTest, ColorAndVec3Tweens) {
    Color c = Color::black();
    Vec3 v{3.3f, 3.3f, 3.3f};
    tweenColor(target, [&] { return c; }, [&](Color x) { c = x; }, Color::white(), 0.25);
    tweenVec3(target, [&] { return v; }, [&](Vec3 x) { v = x; }, {0.7f, 0.3f, 0.9f}, 0.25);
    stepFrames(15);
    EXPECT_EQ(c, Color::white());
    EXPECT_EQ(v, Vec3(0.7f, 0.3f, 0.9f));
}

// A throwing callback must not escape the frame or leave the tween alive: the end value stays
// written and the error is logged once.
TEST_F(TweenTest, ExceptionInACallbackIsLoggedAndTheTweenFinishes) {
    Tween t = tweenValue(1, 0.1).onComplete([] { throw std::runtime_error("callback broke"); });
    stepFrames(6);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(value, 1);
    EXPECT_EQ(logs.count(LogKind::Exception, "callback broke"), 1);
}

// Each loop takes 30 frames. Frame 45 is therefore halfway through the second loop, back at 5, and
// frame 90 ends the third. Completion fires once for the whole run, not once per loop.
TEST_F(TweenTest, RestartLoopsRunFromTheStartEachTime) {
    int completions = 0;
    Tween t = tweenValue(10, 0.5).ease(Ease::Linear).loops(3).onComplete([&] { ++completions; });
    stepFrames(15);
    EXPECT_FLOAT_EQ(value, 5);
    stepFrames(30);
    EXPECT_FLOAT_EQ(value, 5); // halfway through the second loop
    stepFrames(45);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
}

// The second leg runs from 10 back to 0, so the tween finishes on its start value rather than its
// end value.
TEST_F(TweenTest, YoyoLoopsComeBack) {
    Tween t = tweenValue(10, 0.5).ease(Ease::Linear).loops(2, LoopType::Yoyo);
    stepFrames(30);
    EXPECT_FLOAT_EQ(value, 10);
    stepFrames(15);
    EXPECT_FLOAT_EQ(value, 5);
    stepFrames(15);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(t.isActive());
}

// A loop count of -1 never runs out. The 600 frames make 10 s, or 20 legs, and an even count ends
// at the start value. Only the kill with completion fires the callback.
TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int completions = 0;
    Tween t = tweenValue(10, 0.5).ease(Ease::Linear).loops(-1, LoopType::Yoyo).onComplete([&] { ++completions; });
    stepFrames(600);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(value, 0); // after an even number of half-second legs
    t.kill(true);
    EXPECT_EQ(completions, 1);
}

// The joined scale tween runs beside the step appended before it and adds no length: 0.5 + 0.25 +
// 0.5 = 1.25 s, or 75 frames. With the frame stepped in SetUp, the callback lands on frame 31 and
// the end on frame 76.
TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    std::vector<std::string> events;
    float second = 0;
    Sequence s = sequence();
    s.append(tweenValue(10, 0.5).ease(Ease::Linear))
        .appendCallback([&] { events.push_back("callback@" + std::to_string(frame())); })
        .appendInterval(0.25)
        .append(tweenFloat(target, [&] { return second; }, [&](float v) { second = v; }, 1, 0.5).ease(Ease::Linear))
        .join(tweenLocalScale(*target, {3, 3, 3}, 0.5).ease(Ease::Linear));
    s.onComplete([&] { events.push_back("done@" + std::to_string(frame())); });
    EXPECT_DOUBLE_EQ(s.duration(), 1.25);

    stepFrames(15);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(second, 0);
    stepFrames(15); // 0.5 s: first step done, callback fired
    EXPECT_EQ(value, 10);
    EXPECT_THAT(events, ElementsAre("callback@31"));
    stepFrames(30); // 1.0 s: halfway through the last two
    EXPECT_FLOAT_EQ(second, 0.5f);
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 2);
    stepFrames(15);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(target->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_THAT(events, ElementsAre("callback@31", "done@76"));
    EXPECT_FALSE(s.isActive());
}

// At 0.75 s the second step is halfway from 5 to 15, which is 10. Had it captured 0 when the
// sequence was built, the value would be 7.5.
TEST_F(TweenTest, LaterSequenceStepCapturesItsStartValueWhenItStarts) {
    Sequence s = sequence();
    s.append(tweenValue(5, 0.5).ease(Ease::Linear)).append(tweenValue(15, 0.5).ease(Ease::Linear));
    stepFrames(45); // the second step started from 5, not from the 0 of the first one
    EXPECT_FLOAT_EQ(value, 10);
    stepFrames(15);
    EXPECT_EQ(value, 15);
}

// Steps run by their time, not by the order they were added: the callback at 0.25 s comes before
// the tween at 0.5 s. That tween ends at 0.75 s, inside the first step, so the duration stays 1 s.
TEST_F(TweenTest, SequenceInsertPlacesAStepAtAnAbsoluteTime) {
    float other = 0;
    Sequence s = sequence();
    s.append(tweenValue(10, 1).ease(Ease::Linear))
        .insert(0.5, tweenFloat(target, [&] { return other; }, [&](float v) { other = v; }, 1, 0.25).ease(Ease::Linear))
        .insertCallback(0.25, [&] { other = -1; });
    stepFrames(15);
    EXPECT_EQ(other, -1);
    stepFrames(15 + 15);
    EXPECT_EQ(other, 1);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_DOUBLE_EQ(s.duration(), 1);
}

// Five frames in, neither the tween nor the callback after it has finished. Completing must run
// what is left, each callback exactly once.
TEST_F(TweenTest, KillingASequenceWithCompletingFinishesEveryStep) {
    int callbacks = 0, completions = 0;
    Sequence s = sequence();
    s.append(tweenValue(3, 1)).appendCallback([&] { ++callbacks; }).onComplete([&] { ++completions; });
    stepFrames(5);
    s.kill(true);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completions, 1);
}

// The callback sits at the end of each 30-frame run, so it has fired once by frame 45 and again at
// frame 60. The second run starts from 0 again, not from the 10 left by the first.
TEST_F(TweenTest, SequenceLoopsReplayTheirSteps) {
    int callbacks = 0;
    Sequence s = sequence();
    s.append(tweenValue(10, 0.5).ease(Ease::Linear)).appendCallback([&] { ++callbacks; });
    s.loops(2);
    stepFrames(45);
    EXPECT_FLOAT_EQ(value, 5); // halfway through the second run
    EXPECT_EQ(callbacks, 1);
    stepFrames(15);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(s.isActive());
}

// The sequence restarts at frames 30 and 60, so by frame 75 it has had two chances to revive the
// killed step. It must leave that step alone and still play its other one, with the third loop
// unfinished.
TEST_F(TweenTest, StepKilledInsideALoopingSequenceStaysDead) {
    float other = 0;
    Sequence s = sequence();
    Tween inner = tweenFloat(target, [&] { return other; }, [&](float v) { other = v; }, 1, 0.5);
    s.append(tweenValue(10, 0.5)).join(inner).loops(3);
    stepFrames(15);
    inner.kill();
    float frozen = other;
    stepFrames(60);
    EXPECT_EQ(other, frozen);
    EXPECT_TRUE(s.isActive());
    EXPECT_FALSE(inner.isActive());
}

// The second loop plays the steps in reverse: 15 frames into it the value is back at 5, and at
// frame 60 it is 0.
TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    Sequence s = sequence();
    s.append(tweenValue(10, 0.5).ease(Ease::Linear)).loops(2, LoopType::Yoyo);
    stepFrames(45);
    EXPECT_FLOAT_EQ(value, 5);
    stepFrames(15);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(s.isActive());
}

// The new tween must not advance in the frame that creates it, so the value is still 1 after frame
// 6. It then needs its own full six frames to reach 2.
TEST_F(TweenTest, TweenCreatedInACallbackStartsNextFrame) {
    Tween chained;
    tweenValue(1, 0.1).onComplete([&] { chained = tweenValue(2, 0.1).ease(Ease::Linear); });
    stepFrames(6);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(chained.isActive());
    stepFrames(6);
    EXPECT_EQ(value, 2);
}

} // namespace
