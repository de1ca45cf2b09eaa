/*
 * Checks how 2D bodies move and carry their colliders, mostly against results that can be worked
 * out by hand. A test builds objects, sets velocities, forces or body types, advances the
 * harness's clock through fixed steps of 0.02 s, and compares the body, its transform and the
 * point queries, which must agree. Some changes show at once and others wait for a step, so the
 * place of each advance between a change and its check is part of what is tested. One test runs on
 * a bare engine to fix what happens without physics.
 */
#include "PhysicsFixture.h"

#include "core/Clock.h"
#include "core/Engine.h"
#include "physics/Physics2D.h"

#include <stdexcept>

using namespace physics_test;

namespace {
using Bodies = PhysicsTest;

// Makes a circle of radius 0.5 that stays where it is put, since its gravity scale is 0; tests
// that need falling set the scale back to 1. The position is set before the collider and body are
// added, so both start there.
Rigidbody2D& floating(const std::string& name, Vec3 at) {
    auto& o = SceneObject::create(name);
    o.transform().position(at);
    o.addComponent<CircleCollider2D>(0.5f);
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.gravityScale(0);
    return rb;
}
} // namespace

TEST_F(Bodies, FallUnderTheWorldGravityWhichCanBeChanged) {
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
    auto& rb = floating("Body", {0, 0});
    rb.gravityScale(1);
    h.advanceSeconds(1); // 50 fixed steps of 0.02 s
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3);
    // Starting from rest, one second of gravity covers about half of 9.81, or 4.9 units, so -4.5
    // leaves room for the error of stepping.
    EXPECT_LT(rb.transform().position().y, -4.5f);
    EXPECT_EQ(rb.position(), rb.transform().position().xy());

    Physics2D::gravity({2, 0});
    // Clearing the fall speed makes the new gravity's effect readable by itself: 2 units per
    // second, per second, for one second gives 2.
    rb.velocity({0, 0});
    h.advanceSeconds(1);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-3);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-6);
}

TEST_F(Bodies, ForcesActForOneStepImpulsesAtOnceBothScaledByMass) {
    auto& rb = floating("Body", {0, 0});
    rb.mass(2);
    rb.addForce({2, 0}, ForceMode2D::Impulse);
    // An impulse changes the speed by itself over the mass: 2 / 2 = 1, with no step needed.
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5);
    rb.velocity({0, 0});
    rb.addForce({10, 0});
    EXPECT_EQ(rb.velocity().x, 0); // a force waits for the step
    h.advanceSeconds(0.02);
    // A force of 10 on mass 2 accelerates by 5, and over one step of 0.02 s that adds 0.1.
    EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5);
    h.advanceSeconds(0.5);
    EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-5); // cleared after that step
    // A mass of zero is refused before anything changes, so the earlier value stays.
    EXPECT_THROW(rb.mass(0), std::invalid_argument);
    EXPECT_EQ(rb.mass(), 2);
}

TEST_F(Bodies, KinematicBodiesIgnoreGravityStaticOnesStayPut) {
    auto& kinematic = floating("Kinematic", {0, 0});
    // The scale is raised from the helper's 0 so that it is the body type, not the scale, that
    // keeps gravity out. The static body below gets the same treatment.
    kinematic.gravityScale(1);
    kinematic.isKinematic(true);
    EXPECT_EQ(kinematic.bodyType(), RigidbodyType2D::Kinematic);
    kinematic.velocity({1, 0});
    auto& fixed = floating("Static", {0, 5});
    fixed.bodyType(RigidbodyType2D::Static);
    fixed.gravityScale(1);
    h.advanceSeconds(1);
    EXPECT_NEAR(kinematic.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(kinematic.transform().position().y, 0, 1e-6);
    EXPECT_EQ(fixed.transform().position(), Vec3(0, 5, 0));

    kinematic.isKinematic(false);
    h.advanceSeconds(0.5);
    // The gravity scale of 1 takes effect once the body is dynamic again; half a second of falling
    // covers about 1.2 units.
    EXPECT_LT(kinematic.transform().position().y, -0.5f);
}

TEST_F(Bodies, CodeMovesBodiesThroughTheTransformOrTheBody) {
    auto& rb = floating("Body", {0, 0});
    rb.transform().position({3, 4, 7});
    // A position written to the transform is checked on the body after stepping, whereas one
    // written to the body below shows in the transform at once.
    h.step(2);
    EXPECT_NEAR(rb.position().x, 3, 1e-5);
    EXPECT_NEAR(rb.position().y, 4, 1e-5);
    EXPECT_EQ(rb.transform().position().z, 7); // depth is left alone

    rb.position({-2, 1});
    EXPECT_EQ(rb.transform().position(), Vec3(-2, 1, 7));
    rb.rotation(30);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 30, 1e-4);
    EXPECT_NEAR(rb.rotation(), 30, 1e-4);
    // The point query finds the body at its new place without a step in between.
    EXPECT_EQ(Physics2D::overlapPoint({-2, 1})->sceneObject().name(), "Body");

    rb.angularDrag(0);
    rb.angularVelocity(90);
    h.advanceSeconds(1);
    // Without drag, 90 degrees per second for one second adds 90 to the 30 set above.
    EXPECT_NEAR(rb.transform().eulerAngles().z, 120, 0.5);
    rb.freezeRotation(true);
    EXPECT_EQ(rb.angularVelocity(), 0);
    // Freezing clears the current spin and also blocks a new one: the angle stays at 120 instead
    // of reaching 165.
    rb.angularVelocity(90);
    h.advanceSeconds(0.5);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 120, 0.5);
}

