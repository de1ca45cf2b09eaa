/*
 * Checks a camera that follows a target object, and a set of static geometry helpers. The camera
 * tests share one fixture: it loads a scene with a hero at (1, 1, 0) and a camera at (3, 2, -10),
 * then a test moves the hero, runs frames through the harness and reads the camera's position
 * back. The smoothing function is called on its own with plain vectors. The launch test needs a
 * harness because a push is read back as velocity after physics has stepped.
 */
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/Camera.h"
#include "physics/Rigidbody2D.h"
#include "testing/Harness.h"
#include "visual/FollowerCam.h"
#include "visual/Geom.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using namespace KivUtils::Visual;

namespace {

class Follow : public ::testing::Test {
protected:
    Harness h;
    SceneObject* hero = nullptr;
    FollowerCam* cam = nullptr;

    Follow() {
        h.scenes().registerScene("Run", [](Scene& s) {
            auto& hero = s.createObject("Hero");
            hero.transform().position({1, 1, 0});
            auto& c = s.createObject("Main Camera");
            c.tag("MainCamera");
            c.transform().position({3, 2, -10});
            c.addComponent<Camera>();
            auto& follow = c.addComponent<FollowerCam>();
            follow.target = &hero;
            follow.followOnX = true;
        });
        // Loading runs the builder above. The pointers are looked up by name afterwards, because
        // the builder's `hero` is a local reference that hides the member of the same name.
        h.loadScene("Run");
        hero = SceneObject::find("Hero");
        cam = SceneObject::find("Main Camera")->getComponent<FollowerCam>();
    }
    Vec3 camera() const { return cam->transform().position(); }
};

TEST_F(Follow, StartsWithItsOffsetAndFollowsOnlyTheChosenAxes) {
    // The offset is the camera's start minus the hero's: (3, 2, -10) - (1, 1, 0) = (2, 1, -10).
    EXPECT_EQ(cam->offset, (Vec3{2, 1, -10}));
    EXPECT_EQ(cam->originalPosition, (Vec3{3, 2, -10}));
    hero->transform().position({5, 4, 0});
    h.step();
    // x is the hero's 5 plus the offset's 2.
    EXPECT_EQ(camera(), (Vec3{7, 2, -10})); // y does not follow, z never does
    cam->followOnY = true;
    h.step();
    // With y switched on, the hero's 4 plus the offset's 1 gives 5.
    EXPECT_EQ(camera(), (Vec3{7, 5, -10}));
    cam->followOnX = cam->followOnY = false;
    hero->transform().position({-5, -5, 0});
    h.step();
    EXPECT_EQ(camera(), (Vec3{7, 5, -10})); // nothing follows: it stays
}

TEST_F(Follow, ConstrainedAxesStayWithinTheirLimits) {
    cam->constrainedOnX = true;
    cam->minX = -2;
    cam->maxX = 6;
    for (float x : {10.0f, -10.0f, 1.0f}) {
        hero->transform().position({x, 0, 0});
        h.step();
        // The limits apply to the camera's position with the offset already added. Hero 10 gives
        // 12, cut to 6; hero -10 gives -8, raised to -2; hero 1 gives 3, which passes unchanged.
        EXPECT_FLOAT_EQ(camera().x, std::clamp(x + 2, -2.0f, 6.0f)) << x;
    }
}

TEST_F(Follow, SmoothFollowApproachesAndLooksAhead) {
    cam->useSmoothFollow = true;
    cam->useOffsetForSmooth = true;
    cam->smoothing = 0.3f;
    hero->transform().position({6, 1, 0});
    h.step();
    EXPECT_EQ(cam->lookAheadPosition, (Vec3{2, 0, 0})); // moved right by more than 0.1
    const float first = camera().x;
    // The camera starts at 3. Its resting place is 6 + 2 = 8, and the look-ahead of 2 moves the
    // upper bound to 10, so one smoothed frame must land strictly between 3 and 10.
    EXPECT_GT(first, 3);
    EXPECT_LT(first, 10);
    // A look-ahead of 2 fading at 0.7 a second is gone after about 2.9 s, which leaves a further
    // second for the camera to settle.
    h.advanceSeconds(4);
    // Standing still: the look-ahead fades at 0.7 a second and the camera settles on the offset.
    EXPECT_EQ(cam->lookAheadPosition, (Vec3{0, 0, 0}));
    EXPECT_NEAR(camera().x, 8, 0.05);
    EXPECT_FLOAT_EQ(camera().z, -10);

    hero->transform().position({2, 1, 0});
    h.step();
    // The look-ahead takes the sign of the movement, so going from 6 to 2 turns it to the left.
    EXPECT_EQ(cam->lookAheadPosition, (Vec3{-2, 0, 0}));
}

TEST_F(Follow, PhysicsStepFollowMovesOnlyInPhysicsSteps) {
    cam->updateToUse = FollowerCam::UpdateType::PhysicsStep;
    hero->transform().position({4, 1, 0});
    h.step(3); // 0.05 s: at least two physics steps of 0.02 s
    // Without smoothing the camera covers the whole way at once: 4 + 2 = 6.
    EXPECT_FLOAT_EQ(camera().x, 6);
}

TEST(SmoothDamp, NeverOvershoots) {
    Vec3 v;
    Vec3 p{0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        // `v` must be the same variable from call to call, since it carries the speed between
        // them. 600 calls of 1/60 s make ten seconds, a hundred times the smoothing time of 0.1.
        p = FollowerCam::smoothDamp(p, {1, 0, 0}, v, 0.1f, 1.0f / 60);
        ASSERT_LE(p.x, 1.0f);
    }
    EXPECT_NEAR(p.x, 1, 1e-4);
}

TEST(Geom, NormalRotation) {
    struct Case {
        // The expected value for 1e10 comes from the function itself, so only the range checks
        // below say something about it. -1e-9 is the rounding case: adding 360 to it in float
        // gives exactly 360, which lies outside the half-open range, so 0 is wanted.
        float in, out;
    } cases[] = {{-30, 330}, {720, 0}, {359.5f, 359.5f}, {-720, 0}, {1e10f, Geom::normalRotation(1e10f)},
                 {-1e-9f, 0}};
    for (const Case& c : cases) {
        const float r = Geom::normalRotation(c.in);
        EXPECT_FLOAT_EQ(r, c.out) << c.in;
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360);
    }
    // Halfway on each axis: (0 + 2) / 2, (2 + 4) / 2 and (4 - 4) / 2.
    EXPECT_EQ(Geom::getMidPont({0, 2, 4}, {2, 4, -4}), (Vec3{1, 3, 0}));
}

