/*
 * Drives the playable characters with keys, clicks and touches through the harness and checks the
 * positions, velocities and angles that result. Most tests build a character inactive, set its
 * fields and body, and activate it last, since a component may read its settings when it wakes.
 * Input then takes effect as frames are stepped, at 60 frames a second, while bodies move in
 * physics steps of 0.02 s. FlappyChar also needs Init() before it moves, being dead until then.
 */
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "events/MouseEventProccessor.h"
#include "games/ArrowKeyMover.h"
#include "games/FlappyChar.h"
#include "games/LookAtMouse.h"
#include "games/RocketChar.h"
#include "gfx/Camera.h"
#include "physics/BoxCollider2D.h"
#include "physics/Physics2D.h"
#include "physics/Rigidbody2D.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace KivUtils::Characters;
using KivUtils::GameUtil::LookAtMouse;

// A close button of a game, as the tap exception names it.
namespace test_kinds {
// Has no behaviour because just its type name matters. The namespace is there on purpose: kindName
// has to return "GameCloseButton" without the "test_kinds::" in front.
class GameCloseButton : public Component {};
} // namespace test_kinds

namespace {

// Every test starts in a scene that holds nothing but a camera. The camera is needed because
// screen() converts world points through Camera::main().
class Characters : public ::testing::Test {
protected:
    Harness h;