TEST_F(Bodies, AnUnsimulatedBodyAndItsCollidersTakeNoPart) {
    auto& rb = floating("Body", {0, 0});
    rb.gravityScale(1);
    rb.simulated(false);
    h.advanceSeconds(0.5);
    EXPECT_EQ(rb.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    rb.simulated(true);
    // Switching simulation back on restores the collider for queries straight away, before a step.
    EXPECT_NE(Physics2D::overlapPoint({0, 0}), nullptr);
    h.advanceSeconds(0.5);
    EXPECT_LT(rb.transform().position().y, -0.5f);
}

TEST_F(Bodies, CollidersOnChildrenRideOnTheBodyAndFallBackWhenItGoes) {
    auto& root = object("Cart", {0, 0});
    auto& rb = root.addComponent<Rigidbody2D>();
    rb.gravityScale(0);
    auto& wheel = SceneObject::create("Wheel", &root);
    wheel.transform().localPosition({2, 0, 0});
    auto& collider = wheel.addComponent<CircleCollider2D>(0.5f);
    EXPECT_EQ(collider.attachedRigidbody(), &rb);

    rb.velocity({0, 1});
    h.advanceSeconds(1);
    EXPECT_NEAR(wheel.transform().position().y, 1, 1e-3);
    // The body moved up by 1, and the wheel's offset of 2 along x puts its collider at (2, 1).
    EXPECT_EQ(Physics2D::overlapPoint({2, 1}), &collider);

    root.removeComponent<Rigidbody2D>();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    h.advanceSeconds(0.5);
    EXPECT_EQ(Physics2D::overlapPoint({2, 1}), &collider); // a static collider where it was
}

TEST(PhysicsWithoutRuntime, QueriesRefuseAndCollidersStayInert) {
    ManualClock clock;
    Engine engine(clock);
    auto& o = SceneObject::create("Lonely");
    auto& c = o.addComponent<BoxCollider2D>();
    o.addComponent<Rigidbody2D>().velocity({1, 0});
    // Without physics, a question to the collider itself answers false, while the world-wide calls
    // throw because there is no world to ask.
    EXPECT_FALSE(c.overlapPoint({0, 0}));
    EXPECT_THROW(Physics2D::overlapPoint({0, 0}), std::logic_error);
    EXPECT_THROW(Physics2D::gravity(), std::logic_error);
    // Stepping with a moving body and a collider present must pass without an exception.
    engine.step();
}

TEST_F(Bodies, ABodyAddedUnderExistingCollidersCarriesThemAndHearsTheirContacts) {
    auto& floor = box("Floor", {0, 0}, {10, 1});
    auto& cart = object("Cart", {0, 3});
    auto& wheel = SceneObject::create("Wheel", &cart);
    wheel.transform().localPosition({1, 0, 0});
    auto& collider = wheel.addComponent<CircleCollider2D>(0.5f);
    h.step(10);
    EXPECT_EQ(cart.transform().position().y, 3); // static so far

    auto& rb = cart.addComponent<Rigidbody2D>();
    // The recorder sits on the cart while the collider is on its child, so the log shows which
    // object is told of the contact.
    cart.addComponent<Recorder>(&log);
    EXPECT_EQ(collider.attachedRigidbody(), &rb);
    h.advanceSeconds(2);
    // The floor's top is at 0.5 and the wheel's radius is 0.5, so its centre comes to rest at 1.
    EXPECT_NEAR(wheel.transform().position().y, 1, 0.03f); // resting on the floor
    EXPECT_EQ(log.count("collision-enter:Cart:Floor"), 1); // the body's object hears its child's contact
    EXPECT_EQ(floor.attachedRigidbody(), nullptr);
}

TEST_F(Bodies, ReparentingUnderABodyMakesAColliderRideOnIt) {
    auto& cart = object("Cart", {0, 0});
    auto& rb = cart.addComponent<Rigidbody2D>();
    rb.gravityScale(0);
    auto& loose = box("Loose", {5, 0});
    EXPECT_EQ(loose.attachedRigidbody(), nullptr);
    loose.sceneObject().setParent(&cart);
    // The collider changes its body within setParent, with no step needed; the same holds for
    // leaving it below.
    EXPECT_EQ(loose.attachedRigidbody(), &rb);
    rb.velocity({0, 2});
    h.advanceSeconds(1);
    EXPECT_EQ(Physics2D::overlapPoint({5, 2}), &loose);
    loose.sceneObject().setParent(nullptr);
    EXPECT_EQ(loose.attachedRigidbody(), nullptr);
    // The cart travels on to a height of about 4, so finding the box still at (5, 2) shows that it
    // no longer follows.
    h.advanceSeconds(1);
    EXPECT_EQ(Physics2D::overlapPoint({5, 2}), &loose); // left behind
}
