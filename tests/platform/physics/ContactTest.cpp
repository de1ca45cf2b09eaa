/*
 * Checks which enter and exit notifications colliders send as they touch, part, change kind, get
 * disabled or are destroyed. The tests build a small scene, run time forward with h.step (frames)
 * or h.advanceSeconds, and then compare the lines that Recorder components wrote to one shared
 * ContactLog. A line holds the event, the receiver's name with its tag, and the other object's
 * name, so a count shows which side heard what and how often. Where only later events matter, the
 * log is cleared between phases. The last test reads the physics backend's step counter instead of
 * the log.
 */
#include "PhysicsFixture.h"

#include "core/Engine.h"
#include "physics/Physics2D.h"
#include "physics/PhysicsSubsystem.h"

#include <cmath>

using namespace physics_test;

namespace {
using Contacts = PhysicsTest;

// A dynamic unit box falling from `height` onto a wide static floor at y = 0.
struct FallScene {
    // Refers to the fixture's own log, so clearing s.log.lines empties the very list the recorders
    // on both objects write to.
    ContactLog& log;
    SceneObject* ball;
    SceneObject* floor;
    Rigidbody2D* body;

    FallScene(ContactLog& l, float height) : log(l) {
        auto& f = SceneObject::create("Floor");
        f.addComponent<BoxCollider2D>(Vec2{10, 1});
        // Two recorders with different tags on one object show that a notification reaches both
        // components, not just the first one found.
        f.addComponent<Recorder>(&log, "#1");
        f.addComponent<Recorder>(&log, "#2");
        auto& b = SceneObject::create("Ball");
        b.transform().position({0, height, 0});
        // With radius 0.5 on a floor whose top is at y = 0.5, the centre comes to rest at y = 1. A
        // scene built with height 1 therefore starts out touching.
        b.addComponent<CircleCollider2D>(0.5f);
        body = &b.addComponent<Rigidbody2D>();
        b.addComponent<Recorder>(&log, "#1");
        b.addComponent<Recorder>(&log, "#2");
        ball = &b;
        floor = &f;
    }
};
} // namespace

TEST_F(Contacts, AFallingBodyLandsAndBothObjectsHearTheCollisionOnce) {
    FallScene s(log, 3);
    // Half a second of 1/60 s frames: enough to be moving, too little to fall the 2 units from y =
    // 3 to the resting height of 1, so the log must still be empty.
    h.step(30);
    EXPECT_LT(s.ball->transform().position().y, 3.0f); // falling under gravity
    EXPECT_TRUE(s.log.lines.empty());
    h.advanceSeconds(2);

    EXPECT_EQ(s.log.count("collision-enter:Ball#1:Floor"), 1);
    EXPECT_EQ(s.log.count("collision-enter:Ball#2:Floor"), 1);
    EXPECT_EQ(s.log.count("collision-enter:Floor#1:Ball"), 1);
    EXPECT_EQ(s.log.count("collision-enter:Floor#2:Ball"), 1);
    EXPECT_EQ(s.log.lines.size(), 4u); // resting on the floor is not a new contact
    // The ball rests on the floor's top (y = 0.5) with its radius of 0.5.
    EXPECT_NEAR(s.ball->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(s.body->velocity().y, 0, 0.05f);

    // In a Collision2D the "other" fields are the receiver's own side: here otherCollider and
    // otherRigidbody belong to the ball, while collider and rigidbody belong to the floor. The
    // floor has no body, hence the null rigidbody.
    auto& seen = s.ball->getComponent<Recorder>()->lastCollision;
    EXPECT_EQ(seen.otherCollider.get(), s.ball->getComponent<Collider2D>());
    EXPECT_EQ(seen.rigidbody.get(), nullptr);
    EXPECT_EQ(seen.otherRigidbody.get(), s.body);
    // Must stop the test on failure, since the next line indexes contacts[0].
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.y, 1, 1e-3); // away from the floor, into the ball
    // This is the speed kept from the moment of impact; the body's present velocity was just found
    // to be about 0.
    EXPECT_LT(seen.relativeVelocity.y, -3);          // it hit the floor at speed
    // The floor gets the same contact seen from its side: the normal is flipped and sceneObject()
    // names the ball.
    auto& floorSeen = s.floor->getComponent<Recorder>()->lastCollision;
    EXPECT_NEAR(floorSeen.contacts[0].normal.y, -1, 1e-3);
    EXPECT_EQ(floorSeen.sceneObject(), s.ball);

    // Lifted off by code: the contact ends, once on each side.
    s.log.lines.clear();
    // Four units above the resting height, so the ball can't fall back within two steps and add
    // new enter lines to the four exits (two recorders on two objects).
    s.ball->transform().position({0, 5, 0});
    h.step(2);
    EXPECT_EQ(s.log.count("collision-exit:Ball#1:Floor"), 1);
    EXPECT_EQ(s.log.count("collision-exit:Floor#2:Ball"), 1);
    EXPECT_EQ(s.log.lines.size(), 4u);
}

