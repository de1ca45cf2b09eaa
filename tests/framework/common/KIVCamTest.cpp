/*
 * Checks that the camera component fits the view to a target aspect ratio by shrinking and
 * centring the viewport, and that a tint reaches a renderer's children. The camera tests register
 * a scene whose builder adds the Camera and then the KIVCam, load it, and reach the component
 * through KIVCam::Instance(). A new fit comes either from a direct updateAspect call or from
 * frames run after the screen has changed size. rect() is in fractions of the screen, pixelRect()
 * in pixels.
 */
#include "common/KIVCam.h"
#include "common/SpriteTintExtension.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SpriteRenderer.h"
#include "system/Application.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Canvas.h"

#include <gtest/gtest.h>

using namespace platform;
using KivUtils::Common::KIVCam;

namespace {
// Compares with a tolerance, since a rectangle worked out in floats need not hit the expected
// fraction exactly.
void expectRect(Rect r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-5);
    EXPECT_NEAR(r.y, e.y, 1e-5);
    EXPECT_NEAR(r.width, e.width, 1e-5);
    EXPECT_NEAR(r.height, e.height, 1e-5);
}
} // namespace

TEST(KIVCam, LetterboxesToSixteenByNine) {
    Harness h;
    h.scenes().registerScene("A", [](Scene& s) {
        auto& o = s.createObject("Main Camera");
        o.addComponent<Camera>();
        o.addComponent<KIVCam>();
    });
    h.loadScene("A");
    auto* cam = KIVCam::Instance();
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(cam->attachedCamera);
    expectRect(cam->attachedCamera->rect(), Rect(0, 0, 1, 1)); // the harness screen is 16:9

    // 4:3 divided by 16:9 is 0.75, the height that remains; the other 0.25 is split into two bars
    // of 0.125.
    cam->updateAspect(1024, 768); // 4:3: bars above and below
    expectRect(cam->attachedCamera->rect(), Rect(0, 0.125f, 1, 0.75f));
    // 16:9 divided by 21:9 is about 0.762 of the width, which leaves about 0.119 on each side.
    cam->updateAspect(2520, 1080); // 21:9: bars at the sides
    Rect side = cam->attachedCamera->rect();
    EXPECT_NEAR(side.y, 0, 1e-5);
    EXPECT_NEAR(side.height, 1, 1e-5);
    EXPECT_GT(side.x, 0.1f);
    EXPECT_NEAR(side.x * 2 + side.width, 1, 1e-5);

    // Re-applied within a second with the current screen.
    Application::setResolution(800, 600, false);
    ASSERT_EQ(Application::screenWidth(), 800);
    // Slightly more than the one-second re-check period, so at least one re-check falls inside it.
    h.advanceSeconds(1.1);
    expectRect(cam->attachedCamera->rect(), Rect(0, 0.125f, 1, 0.75f));
}

TEST(KIVCam, ReadsTheAspectTheSceneBuilderSetsAfterAddingIt) {
    Harness h; // 16:9
    h.scenes().registerScene("A", [](Scene& s) {
        auto& o = s.createObject("Main Camera");
        o.addComponent<Camera>();
        o.addComponent<KIVCam>().targetaspect = 4.0f / 3.0f; // set after the component exists
    });
    h.scenes().loadScene("A"); // no frame: what awake applied is what shows on the first frame
    ASSERT_NE(KIVCam::Instance(), nullptr);
    // 4:3 in 16:9 keeps 0.75 of the width. With the default 16:9 target the rectangle would be the
    // full screen.
    expectRect(KIVCam::Instance()->attachedCamera->rect(), Rect(0.125f, 0, 0.75f, 1)); // 4:3 in 16:9
}

TEST(KIVCam, FitsAResizedWindowOnTheNextFrameWithTheUiInside) {
    Harness h; // 1280 x 720
    h.scenes().registerScene("A", [](Scene& s) {
        auto& o = s.createObject("Main Camera");
        o.addComponent<Camera>();
        o.addComponent<KIVCam>();
        ui::createCanvas("Canvas", {1280, 720});
    });
    h.loadScene("A");
    KIVCam& cam = *KIVCam::Instance();
    cam.updateAspect(1024, 768); // told directly: stays while the screen keeps its size
    h.step();
    expectRect(cam.attachedCamera->rect(), Rect(0, 0.125f, 1, 0.75f));

    // A square screen leaves 9/16 = 0.5625 of the height, and half of the remaining 0.4375 is
    // 0.21875.
    GraphicsSystem::current()->resize(900, 900);
    h.step(); // well within the once-a-second re-check
    expectRect(cam.attachedCamera->rect(), Rect(0, 0.21875f, 1, 0.5625f));
    const Rect view = cam.attachedCamera->pixelRect();
    // 0.21875 * 900 = 196.875 and 0.5625 * 900 = 506.25, each taken to the nearest pixel.
    EXPECT_EQ(view, Rect(0, 197, 900, 506)); // whole pixels
    Canvas& canvas = *h.scenes().activeScene().componentOfType<Canvas>();
    EXPECT_EQ(canvas.pixelRect(), view);
    // The rounded height gives 506 / 720 = 0.7028 and the width 900 / 1280 = 0.7031; the tolerance
    // covers that difference.
    EXPECT_NEAR(canvas.scaleFactor(), 900.0f / 1280.0f, 1e-3f);
}

TEST(SpriteTintExtension, TintsInactiveChildrenToo) {
    Harness h;
    auto& root = SceneObject::create("root");
    auto& child = SceneObject::create("child", &root);
    // A child search that skips inactive objects would leave this one's colour unchanged.
    child.setActive(false);
    auto& rs = root.addComponent<SpriteRenderer>();
    auto& cs = child.addComponent<SpriteRenderer>();
    KivUtils::Common::SpriteTintExtension::SetColorWithChildren(rs, Color(1, 0, 0, 1));
    EXPECT_EQ(cs.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(rs.color(), Color(1, 0, 0, 1));
}
