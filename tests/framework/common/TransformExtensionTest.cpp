/*
 * Checks the 2D rotation, position and child helpers on transforms, and the lookup that adds a
 * component when it is absent. It is one test whose objects carry their state from step to step,
 * so moving a step can change later results.
 */
#include "common/SceneObjectExtension.h"
#include "common/TransformExtension.h"
#include "core/SceneObject.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace platform;
using KivUtils::Common::SceneObjectExtension;
using KivUtils::Common::TransformExtension;

namespace {
class Marker : public Component {};
} // namespace

TEST(TransformExtension, LookAt2DAndHelpers) {
    Harness h;
    h.scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
    h.loadScene("A");
    auto& a = SceneObject::create("a");
    auto& b = SceneObject::create("b");
    a.transform().position({1, 1, 0});
    b.transform().position({1, -2, 0});
    // Straight down: -90 degrees, reported in 0..360.
    EXPECT_FLOAT_EQ(TransformExtension::GetLookRotaion2D(a.transform(), b.transform()).z, 270.0f);
    // From (1, 1) to (2, 2) the direction is (1, 1), which is 45 degrees.
    TransformExtension::LookAt2D(a.transform(), Vec3{2, 2, 0});
    EXPECT_NEAR(TransformExtension::get2DRotation(a.transform()), 45.0f, 1e-4);

    TransformExtension::setX(b.transform(), 5);
    TransformExtension::setY(b.transform(), 6);
    // Read after both writes, so setY must have left the x of 5 in place.
    EXPECT_FLOAT_EQ(b.transform().position().x, 5);
    EXPECT_FLOAT_EQ(b.transform().position().y, 6);

    auto& c1 = SceneObject::create("c1", &a);
    auto& c2 = SceneObject::create("c2", &a);
    auto children = TransformExtension::GetChildrenAsSceneObjects(a.transform());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], &c1);
    EXPECT_EQ(children[1], &c2);

    // The parent is already turned by 45 degrees, so a helper that set the world angle would not
    // leave a local 10.
    TransformExtension::setLocal2DRotation(c1.transform(), 10);
    EXPECT_FLOAT_EQ(c1.transform().localEulerAngles().z, 10);

    // The first call has to add the marker and the second has to find it, hence the same address.
    auto& m1 = SceneObjectExtension::GetOrAddComponent<Marker>(b);
    auto& m2 = SceneObjectExtension::GetOrAddComponent<Marker>(b);
    EXPECT_EQ(&m1, &m2);
}