TEST_F(Contacts, ADynamicBodyPassingThroughATriggerEntersAndLeavesIt) {
    auto& zone = box("Zone", {0, 0}, {2, 2});
    zone.isTrigger(true);
    zone.sceneObject().addComponent<Recorder>(&log);
    auto& mover = circle("Mover", {-4, 0}, 0.25f);
    auto& body = mover.sceneObject().addComponent<Rigidbody2D>();
    // Without gravity the mover keeps a straight path at 4 units a second, so its position at any
    // time is -4 + 4t.
    body.gravityScale(0);
    body.velocity({4, 0});
    mover.sceneObject().addComponent<Recorder>(&log);

    // After 0.5 s the centre is at x = -2 and the leading edge at -1.75. First touch comes at
    // centre x = -1.25, about 0.69 s in.
    h.advanceSeconds(0.5); // still short of the zone's edge at x = -1
    EXPECT_TRUE(log.lines.empty());
    h.advanceSeconds(0.5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"trigger-enter:Zone:Mover", "trigger-enter:Mover:Zone"}));
    // At 2.5 s in total the centre is at x = 6, well past x = 1.25 where the circle leaves the
    // zone.
    h.advanceSeconds(1.5);
    EXPECT_EQ(log.count("trigger-exit:Zone:Mover"), 1);
    EXPECT_EQ(log.count("trigger-exit:Mover:Zone"), 1);
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_NEAR(body.velocity().x, 4, 1e-4); // a trigger does not push
}

TEST_F(Contacts, AKinematicBodyAndAStaticColliderMeetOnlyAsATrigger) {
    // Box2D itself reports nothing here (no dynamic body); the world checks it by hand.
    struct Lane {
        const char* zone;
        const char* mover;
        bool zoneIsTrigger, moverIsTrigger;
        float y;
    };
    // The lanes lie 10 units apart on y, so a mover can only meet the zone of its own lane.
    const Lane lanes[] = {
        {"TriggerZone", "SolidMover", true, false, 0},
        {"SolidZone", "TriggerMover", false, true, 10},
        {"SolidWall", "SolidWallMover", false, false, 20}, // solid against solid: nothing at all
    };
    std::vector<SceneObject*> movers;
    for (const Lane& l : lanes) {
        auto& zone = box(l.zone, {0, l.y}, {2, 2});
        zone.isTrigger(l.zoneIsTrigger);
        zone.sceneObject().addComponent<Recorder>(&log);
        auto& mover = box(l.mover, {-4, l.y}, {0.5f, 0.5f});
        mover.isTrigger(l.moverIsTrigger);
        auto& body = mover.sceneObject().addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        body.velocity({4, 0});
        mover.sceneObject().addComponent<Recorder>(&log);
        movers.push_back(&mover.sceneObject());
    }

    h.advanceSeconds(2.5);
    // Comparing the whole list also fixes the order: the zone hears before its mover whichever of
    // the two is the trigger, and the lanes report in the order they were built. The solid pair
    // must leave no line.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "trigger-enter:TriggerZone:SolidMover", "trigger-enter:SolidMover:TriggerZone",
                             "trigger-enter:SolidZone:TriggerMover", "trigger-enter:TriggerMover:SolidZone",
                             "trigger-exit:TriggerZone:SolidMover", "trigger-exit:SolidMover:TriggerZone",
                             "trigger-exit:SolidZone:TriggerMover", "trigger-exit:TriggerMover:SolidZone"}));
    for (auto* m : movers) {
        // Kinematic: moved by its velocity alone, through everything.
        EXPECT_NEAR(m->transform().position().x, 6, 0.1);
    }
}

TEST_F(Contacts, DisablingOrDestroyingATouchingColliderEndsTheContactAtOnce) {
    auto& zone = box("Zone", {0, 0}, {4, 4});
    zone.isTrigger(true);
    zone.sceneObject().addComponent<Recorder>(&log);
    auto& a = circle("A", {0, 0}, 0.25f);
    a.sceneObject().addComponent<Rigidbody2D>().gravityScale(0);
    // A and B are 1 unit apart with radii of 0.25, so they overlap the zone but not each other.
    auto& b = circle("B", {1, 0}, 0.25f);
    b.sceneObject().addComponent<Rigidbody2D>().gravityScale(0);
    h.step(3);
    ASSERT_EQ(log.count("trigger-enter:Zone:A"), 1);
    ASSERT_EQ(log.count("trigger-enter:Zone:B"), 1);

    // The exit has to be delivered inside this call, because the log is read before another step
    // runs.
    a.enabled(false);
    EXPECT_EQ(log.count("trigger-exit:Zone:A"), 1); // no physics step needed
    destroyImmediate(b.sceneObject());
    EXPECT_EQ(log.count("trigger-exit:Zone:B"), 1);
    h.step(3);
    // Two enters and two exits: the later steps must not report an ending a second time.
    EXPECT_EQ(log.lines.size(), 4u);

    a.enabled(true);
    // Unlike the exit, the new enter is only looked for after physics has stepped.
    h.step(2);
    EXPECT_EQ(log.count("trigger-enter:Zone:A"), 2);
}

