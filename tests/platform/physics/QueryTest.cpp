/*
 * Checks point and ray queries against colliders placed with the fixture's helpers. No test here
 * calls h.step: queries run straight after colliders are created, moved, resized or switched off,
 * so they must see the current state without a physics step. Point results are ordered by depth
 * and then age, ray results by distance, and names() turns point results into object names for
 * matching. PointQuery and RayQuery are the same fixture under two suite names.
 */
#include "PhysicsFixture.h"

#include "physics/Physics2D.h"

#include <cmath>
#include <stdexcept>

using namespace physics_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {
using PointQuery = PhysicsTest;
using RayQuery = PhysicsTest;
} // namespace

TEST_F(PointQuery, FindsEveryColliderUnderThePointAndNothingElse) {
    // A spans x from -1 to 1 and B from 0 to 2, so (0.6, 0.5) lies in both and is 0.1 from C's
    // centre, while (-0.9, 0) lies in A alone.
    box("A", {0, 0}, {2, 2});
    box("B", {1, 0}, {2, 2});
    circle("C", {0.5f, 0.5f}, 0.5f);
    box("Far", {10, 10});

    EXPECT_THAT(names(Physics2D::overlapPointAll({0.6f, 0.5f})), UnorderedElementsAre("A", "B", "C"));
    EXPECT_THAT(names(Physics2D::overlapPointAll({-0.9f, 0})), ElementsAre("A"));
    EXPECT_THAT(Physics2D::overlapPointAll({5, 5}), IsEmpty());
    EXPECT_EQ(Physics2D::overlapPoint({5, 5}), nullptr);
}

TEST_F(PointQuery, OrdersByDepthThenAge) {
    // A smaller z is nearer: -1 comes first and 5 last. The two boxes at z = 0 keep their order of
    // creation.
    box("Back", {0, 0, 5});
    box("Front", {0, 0, -1});
    box("Middle", {0, 0, 0});
    box("MiddleYounger", {0, 0, 0});
    EXPECT_THAT(names(Physics2D::overlapPointAll({0, 0})), ElementsAre("Front", "Middle", "MiddleYounger", "Back"));
    // The single-result query must agree with the first entry of the full list.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0})->sceneObject().name(), "Front");
}