    Characters() {
        h.scenes().registerScene("Play", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
        });
        h.loadScene("Play");
    }
    static Vec2 screen(Vec3 world) {
        Vec3 p = Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // An object built inactive, so that its settings are in place before it wakes.
    template <class T> T& character(const std::string& name, Vec3 at) {
        auto& o = SceneObject::create(name);
        // Must come before addComponent, or the component would wake with its default settings.
        // The caller has to call setActive(true) once everything is set, otherwise the character
        // does nothing.
        o.setActive(false);
        o.transform().position(at);
        return o.addComponent<T>();
    }
    // Has a collider but no mouse receiver: the characters find their buttons by collider or
    // object, not through events. It is active from the start, unlike character().
    SceneObject& button(const std::string& name, Vec3 at) {
        auto& o = SceneObject::create(name);
        o.transform().position(at);
        o.addComponent<BoxCollider2D>(Vec2{1, 1});
        return o;
    }
};

// Speeds are units per second, and a frame is 1/60 s: 6 / 60 = 0.1 and 3 / 60 = 0.05. Returns its
// argument so that it can wrap the creating call.
ArrowKeyMover& allDirections(ArrowKeyMover& m) {
    m.canMoveLeft = m.canMoveRight = m.canMoveUp = m.canMoveDown = true;
    m.horizontalSpeed = 6; // 0.1 a frame
    m.verticalSpeed = 3;   // 0.05 a frame
    return m;
}

TEST_F(Characters, ArrowKeysAndWasdMoveOnlyInAllowedDirections) {
    auto& m = allDirections(character<ArrowKeyMover>("Hero", {0, 0, 0}));
    // Overrides the helper's setting and therefore has to follow it.
    m.canMoveDown = false;
    m.sceneObject().setActive(true);
    h.step();
    // Expected positions add up over the rows, so their order matters: right to 0.1, A back to 0,
    // W up to 0.05, left to -0.1, S nowhere, D back to 0.
    struct Case {
        KeyCode key;
        Vec3 expected;
    } cases[] = {{KeyCode::RightArrow, {0.1f, 0, 0}}, {KeyCode::A, {0, 0, 0}},
                 {KeyCode::W, {0, 0.05f, 0}},         {KeyCode::LeftArrow, {-0.1f, 0.05f, 0}},
                 {KeyCode::S, {-0.1f, 0.05f, 0}}, // down is not allowed
                 {KeyCode::D, {0, 0.05f, 0}}};
    for (const Case& c : cases) {
        h.keyDown(c.key);
        // The key is down for exactly one frame, which gives exactly one step of movement; the
        // step after keyUp lets the release register before the next key.
        h.step();
        h.keyUp(c.key);
        h.step();
        const Vec3 p = m.transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << int(c.key);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << int(c.key);
    }
    // Overrides the four direction flags, which are otherwise unchanged; x stays at the 0 where
    // the last row ended.
    m.canMove = false;
    h.keyDown(KeyCode::D);
    h.step(3);
    EXPECT_NEAR(m.transform().position().x, 0, 1e-4);
}

TEST_F(Characters, AStepPastTheLimitIsNotTakenAtAll) {
    auto& m = allDirections(character<ArrowKeyMover>("Hero", {0.05f, 0, 0}));
    m.minX = 0;
    // From 0.05 the steps to the right reach 0.15 and 0.25; the next would be 0.35, so the
    // remaining frames of the five change nothing.
    m.maxX = 0.3f;
    m.sceneObject().setActive(true);
    h.keyDown(KeyCode::LeftArrow);
    h.step(3);
    EXPECT_FLOAT_EQ(m.transform().position().x, 0.05f); // 0.05 - 0.1 is below 0: stays, not clamped to 0
    h.keyUp(KeyCode::LeftArrow);
    h.keyDown(KeyCode::RightArrow);
    h.step(5);
    EXPECT_NEAR(m.transform().position().x, 0.25f, 1e-4); // 0.35 would pass 0.3
}

TEST_F(Characters, OnScreenArrowMovesUntilThePointerIsReleasedAnywhere) {
    auto& left = button("Left", {-3, -3, 0});
    auto& m = allDirections(character<ArrowKeyMover>("Hero", {0, 0, 0}));
    // The mover wants the collider, not the object, and it must be set before the mover is
    // activated.
    m.leftArrow = left.getComponent<Collider2D>();
    left.setActive(false); // the mover shows its arrows itself
    m.sceneObject().setActive(true);
    h.step();
    EXPECT_TRUE(left.activeSelf());

    h.pointerDown(screen({-3, -3, 0}));
    h.step();
    EXPECT_TRUE(m.GoLeft());
    h.pointerMove(screen({4, 4, 0})); // off the arrow, still held: it keeps going
    h.step(4);
    const float whileHeld = m.transform().position().x;
    // Each frame moves 0.1, so passing -0.35 takes at least four frames of movement, most of them
    // after the pointer left the arrow.
    EXPECT_LT(whileHeld, -0.35f);
    h.pointerUp(screen({4, 4, 0}));
    h.step();
    EXPECT_FALSE(m.GoLeft());
    // Taken after the release has registered, so the three frames that follow must not add any
    // movement.
    const float after = m.transform().position().x;
    h.step(3);
    EXPECT_FLOAT_EQ(m.transform().position().x, after);
}

TEST_F(Characters, KeysHeldThroughASceneChangeMoveNothingUntilPressedAgain) {
    h.scenes().registerScene("Next", [](Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.tag("MainCamera");
        cam.addComponent<Camera>();
        auto& hero = s.createObject("Hero");
        allDirections(hero.addComponent<ArrowKeyMover>());
        auto& rocket = s.createObject("Rocket");
        rocket.transform().position({0, 2, 0});
        // Kinematic, so gravity does not pull the rocket down during the test.
        rocket.addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        rocket.addComponent<RocketChar>().horizontalSpeed = 3;
    });
    h.keyDown(KeyCode::RightArrow);
    h.keyDown(KeyCode::W);
    // Makes the keys already held, not freshly pressed, at the moment the scene changes.
    h.step(2);
    ASSERT_TRUE(h.loadScene("Next"));
    auto* hero = SceneObject::find("Hero");
    auto* rocket = SceneObject::find("Rocket");
    ASSERT_TRUE(hero && rocket);
    h.step(10);
    // Compared exactly: not even a single frame of movement may slip through after the load.
    EXPECT_EQ(hero->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(rocket->transform().position().x, 0);

    // Let go and press again: now they move.
    h.keyUp(KeyCode::RightArrow);
    h.keyUp(KeyCode::W);
    h.step();
    // W stays up this time, so y must remain 0 while two frames at 0.1 bring x to 0.2.
    h.keyDown(KeyCode::RightArrow);
    h.step(2);
    EXPECT_NEAR(hero->transform().position().x, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(hero->transform().position().y, 0);
    EXPECT_GT(rocket->transform().position().x, 0);
}

TEST_F(Characters, FlappyHangsStillWhileDeadAndFlapsOnAClick) {
    auto& bird = character<FlappyChar>("Bird", {0, 0, 0});
    auto& body = bird.sceneObject().addComponent<Rigidbody2D>();
    bird.forceToAdd = 300;
    bird.sceneObject().setActive(true);
    h.step(30);
    EXPECT_EQ(bird.transform().position(), (Vec3{0, 0, 0})); // dead: no fall
    // Being kinematic is what holds the dead bird in the air; Init() has to turn it off for the
    // fall to start.
    EXPECT_TRUE(body.isKinematic());

    bird.Init();
    h.step(20);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(body.velocity().y, 0);
    // The test sets no speed, so 4 is the character's own default.
    EXPECT_FLOAT_EQ(body.velocity().x, 4);

    // The bird has no collider and the point is away from it: a click anywhere makes it flap.
    h.click(screen({2, 2, 0}));
    // A frame of 1/60 s can pass without a physics step of 0.02 s; two frames last about 0.033 s
    // and so contain at least one in which the force acts.
    h.step(2);
    EXPECT_GT(body.velocity().y, 0);
}

TEST_F(Characters, TapOnTheCloseButtonDoesNotFlap) {
    auto& close = button("Close", {3, 3, 0});
    close.addComponent<test_kinds::GameCloseButton>();
    auto& bird = character<FlappyChar>("Bird", {0, 0, 0});
    auto& body = bird.sceneObject().addComponent<Rigidbody2D>();
    // Without gravity, y velocity changes through flaps alone, so an ignored tap leaves it at
    // exactly 0.
    body.gravityScale(0);
    bird.forceToAdd = 300;
    bird.sceneObject().setActive(true);
    bird.Init();
    h.step();
    EXPECT_EQ(FlappyChar::kindName(*close.getComponent<test_kinds::GameCloseButton>()), "GameCloseButton");

    h.click(screen({3, 3, 0}));
    h.step(2);
    EXPECT_FLOAT_EQ(body.velocity().y, 0);

    // Touches are tested apart from clicks because they give a flap of different strength, and the
    // exception has to hold for both.
    h.touchDown(0, screen({3, 3, 0}));
    h.step();
    h.touchUp(0, screen({3, 3, 0}));
    h.step(2);
    EXPECT_FLOAT_EQ(body.velocity().y, 0);

    // A tap elsewhere flaps twice as hard as a click.
    h.click(screen({-3, 0, 0}));
    h.step(2);
    const float byClick = body.velocity().y;
    EXPECT_GT(byClick, 0);
    // Sets y back to 0 so that the tap is measured from the same start as the click; x keeps its
    // usual 4.
    body.velocity({4, 0});
    h.touchDown(1, screen({-3, 0, 0}));
    h.step();
    h.touchUp(1, screen({-3, 0, 0}));
    h.step(2);
    EXPECT_NEAR(body.velocity().y, 2 * byClick, 1e-3);
}

TEST_F(Characters, FlappyTurnsNoMoreThan45Degrees) {
    auto& bird = character<FlappyChar>("Bird", {0, 0, 0});
    auto& body = bird.sceneObject().addComponent<Rigidbody2D>();
    body.gravityScale(0);
    bird.sceneObject().setActive(true);
    bird.Init();
    // Ten frames are 1/6 s, so 3000 a second would turn the bird by 500 and -6000 by -1000 if
    // nothing limited it. The small margins in the checks allow for float rounding.
    body.angularVelocity(3000);
    h.step(10);
    EXPECT_LE(body.rotation(), 45.0f + 1e-3f);
    body.angularVelocity(-6000);
    h.step(10);
    EXPECT_GE(body.rotation(), -45.0f - 1e-3f);
}

TEST_F(Characters, RocketJumpWhileFallingStopsTheFallAndPushesWithTheWholeForce) {
    auto& rocket = character<RocketChar>("Rocket", {0, 0, 0});
    auto& body = rocket.sceneObject().addComponent<Rigidbody2D>();
    rocket.sceneObject().setActive(true);
    h.step(30);
    // The test means nothing unless the rocket is really falling, so it stops here if not.
    ASSERT_LT(body.velocity().y, 0);
    rocket.addJump();
    // The fall is cancelled inside addJump itself, before any physics step; the push follows in
    // the next one.
    EXPECT_FLOAT_EQ(body.velocity().y, 0);
    h.step();
    // 500 N on 1 kg for one physics step of 0.02 s, less gravity: about +9.8 units/s.
    const float expected = (500.0f - 9.81f) * float(Time::fixedDeltaTime());
    // (500 - 9.81) * 0.02 is about 9.8.
    EXPECT_NEAR(body.velocity().y, expected, 0.5f);

    // Rising already: only what is left of the budget pushes.
    const float vy = body.velocity().y;
    rocket.addJump();
    h.step();
    // A full push would add about 9.8 again; a rise of less than 1 shows that the budget was
    // nearly used up.
    EXPECT_LT(body.velocity().y, vy + 1.0f);
}

TEST_F(Characters, RocketReportsHitsAndTriggersButNotItsArrows) {
    auto& left = button("LeftArrow", {-5, -3, 0});
    auto& rocket = character<RocketChar>("Rocket", {0, 2, 0});
    rocket.sceneObject().addComponent<BoxCollider2D>(Vec2{1, 1});
    rocket.sceneObject().addComponent<Rigidbody2D>();
    rocket.leftArrow = &left;
    std::vector<std::string> seen;
    rocket.RocketCharHit.subscribe([&](RocketChar&, Collider2D& other, const Collision2D&) {
        seen.push_back("hit:" + other.sceneObject().name());
    });
    rocket.RocketCharTriggered.subscribe(
        [&](RocketChar&, Collider2D& other) { seen.push_back("trigger:" + other.sceneObject().name()); });
    // Triggers are 4 wide and centred on x = 0, so the rocket falls straight through them.
    auto trigger = [&](const std::string& name, float y) {
        auto& t = SceneObject::create(name);
        t.transform().position({0, y, 0});
        t.addComponent<BoxCollider2D>(Vec2{4, 0.5f}).isTrigger(true);
    };
    trigger("Answer7", 1);
    // Lies in the rocket's path like Answer7, yet must not be reported.
    trigger("ArrowZone", 0);
    auto& floor = SceneObject::create("Floor");
    floor.transform().position({0, -1, 0});
    floor.addComponent<BoxCollider2D>(Vec2{10, 1});
    rocket.sceneObject().setActive(true);
    // The rocket is 1 high and the floor's top is at -0.5, so it lands with its centre at 0 after
    // falling 2 units, in roughly 0.64 s. Ninety frames are 1.5 s, which leaves time to rest on
    // the floor and show that the hit is reported once, not over and over.
    h.step(90);
    EXPECT_EQ(seen, (std::vector<std::string>{"trigger:Answer7", "hit:Floor"}));
}

TEST_F(Characters, RocketArrowsTakeOverFromEachOther) {
    auto& left = button("Left", {-4, -3, 0});
    auto& right = button("Right", {4, -3, 0});
    auto& rocket = character<RocketChar>("Rocket", {0, 0, 0});
    rocket.sceneObject().addComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    rocket.leftArrow = &left;
    rocket.rightArrow = &right;
    rocket.horizontalSpeed = 5;
    rocket.minX = -0.5f;
    rocket.sceneObject().setActive(true);
    h.step();
    h.pointerDown(screen({4, -3, 0}));
    h.step();
    EXPECT_TRUE(rocket.GoRight());
    h.pointerUp(screen({4, -3, 0}));
    h.step();
    EXPECT_FALSE(rocket.GoRight());
    EXPECT_GT(rocket.transform().position().x, 0);
    h.pointerDown(screen({-4, -3, 0}));
    // One second at speed 5 would cover 5 units, so the limit at -0.5 is what stops the rocket.
    // GoLeft stays true because the arrow is still held.
    h.step(60);
    EXPECT_TRUE(rocket.GoLeft());
    EXPECT_FALSE(rocket.GoRight());
    EXPECT_GE(rocket.transform().position().x, -0.5f); // stops before the limit
    // A step that would pass the limit is left out, so the rocket halts a little short of -0.5;
    // this bound makes sure it got close.
    EXPECT_LT(rocket.transform().position().x, -0.3f);
}

TEST_F(Characters, LookAtMousePointsItsUpSide) {
    auto& look = character<LookAtMouse>("Cannon", {1, 1, 0});
    look.sceneObject().setActive(true);
    // The angle is the direction to the target less 90 degrees, as the up side must point there.
    // From (1, 1), the target (-3, 1) lies at 180 and gives 90. A target on the object itself
    // counts as direction 0 and gives -90.
    struct Case {
        Vec3 target;
        float angle;
    } cases[] = {{{1, 5, 0}, 0}, {{5, 1, 0}, -90}, {{-3, 1, 0}, 90}, {{1, 1, 0}, -90}};
    for (const Case& c : cases) {
        look.LookAtCoord(c.target);
        EXPECT_NEAR(look.transform().eulerAngles().z, c.angle, 1e-3) << c.target.x << "," << c.target.y;
    }
    look.clamp = true;
    look.minAngle = 30;
    look.maxAngle = 150;
    look.LookAtCoord({5, 1, 0}); // 0 degrees, clamped to 30
    // The clamp works on the direction before the 90 degrees come off: 0 becomes 30, and 30 - 90 =
    // -60.
    EXPECT_NEAR(look.transform().eulerAngles().z, -60, 1e-3);

    look.clamp = false;
    h.touchDown(0, screen({1, 4, 0}));
    h.step();
    // The touch is straight above the cannon, so the turn from -60 to 0 shows that it follows a
    // finger. The tolerance is wider as the target passes through screen coordinates.
    EXPECT_NEAR(look.transform().eulerAngles().z, 0, 0.5);
}

TEST_F(Characters, LookAtMouseSleepsFromTheEndOfTheFrameUntilWokenOrTimedOut) {
    auto& look = character<LookAtMouse>("Cannon", {0, 0, 0});
    look.sceneObject().setActive(true);
    look.Sleep(1);
    // Sleep takes hold at the end of the frame, so the cannon is still awake right after the call.
    EXPECT_FALSE(look.IsSleeping());
    h.step();
    EXPECT_TRUE(look.IsSleeping());
    // Awake, this target would turn it to -90; asleep, it keeps its angle.
    look.LookAtCoord({5, 0, 0});
    EXPECT_NEAR(look.transform().eulerAngles().z, 0, 1e-3);
    h.advanceSeconds(1.1);
    EXPECT_FALSE(look.IsSleeping());

    look.Sleep(5);
    h.step();
    ASSERT_TRUE(look.IsSleeping());
    look.WakeUp();
    EXPECT_FALSE(look.IsSleeping());
    // Runs past the 5 s of the interrupted sleep, so whatever is left of its timer must not change
    // the state again.
    h.advanceSeconds(6);
    EXPECT_FALSE(look.IsSleeping());
}

} // namespace
