/*
 * Checks how a camera converts between screen pixels and world points, what its viewport rectangle
 * does to that mapping and to drawing, and which camera counts as the main one. The fixture gives
 * each test a fresh 400 x 200 harness and its active scene, and the expected numbers follow from
 * that size. Where drawing matters, the harness is stepped first and pixels are read afterwards.
 */
#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace gfxtest;

class CameraTest : public ::testing::Test {
protected:
    Harness h{{.width = 400, .height = 200}};
    Scene& scene = h.scenes().activeScene();
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    auto& cam = addCamera(scene, 5); // 20 px per unit, 20 x 10 units
    cam.transform().localPosition({3, -2, -10});
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // The screen z is the distance in front of the camera. For {220, 140, 5}, 20 px right of the
    // centre is 1 unit and 40 px up is 2, so the point is (3 + 1, -2 + 2, -10 + 5).
    const Case cases[] = {
        {{200, 100, 10}, {3, -2, 0}},
        {{0, 0, 10}, {-7, -7, 0}},
        {{400, 200, 0}, {13, 3, -10}},
        {{220, 140, 5}, {4, 0, -5}},
    };
    for (auto& c : cases) {
        const Vec3 w = cam.screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        const Vec3 s = cam.worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    }
    const Ray ray = cam.screenPointToRay({220, 140, 0});
    EXPECT_NEAR(ray.origin.x, 4, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 0, 1e-4f);
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST_F(CameraTest, LetterboxViewportMapsIntoItsBand) {
    auto& cam = addCamera(scene, 5, Color::white());
    cam.rect({0, 0.125f, 1, 0.75f}); // bars above and below
    EXPECT_EQ(cam.pixelRect(), (Rect{0, 25, 400, 150}));
    EXPECT_NEAR(cam.aspect(), 400.0f / 150.0f, 1e-5f);
    const Vec3 centre = cam.screenToWorldPoint({200, 100, 0});
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    // The band spans rows 25 to 175, so row 175 is its top edge, 5 units above the centre.
    EXPECT_NEAR(cam.screenToWorldPoint({200, 175, 0}).y, 5, 1e-4f);
    const Vec3 v = cam.worldToViewportPoint({0, 5, 0});
    EXPECT_NEAR(v.y, 1, 1e-5f);
    // Drawing: background only inside the band, the bars stay black.
    h.step();
    auto img = graphics(h).readPixels();
    EXPECT_TRUE(near(pixel(img, 200, 10), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 200, 30), rgb(255, 255, 255)));
    EXPECT_TRUE(near(pixel(img, 200, 190), rgb(0, 0, 0)));
}

TEST_F(CameraTest, ViewportIsClampedAndACollapsedOneStaysFinite) {
    auto& cam = addCamera(scene, 5);
    cam.rect({-0.5f, 0.5f, 1, 2});
    // The edges are clamped, not the size: x ran from -0.5 to 0.5 and keeps 0 to 0.5.
    EXPECT_EQ(cam.rect(), (Rect{0, 0.5f, 0.5f, 0.5f}));
    cam.rect({0.5f, 0.5f, 0, 0});
    const Vec3 w = cam.screenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    EXPECT_THROW(cam.orthographicSize(0), std::invalid_argument);
    h.step(); // drawing with an empty viewport
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& plain = scene.createObject("Other").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &plain);
    auto& tagged = addCamera(scene, 3);
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.enabled(false);
    EXPECT_EQ(Camera::main(), &plain);
    plain.sceneObject().setActive(false);
    // The tagged camera is still disabled here, so neither one qualifies.
    EXPECT_EQ(Camera::main(), nullptr);
    destroyImmediate(tagged.sceneObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