TEST_F(PointQuery, FollowsRotationScaleOffsetAndParents) {
    struct Case {
        const char* what;
        // The outside points are chosen to fail if a transform is ignored or misapplied: (1.9, 0)
        // lies in the unturned 4 x 1 box, and (20.5, 0) in the circle without its offset.
        Vec2 inside, outside;
    };
    // A 4 x 1 box turned by 90 degrees stands upright.
    auto& turned = box("Turned", {0, 0}, {4, 1});
    turned.transform().eulerAngles({0, 0, 90});
    // A unit box scaled by 3 on x.
    auto& wide = box("Wide", {10, 0});
    wide.transform().localScale({3, 1, 1});
    // A circle whose centre is offset.
    auto& shifted = circle("Shifted", {20, 0}, 1);
    shifted.offset({2, 0});
    // A child box under a moved, rotated and scaled parent.
    auto& parent = object("Parent", {30, 0});
    parent.transform().localScale({2, 2, 1});
    parent.transform().eulerAngles({0, 0, 90});
    auto& child = SceneObject::create("Child", &parent);
    child.transform().localPosition({1, 0, 0}); // 2 units up after the parent's turn and scale
    // The parent's scale doubles this box as well: centred at (30, 2) it covers y from 1 to 3, so
    // 2.9 is inside and 0.9 is not.
    child.addComponent<BoxCollider2D>(Vec2{1, 1});

    // A box mirrored the way flipped sprites are.
    auto& mirrored = box("Mirrored", {40, 0});
    mirrored.transform().localScale({-2, 1, 1});
    // The long axis, with half-length 1, must still point up and to the right. (0.6, 0.6) is about
    // 0.85 along it and inside; (0.6, -0.6) is as far across it, beyond the half-width of 0.5.
    // Letting the mirror reverse the turn would swap the two.
    mirrored.transform().eulerAngles({0, 0, 45});

    const Case cases[] = {
        {"Mirrored", {40.6f, 0.6f}, {40.6f, -0.6f}},
        {"Turned", {0, 1.9f}, {1.9f, 0}},
        {"Wide", {11.4f, 0}, {10, 0.6f}},
        {"Shifted", {22.9f, 0}, {20.5f, 0}},
        {"Child", {30, 2.9f}, {30, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(names(Physics2D::overlapPointAll(c.inside)), ElementsAre(c.what));
        EXPECT_THAT(Physics2D::overlapPointAll(c.outside), IsEmpty());
    }
}

TEST_F(PointQuery, InactiveObjectsAndDisabledCollidersTakeNoPartTriggersDo) {
    auto& inactive = box("Inactive", {0, 0});
    inactive.sceneObject().setActive(false);
    auto& disabled = box("Disabled", {0, 0});
    disabled.enabled(false);
    auto& trigger = box("Trigger", {0, 0});
    trigger.isTrigger(true);
    auto& parent = object("Parent");
    auto& underHidden = SceneObject::create("UnderHiddenParent", &parent);
    underHidden.addComponent<BoxCollider2D>();
    // The child stays active itself; a switched-off parent is enough to take its collider out of
    // the queries.
    parent.setActive(false);

    EXPECT_THAT(names(Physics2D::overlapPointAll({0, 0})), ElementsAre("Trigger"));

    inactive.sceneObject().setActive(true);
    disabled.enabled(true);
    parent.setActive(true);
    // Compared without order, as the point here is who takes part after being switched back on.
    EXPECT_THAT(names(Physics2D::overlapPointAll({0, 0})),
                UnorderedElementsAre("Inactive", "Disabled", "Trigger", "UnderHiddenParent"));
}

TEST_F(PointQuery, SeesCollidersMovedByCodeAtOnce) {
    auto& b = box("Moving", {0, 0});
    EXPECT_TRUE(b.overlapPoint({0, 0}));
    b.transform().position({5, 0, 0});
    EXPECT_THAT(Physics2D::overlapPointAll({0, 0}), IsEmpty());
    EXPECT_THAT(names(Physics2D::overlapPointAll({5, 0})), ElementsAre("Moving"));
    // Centred at x = 5, a width of 20 covers -5 to 15, so x = -4 is now inside.
    b.size({20, 1});
    EXPECT_THAT(names(Physics2D::overlapPointAll({-4, 0})), ElementsAre("Moving"));
    auto bounds = b.bounds();
    // The bounds' x is the left edge, not the centre: 5 - 10 = -5.
    EXPECT_NEAR(bounds.x, -5, 1e-4);
    EXPECT_NEAR(bounds.width, 20, 1e-4);
    EXPECT_NEAR(bounds.height, 1, 1e-4);
}

TEST_F(PointQuery, DestroyedCollidersAreGoneAndEmptyShapesNeverMatch) {
    auto& doomed = box("Doomed", {0, 0});
    // Zero sizes are accepted, unlike negative ones, but such a shape matches nothing, not even a
    // point at its own centre.
    box("Flat", {0, 0}, {0, 3});
    circle("Dot", {0, 0}, 0);
    destroyImmediate(doomed.sceneObject());
    EXPECT_THAT(Physics2D::overlapPointAll({0, 0}), IsEmpty());
}

TEST_F(PointQuery, RefusesNegativeSizes) {
    auto& o = object("o");
    EXPECT_THROW(o.addComponent<BoxCollider2D>(Vec2{-1, 1}), std::invalid_argument);
    EXPECT_THROW(o.addComponent<CircleCollider2D>(-0.5f), std::invalid_argument);
    auto& c = o.addComponent<CircleCollider2D>(1.0f);
    // A refused change must leave the old value in place, which the next line reads back as 1.
    EXPECT_THROW(c.radius(-1), std::invalid_argument);
    EXPECT_EQ(c.radius(), 1);
}

TEST_F(RayQuery, ReturnsEveryHitNearestFirst) {
    // Created out of order so that the sorting, not the creation, decides.
    box("Third", {9, 0});
    box("First", {3, 0});
    circle("Second", {6, 0}, 0.5f);
    box("Above", {6, 3});
    auto hits = Physics2D::raycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    const char* expected[] = {"First", "Second", "Third"};
    // Each is the centre's x less a half-width or radius of 0.5, e.g. 3 - 0.5 = 2.5. The ray
    // starts at x = 0, so the same numbers serve for point.x. "Above" begins at y = 2.5 and is
    // missed.
    const float distances[] = {2.5f, 5.5f, 8.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(hits[i].collider->sceneObject().name(), expected[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3);
        EXPECT_NEAR(hits[i].point.x, distances[i], 1e-3);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-4);
        EXPECT_NEAR(hits[i].normal.y, 0, 1e-4);
    }
    // Distance is measured in world units: doubling the direction still gives 2.5, not 1.25.
    auto nearest = Physics2D::raycast({0, 0}, {2, 0}); // the direction's length does not matter
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest.collider->sceneObject().name(), "First");
    EXPECT_NEAR(nearest.distance, 2.5f, 1e-3);
}

TEST_F(RayQuery, StopsAtTheDistanceAndFollowsTheDirection) {
    box("Near", {3, 0});
    box("Far", {9, 0});
    box("Diagonal", {4, 4});
    EXPECT_EQ(Physics2D::raycastAll({0, 0}, {1, 0}, 5).size(), 1u);
    auto bounded = Physics2D::raycast({0, 0}, {1, 0}, 5);
    // The fraction is the distance over the ray's limit: 2.5 / 5 = 0.5.
    EXPECT_NEAR(bounded.fraction, 0.5f, 1e-4);
    // The near box begins at 2.5, just beyond this limit.
    EXPECT_EQ(Physics2D::raycastAll({0, 0}, {1, 0}, 2).size(), 0u);
    auto diagonal = Physics2D::raycast({0, 0}, {1, 1});
    ASSERT_TRUE(diagonal);
    EXPECT_EQ(diagonal.collider->sceneObject().name(), "Diagonal");
    // The diagonal ray meets the box at its corner (3.5, 3.5), which is 3.5 times the square root
    // of 2, or about 4.95, from the origin.
    EXPECT_NEAR(diagonal.distance, 3.5f * std::sqrt(2.0f), 1e-3);
    EXPECT_FALSE(Physics2D::raycast({0, 0}, {-1, 0}));
    EXPECT_THROW(Physics2D::raycastAll({0, 0}, {1, 0}, -1), std::invalid_argument);
}

TEST_F(RayQuery, CollidersAroundTheOriginAreHitAtOnceAZeroDirectionFindsOnlyThose) {
    box("Around", {0, 0}, {2, 2});
    auto& trigger = circle("AroundTrigger", {0.5f, 0}, 1);
    trigger.isTrigger(true);
    box("Ahead", {5, 0});
    auto hits = Physics2D::raycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    // A ray that starts inside a collider reports distance 0, the origin as the hit point and a
    // normal facing back along the ray. Triggers count as hits too.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].distance, 0);
    EXPECT_EQ(hits[0].point, Vec2(0, 0));
    EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
    EXPECT_EQ(hits[2].collider->sceneObject().name(), "Ahead");

    // What a pointer under an orthographic camera asks: every collider under the point.
    auto under = Physics2D::raycastAll({0, 0}, {0, 0});
    // "Ahead" must be missing, since a ray without direction goes nowhere. At equal distance and
    // depth the older collider comes first.
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0].collider->sceneObject().name(), "Around");
    EXPECT_EQ(under[1].collider->sceneObject().name(), "AroundTrigger");
}