TEST(Geom, LaunchPushesTowardTheTargetAndRefusesObjectsWithoutBody) {
    Harness h;
    auto& ball = SceneObject::create("Ball");
    auto& body = ball.addComponent<Rigidbody2D>();
    // With gravity on, the fall would add to v.y and spoil the ratio checked below.
    body.gravityScale(0);
    Geom::launchObj(ball, {0, 0, 0}, {3, 4, 9}, 50); // direction (0.6, 0.8): z is ignored
    h.step(2);                                       // at least one physics step
    const Vec2 v = body.velocity();
    // The ratio 4/3 holds whatever speed the force of 50 produces. A push in the opposite
    // direction has the same ratio, hence the sign check on x.
    EXPECT_NEAR(v.y / v.x, 4.0f / 3, 1e-3);
    EXPECT_GT(v.x, 0);

    // Clears the speed left from the first launch; otherwise the body would still be moving and
    // the zero check below would fail.
    body.velocity({0, 0});
    Geom::launchObj(body, {1, 1, 0}, {1, 1, 0}, 50); // no direction: no push
    h.step(2);
    EXPECT_EQ(body.velocity(), (Vec2{0, 0}));

    auto& rock = SceneObject::create("Rock");
    EXPECT_THROW(Geom::launchObj(rock, {0, 0, 0}, {1, 0, 0}, 5), std::invalid_argument);
}

} // namespace