TEST_F(Contacts, DestroyingObjectsInsideAHandlerIsSafe) {
    auto& zone = box("Zone", {0, 0}, {2, 2});
    zone.isTrigger(true);
    auto& killer = zone.sceneObject().addComponent<Recorder>(&log);
    // The first handler destroys both objects at once; the rest must notice.
    killer.onTrigger = [](Recorder& self, Collider2D& other) {
        destroyImmediate(other.sceneObject());
        destroyImmediate(self.sceneObject());
    };
    zone.sceneObject().addComponent<Recorder>(&log, "#late");
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -0.6, 0 and 0.6 with radius 0.2 put all three coins inside the zone with
        // gaps of 0.2 between them, so three contacts are waiting when the first handler runs.
        auto& c = circle("Coin" + std::to_string(i), {-0.6f + 0.6f * float(i), 0}, 0.2f);
        c.sceneObject().addComponent<Rigidbody2D>().gravityScale(0);
        c.sceneObject().addComponent<Recorder>(&log);
    }
    h.step(3);
    // Neither the "#late" recorder nor any coin's recorder may add a line once the zone and the
    // first coin are gone.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(SceneObject::find("Zone"), nullptr);
    // Summing over the three coin positions avoids assuming which coin was met first.
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}).size() + Physics2D::overlapPointAll({-0.6f, 0}).size() +
                  Physics2D::overlapPointAll({0.6f, 0}).size(),
              2u); // the two other coins remain
    h.step(3);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Contacts, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    struct Thrower : Component {
        void onTriggerEnter2D(Collider2D&) override { throw std::runtime_error("handler failed"); }
    };
    auto& zone = box("Zone", {0, 0}, {2, 2});
    zone.isTrigger(true);
    // Added before the Recorder on the same object, to check that its exception doesn't keep the
    // later component from being told.
    zone.sceneObject().addComponent<Thrower>();
    zone.sceneObject().addComponent<Recorder>(&log);
    circle("Coin", {0, 0}, 0.25f).sceneObject().addComponent<Rigidbody2D>();
    h.step(2);
    EXPECT_EQ(log.count("trigger-enter:Zone:Coin"), 1);
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "handler failed"));
}

TEST_F(Contacts, TurningIntoATriggerWhileTouchingSwapsTheKindOfContact) {
    FallScene s(log, 1.0f); // already resting on the floor
    h.step(5);
    ASSERT_EQ(s.log.count("collision-enter:Ball#1:Floor"), 1);
    s.log.lines.clear();
    // The shapes stay where they are; only the kind changes. The old contact has to end as a
    // collision and begin again as a trigger.
    s.floor->getComponent<BoxCollider2D>()->isTrigger(true);
    h.step(2);
    EXPECT_EQ(s.log.count("collision-exit:Ball#1:Floor"), 1);
    EXPECT_EQ(s.log.count("trigger-enter:Ball#1:Floor"), 1);
}

TEST_F(Contacts, ALongFrameRunsAtMostTheCappedNumberOfSteps) {
    // High enough that the ball is still in free fall throughout, so the distance it drops
    // reflects the steps that were run.
    FallScene s(log, 100);
    auto* physics = h.runtime().backend<PhysicsSubsystem>();
    ASSERT_NE(physics, nullptr);
    h.step(1);
    long long before = physics->stepCount();
    float y = s.ball->transform().position().y;
    // Only the clock moves here; the next h.step(1) is a single frame that finds the whole thirty
    // seconds elapsed.
    h.clock().advance(secondsToTicks(30)); // a thirty-second stall
    h.step(1);
    long long steps = physics->stepCount() - before;
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, h.engine().maxFixedStepsPerFrame);
    float fell = y - s.ball->transform().position().y;
    EXPECT_TRUE(std::isfinite(fell));
    EXPECT_LT(fell, 1.0f); // a few fixed steps of falling, not thirty seconds of it
    h.advanceSeconds(1);
    EXPECT_TRUE(std::isfinite(s.ball->transform().position().y));
}