TEST_F(RayQuery, AnUnboundedRayReachesFarCollidersPrecisely) {
    box("VeryFar", {5000, 0});
    auto hit = Physics2D::raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    // The near face is at 5000 - 0.5. Floats near 5000 are about 0.0005 apart, so a tolerance of
    // 0.01 leaves room for rounding but not for a coarse cast.
    EXPECT_NEAR(hit.distance, 4999.5f, 1e-2);
}

TEST_F(PointQuery, CollidersOfAnUnloadedSceneAreGone) {
    h.scenes().registerScene("First", [](Scene& s) { s.createObject("Old").addComponent<BoxCollider2D>(); });
    h.scenes().registerScene("Second", [](Scene& s) {
        auto& o = s.createObject("New");
        // Three units away from "Old", so the point at the origin can only find a collider left
        // over from the first scene.
        o.transform().position({3, 0, 0});
        o.addComponent<BoxCollider2D>();
    });
    ASSERT_TRUE(h.loadScene("First"));
    EXPECT_THAT(names(Physics2D::overlapPointAll({0, 0})), ElementsAre("Old"));
    ASSERT_TRUE(h.loadScene("Second"));
    EXPECT_THAT(Physics2D::overlapPointAll({0, 0}), IsEmpty());
    EXPECT_THAT(names(Physics2D::overlapPointAll({3, 0})), ElementsAre("New"));
}
