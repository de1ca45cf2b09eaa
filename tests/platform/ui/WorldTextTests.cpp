/*
 * Renders world-space text and a camera-bound canvas, then judges the result by counting bright
 * pixels in the frame read back. The fixture sets up a tagged orthographic camera over black, so
 * what counts as bright comes from the object under test. Each test places its object, checks its
 * sort key, steps the harness to draw, and compares a region that should be lit with one that
 * should stay dark.
 */
#include "UiTestSupport.h"

#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SortingLayers.h"
#include "ui/TextMesh.h"

using namespace platform;

namespace {

struct World : ::testing::Test {
    Harness h;
    Camera* camera = nullptr;
    World() {
        SceneObject& cam = SceneObject::create("Main Camera");
        cam.tag("MainCamera");
        cam.transform().localPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize(3.6f); // 100 pixels per unit at 720 pixels high
        camera->backgroundColor(Color::black());
        // Registered here so that both tests can name the layer and look up its rank.
        SortingLayers::add("Text");
    }
    // Bright pixels inside a screen rectangle (rows of the picture run top to bottom).
    static int bright(const PixelImage& img, Rect r) {
        int n = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x) {
                // Row 0 of the picture is its top, while r has its origin at the lower left: y = 0
                // reads row 719 of a 720-pixel picture.
                const auto* p = &img.rgba[img.offset(x, img.height - 1 - y)];
                n += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return n;
    }
};

TEST_F(World, TextMeshDrawsInItsBoxAmongWorldRenderers) {
    SceneObject& o = SceneObject::create("Text");
    o.transform().localPosition({2, 1, 0});
    auto& mesh = o.addComponent<TextMesh>();
    mesh.text("Școală");
    mesh.fontSize(5); // half a unit per em: 50 pixels
    mesh.size({4, 1});
    mesh.sortingLayerName("Text");
    mesh.sortingOrder(3);
    EXPECT_EQ(mesh.sortKey(), (SortKey{RenderPass::World, SortingLayers::rank("Text"), 3}));
    h.step(3);
    PixelImage shot = GraphicsSystem::current()->readPixels();
    // The box: centre (640 + 200, 360 + 100), 400 x 100 pixels.
    EXPECT_GT(bright(shot, {640, 410, 400, 100}), 300);
    // This area ends at x = 600 and y = 400, short of the box's lower-left corner at (640, 410),
    // so text spilling out that way would be counted.
    EXPECT_EQ(bright(shot, {0, 0, 600, 400}), 0);
    // Three frames were drawn from unchanged text, so one rasterization shows that the result is
    // reused.
    EXPECT_EQ(mesh.rasterizeCount(), 1u);
    EXPECT_EQ(mesh.bounds().center, (Vec3{2, 1, 0}));
}

TEST_F(World, CameraCanvasSortsByLayerAndCoversTheViewport) {
    camera->rect({0.5f, 0, 0.5f, 1}); // the right half
    // The reference size equals the half viewport, 640 x 720 pixels, so the stretched image should
    // measure the same.
    Canvas& c = ui::createCanvas("CamCanvas", {640, 720}, 0);
    c.renderMode(RenderMode::ScreenSpaceCamera);
    c.worldCamera(camera);
    c.sortingLayerName("Text");
    c.sortingOrder(2);
    EXPECT_EQ(c.sortKey(), (SortKey{RenderPass::Camera, SortingLayers::rank("Text"), 2}));
    Image& img = ui::createImage(c.sceneObject(), "Fill", Color::white());
    img.rectTransform().stretch();
    h.step(2);
    {
        Rect r = img.rectTransform().screenRect();
        EXPECT_NEAR(r.x, 640, 0.5);
        EXPECT_NEAR(r.width, 640, 0.5);
        EXPECT_NEAR(r.height, 720, 0.5);
    }
    PixelImage shot = GraphicsSystem::current()->readPixels();
    EXPECT_EQ(bright(shot, {0, 0, 600, 720}), 0);
    // The sample lies 40 pixels inside the viewport's edges and holds 358400 pixels; fewer than 10
    // may fall short of bright.
    EXPECT_GT(bright(shot, {680, 40, 560, 640}), 560 * 640 - 10);
}

} // namespace
