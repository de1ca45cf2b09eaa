/*
 * Checks when contacts between colliders, a hand-fired event and the end of a particle effect are
 * reported. The tests build objects in their own Harness, subscribe handlers that append to a
 * list, let game time advance and then compare the list. The particle tests share a fixture whose
 * effect() assembles the object and records the game time of each report, so that they can check
 * the frame of a report as well as its count.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "events/ArbitraryEvent.h"
#include "events/ColliderEventSystem.h"
#include "events/ParticleSystemEvent.h"
#include "gfx/ParticleSystem.h"
#include "physics/BoxCollider2D.h"
#include "physics/Rigidbody2D.h"
#include "testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace KivUtils::Events;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(ColliderEvents, TriggersAndCollisionsWithTheOtherCollider) {
    Harness h;
    std::vector<std::string> seen;
    // Makes a handler that records the event, the object that reports it and the other object, for
    // example "trigger-entered:Zone:Ball".
    auto note = [&](const char* what) {
        return [&seen, what](ColliderEventSystem& sender, Collider2D& other) {
            seen.push_back(std::string(what) + ":" + sender.sceneObject().name() + ":" + other.sceneObject().name());
        };
    };
    auto& zone = SceneObject::create("Zone");
    // The zone at height 3 lies between the ball's start at 6 and the floor at 0, which fixes the
    // order of the expected events.
    zone.transform().position({0, 3, 0});
    zone.addComponent<BoxCollider2D>(Vec2{4, 1}).isTrigger(true);
    auto& zoneEvents = zone.addComponent<ColliderEventSystem>();
    zoneEvents.TriggerEntered.subscribe(note("trigger-entered"));
    zoneEvents.TriggerExited.subscribe(note("trigger-exited"));

    auto& floor = SceneObject::create("Floor");
    floor.addComponent<BoxCollider2D>(Vec2{10, 1});
    auto& floorEvents = floor.addComponent<ColliderEventSystem>();
    floorEvents.ColliderEntered.subscribe(note("collider-entered"));
    floorEvents.ColliderExited.subscribe(note("collider-exited"));
    floor.addComponent<ColliderEventSystem>(); // no subscribers: nothing happens

    auto& ball = SceneObject::create("Ball");
    ball.transform().position({0, 6, 0});
    ball.addComponent<BoxCollider2D>(Vec2{1, 1});
    auto& body = ball.addComponent<Rigidbody2D>();

    h.advanceSeconds(3); // falls through the zone onto the floor
    EXPECT_THAT(seen, ElementsAre("trigger-entered:Zone:Ball", "trigger-exited:Zone:Ball", "collider-entered:Floor:Ball"));
    seen.clear();
    body.position({20, 0}); // away from everything
    h.advanceSeconds(0.1);
    EXPECT_THAT(seen, ElementsAre("collider-exited:Floor:Ball"));
}

TEST(ArbitraryEventTest, DoneCarriesItsObject) {
    Harness h;
    auto& o = SceneObject::create("Animated");
    auto& e = o.addComponent<ArbitraryEvent>();
    e.dispatchEvent(); // no subscribers: nothing
    std::vector<SceneObject*> got;
    e.Done.subscribe([&](SceneObject& s) { got.push_back(&s); });
    e.dispatchEvent();
    // Compares addresses, so the event must carry the very object its component sits on.
    EXPECT_THAT(got, ElementsAre(&o));
}

// Plays the effect in the frame whose game time reaches `at`, before the event looks at it.
struct PlayAt : Component {
    ParticleSystem* effect = nullptr;
    double at = 0;
    bool played = false;
    void update() override {
        // Both times are compared as ticks instead of raw doubles, and the flag makes this happen
        // once until a test clears it.
        if (!played && secondsToTicks(Time::time()) >= secondsToTicks(at)) {
            effect->play();
            played = true;
        }
    }
};

class ParticleEvents : public ::testing::Test {
protected:
    Harness h;
    std::vector<double> doneAt;

    ParticleSystemEvent& effect(ParticleSystem::Settings settings, ParticleSystem** out = nullptr) {
        auto& o = SceneObject::create("fx");
        // Added ahead of ParticleSystemEvent, because PlayAt has to start the effect before the
        // event component looks at it in the same frame.
        auto& starter = o.addComponent<PlayAt>();
        auto& p = o.addComponent<ParticleSystem>();
        p.settings() = settings;
        starter.effect = &p;
        // Leaves the starter disarmed. A test that wants a delayed start sets the time and clears
        // this flag.
        starter.played = true;
        auto& e = o.addComponent<ParticleSystemEvent>();
        e.ParticleSystemDone.subscribe([this](ParticleSystemEvent&) { doneAt.push_back(Time::time()); });
        if (out) *out = &p;
        return e;
    }
};

TEST_F(ParticleEvents, TimeLimitEndsTheRunOnceAtTheLimit) {
    ParticleSystem::Settings s;
    s.playOnAwake = false;
    // A looping effect does not end by itself, so the report can only come from maxLifeTime.
    s.looping = true;
    s.emissionRate = 30;
    s.startLifetime = 3;
    ParticleSystem* p = nullptr;
    auto& e = effect(s, &p);
    e.maxLifeTime = 2;
    auto& starter = *e.getComponent<PlayAt>();
    // With a start at 10 and a limit of 2, the report is due at 12. The test looks first at 11.9
    // and then at 14.9.
    starter.at = 10.0;
    starter.played = false;

    h.advanceSeconds(11.9);
    EXPECT_THAT(doneAt, IsEmpty());
    // The limit counts from the moment the effect plays, not from the creation of the object.
    EXPECT_NEAR(e.startTime, 10.0, 1e-9);
    EXPECT_TRUE(p->isAlive());
    h.advanceSeconds(3);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0], 12.0, 1e-9);
    EXPECT_TRUE(p->isStopped());
    EXPECT_FALSE(p->isAlive());
    // The start time goes back to zero after the run, so that a later run is timed afresh.
    EXPECT_EQ(e.startTime, 0);

    // Played again, it is timed and reported again.
    p->play();
    // Started at about 14.9, the second run reaches its limit near 16.9, within these 2.5 seconds.
    h.advanceSeconds(2.5);
    EXPECT_EQ(doneAt.size(), 2u);
}

TEST_F(ParticleEvents, WithoutLimitReportsTheFirstFrameItIsNeitherAliveNorPaused) {
    ParticleSystem::Settings s;
    s.looping = false;
    s.duration = 1;
    s.emissionRate = 20;
    s.startLifetime = 0.5f;
    ParticleSystem* p = nullptr;
    effect(s, &p);
    double lastAlive = -1;
    // Ends at the first report. The step count keeps a missing report from looping forever.
    for (int i = 0; i < 180 && doneAt.empty(); ++i) {
        h.step();
        if (p->isAlive()) lastAlive = Time::time();
    }
    ASSERT_EQ(doneAt.size(), 1u);
    // Emission lasts 1 second, but particles live 0.5 seconds longer, so the effect outlasts its
    // duration.
    EXPECT_GT(lastAlive, 1.0);
    // The report comes exactly one frame after the last frame that still showed the effect alive.
    EXPECT_NEAR(doneAt[0], lastAlive + Harness::FrameSeconds, 1e-9);
    h.step(60);
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(ParticleEvents, PausedOrNeverPlayedReportsNothing) {
    ParticleSystem::Settings s;
    s.looping = true;
    ParticleSystem* p = nullptr;
    effect(s, &p);
    h.step(10);
    p->pause();
    p->clear(); // nothing showing, but paused
    h.step(30);
    EXPECT_THAT(doneAt, IsEmpty());

    // This effect is neither alive nor paused, yet it reports nothing because it never started.
    ParticleSystem::Settings quiet;
    quiet.playOnAwake = false;
    ParticleSystem* q = nullptr;
    effect(quiet, &q);
    h.step(30);
    EXPECT_THAT(doneAt, IsEmpty());
}

TEST_F(ParticleEvents, ResetEventDropsSubscribersAndReArms) {
    ParticleSystem::Settings s;
    s.looping = false;
    s.duration = 0.2f;
    s.startLifetime = 0.2f;
    ParticleSystem* p = nullptr;
    auto& e = effect(s, &p);
    EXPECT_EQ(e.attachedParticleSystem(), p);
    // Duration and lifetime add up to 0.4 seconds, so the effect is over well before this ends.
    h.advanceSeconds(1);
    ASSERT_EQ(doneAt.size(), 1u);

    int later = 0;
    // The effect is still finished at this point. Clearing dispatchedDone is enough for the next
    // frame to report that same end again, without another run.
    e.ResetEvent();
    EXPECT_FALSE(e.dispatchedDone);
    e.ParticleSystemDone.subscribe([&](ParticleSystemEvent&) { ++later; });
    h.step();
    EXPECT_EQ(later, 1); // the end is reported again, to the new subscriber only
    EXPECT_EQ(doneAt.size(), 1u);
}

} // namespace
