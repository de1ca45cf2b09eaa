#include "GfxTestSupport.h"

#include "gfx/Drawable.h"
#include "gfx/LineRenderer.h"
#include "gfx/Material.h"
#include "gfx/Renderer.h"
#include "gfx/SortingLayers.h"
#include "gfx/SpriteMask.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace gfxtest;

// 200 x 100 pixels, 10 pixels per world unit, world (0, 0) at pixel (100, 50).
class WorldDrawing : public ::testing::Test {
protected:
    WorldDrawing() {
        SortingLayers::set({"Back", "Default", "Front"});
        addCamera(scene, 5);
    }
    PixelImage draw() {
        h.step();
        return graphics(h).readPixels();
    }
    Harness h{{.width = 200, .height = 100}};
    Scene& scene = h.scenes().activeScene();
};

TEST_F(WorldDrawing, SpritesSitAtTheirTransformWithScaleAndPivot) {
    auto& r = addSquare(scene, "s", {2, 1, 0}, 2, Color::red());
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 120, 60), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 111, 51), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 128, 68), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 109, 60), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 131, 60), rgb(0, 0, 0)));
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
    // Turned by 45 degrees the box grows to the diagonal.
    r.transform().localEulerAngles({0, 0, 45});
    EXPECT_NEAR(r.bounds().extents.x, std::sqrt(2.0f), 1e-4f);
    img = draw();
    EXPECT_TRUE(near(pixel(img, 120, 60), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 120, 72), rgb(255, 0, 0), 40));
    EXPECT_TRUE(near(pixel(img, 111, 51), rgb(0, 0, 0)));
}

TEST_F(WorldDrawing, LayerRankThenOrderDecideWhatIsOnTop) {
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"Front", -100, "Default", 100, true},
        {"Default", 3, "Default", 2, true},
        {"Default", 2, "Default", 3, false},
        {"Back", 50, "Default", 0, false},
    };
    for (auto& c : cases) {
        auto& a = addSquare(scene, "a", {0, 0, 0}, 2, Color::red(), c.layerA, c.orderA);
        auto& b = addSquare(scene, "b", {0, 0, 0}, 2, Color::blue(), c.layerB, c.orderB);
        auto img = draw();
        EXPECT_TRUE(near(pixel(img, 100, 50), c.aOnTop ? rgb(255, 0, 0) : rgb(0, 0, 255)))
            << c.layerA << c.orderA << " vs " << c.layerB << c.orderB;
        destroyImmediate(a.sceneObject());
        destroyImmediate(b.sceneObject());
    }
    // Equal keys keep the order in which they were enabled.
    addSquare(scene, "first", {}, 2, Color::red());
    addSquare(scene, "second", {}, 2, Color::green());
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 255, 0)));
}

TEST_F(WorldDrawing, UnknownLayersDrawOnDefaultWithOneWarning) {
    EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Back", "Default", "Front"}));
    SortingLayers::set({"Layer1", "Layer1", "Layer2"});
    EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "Layer1", "Layer2"}));
    EXPECT_EQ(SortingLayers::topmost(), "Layer2");
    auto& odd = addSquare(scene, "odd", {}, 2, Color::red(), "NoSuchLayer", 5);
    addSquare(scene, "front", {}, 2, Color::blue(), "Layer1", 0);
    EXPECT_EQ(odd.sortingLayerRank(), 0);
    auto img = draw();
    h.step(3);
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(0, 0, 255)));
    // One for the list without "Default", one (not one per frame) for the unknown layer.
    EXPECT_EQ(h.countLogs(LogKind::Warning), 2);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "lack \"Default\""));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "NoSuchLayer"));
}

TEST_F(WorldDrawing, AOnePixelSpriteStretchedBeyondTheViewCoversIt) {
    // As a fade screen does: one black pixel scaled far past the screen's edges.
    Camera::main()->backgroundColor(Color::white());
    auto& fade = addSquare(scene, "fade", {0, 0, 0}, 1, Color::black());
    fade.transform().localScale({3552, 2000, 1});
    auto img = draw();
    for (auto [x, y] : {std::pair{0, 0}, {199, 99}, {100, 50}, {0, 99}}) EXPECT_TRUE(near(pixel(img, x, y), rgb(0, 0, 0))) << x << "," << y;
    fade.color(Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(128, 128, 128), 3));
}

TEST_F(WorldDrawing, DisabledAndInactiveRenderersAreNotDrawn) {
    auto& r = addSquare(scene, "s", {}, 2, Color::red());
    r.enabled(false);
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 0, 0)));
    r.enabled(true);
    r.sceneObject().setActive(false);
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 0, 0)));
    r.sceneObject().setActive(true);
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(255, 0, 0)));
}

// A stand-in for a screen-space canvas: drawn after the world, whatever its order, and
// inside the letterbox like the world.
class OverlayBox : public Component, public Drawable {
public:
    int order = -1000;
    SortKey sortKey() const override { return {RenderPass::Overlay, SortingLayers::rank("Default"), order}; }
    void draw(DrawContext& ctx) override {
        EXPECT_EQ(ctx.viewport, (Rect{50, 0, 100, 100}));
        ctx.renderer.fillRect({95, 45, 10, 10}, Color::green());
        ctx.renderer.fillRect({10, 45, 10, 10}, Color::green()); // on the bar
    }

protected:
    void onEnable() override { DrawList::add(*this); }
    void onDisable() override { DrawList::remove(*this); }
};

TEST_F(WorldDrawing, OverlayDrawablesComeAfterTheWorldInsideTheLetterbox) {
    Camera::main()->rect({0.25f, 0, 0.5f, 1});
    addSquare(scene, "s", {}, 4, Color::red(), "Front", 32000);
    scene.createObject("overlay").addComponent<OverlayBox>();
    auto& outside = scene.createObject("overlay2").addComponent<OverlayBox>();
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 100, 58), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 15, 50), rgb(0, 0, 0)));
    EXPECT_EQ(DrawList::size(), 3u);
    destroyImmediate(outside.sceneObject());
    EXPECT_EQ(DrawList::size(), 2u);
    EXPECT_THROW(DrawList::add(*Camera::main()), std::invalid_argument);
}

TEST_F(WorldDrawing, OverUiRenderersDrawAfterEveryCanvasInsideTheViewport) {
    Camera::main()->rect({0.25f, 0, 0.5f, 1});
    auto& cover = addSquare(scene, "cover", {}, 100, Color::blue(), "Default", -5);
    auto& box = scene.createObject("overlay").addComponent<OverlayBox>();
    box.order = 32767;
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 255, 0))); // an ordinary world sprite is under the canvas
    cover.drawOverUi(true);
    EXPECT_EQ(cover.sortKey().pass, RenderPass::OverUi);
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(0, 0, 255)));
    // Still clipped to the camera's viewport, like the world pass.
    EXPECT_TRUE(near(pixel(img, 40, 50), rgb(0, 0, 0)));
}

TEST_F(WorldDrawing, ARendererGivenACanvasOrderDrawsBetweenTheCanvasesOfLowerAndHigherOrder) {
    Camera::main()->rect({0.25f, 0, 0.5f, 1});
    auto& below = scene.createObject("screen").addComponent<OverlayBox>();
    below.order = 0;
    auto& piece = addSquare(scene, "piece", {}, 100, Color::blue(), "Default", 5);
    auto& inFront = addSquare(scene, "front", {}, 100, Color::red(), "Default", 6);
    inFront.sceneObject().setActive(false);
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 255, 0))); // the world is under the screen's canvas
    piece.canvasOrder(100);
    EXPECT_EQ(piece.sortKey(), (SortKey{RenderPass::Overlay, SortingLayers::rank("Default"), 100, 1,
                                        SortingLayers::rank("Default"), 5}));
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 0, 255)));
    // Among themselves by their own order; a dialog of a higher order covers them.
    inFront.sceneObject().setActive(true);
    inFront.canvasOrder(100);
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(255, 0, 0)));
    auto& dialog = scene.createObject("dialog").addComponent<OverlayBox>();
    dialog.order = 101;
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 255, 0)));
    // A canvas of the same order is under them; drawOverUi still draws over everything.
    dialog.order = 100;
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(255, 0, 0)));
    piece.drawOverUi(true);
    EXPECT_TRUE(near(pixel(draw(), 100, 50), rgb(0, 0, 255)));
}

TEST_F(WorldDrawing, WorldDrawingStaysInsideTheCameraViewport) {
    Camera::main()->rect({0.25f, 0, 0.5f, 1}); // pillarbox: 100 x 100 in the middle
    addSquare(scene, "wide", {}, 100, Color::red());
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 49, 50), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 151, 50), rgb(0, 0, 0)));
}

TEST_F(WorldDrawing, MaskedRenderersShowOnlyInsideTheMask) {
    auto& mask = scene.createObject("mask");
    mask.transform().localPosition({-5, 0, 0});
    mask.addComponent<SpriteMask>().size({2, 2});
    auto& inside = addSquare(scene, "masked", {-5, 0, 0}, 6, Color::red());
    inside.maskInteraction(MaskInteraction::VisibleInsideMask);
    addSquare(scene, "free", {5, 0, 0}, 6, Color::blue());
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 50, 50), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 50, 62), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 38, 50), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 150, 75), rgb(0, 0, 255)));
    // Turned sprites (drawn as triangles) are clipped as well.
    inside.transform().localEulerAngles({0, 0, 20});
    img = draw();
    EXPECT_TRUE(near(pixel(img, 50, 50), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 50, 62), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 38, 50), rgb(0, 0, 0)));
    // Without an active mask a mask-bound renderer shows nothing.
    mask.setActive(false);
    EXPECT_TRUE(near(pixel(draw(), 50, 50), rgb(0, 0, 0)));
}

TEST_F(WorldDrawing, GrayscaleMaterialBlendsEachRendererByItsOwnAmount) {
    auto shared = Material::create(Shader::find("Sprites/KIVGrayScale"));
    const SpritePtr redSprite = Sprite::create(Texture::solid(Color::red()), {0.5f, 0.5f}, 1);
    auto& full = addSquare(scene, "full", {-5, 0, 0}, 4, Color::white());
    auto& half = addSquare(scene, "half", {0, 0, 0}, 4, Color::white());
    auto& none = addSquare(scene, "none", {5, 0, 0}, 4, Color::white());
    for (SpriteRenderer* r : {&full, &half, &none}) {
        r->sprite(redSprite);
        r->sharedMaterial(shared);
    }
    full.material()->setFloat("_EffectAmount", 1);
    half.material()->setFloat("_EffectAmount", 0.5f);
    none.material()->setFloat("_EffectAmount", 0);
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 50, 50), rgb(76, 76, 76)));
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(166, 38, 38)));
    EXPECT_TRUE(near(pixel(img, 150, 50), rgb(255, 0, 0)));
}

TEST_F(WorldDrawing, SpritesFlipAndTint) {
    // Left half red, right half blue.
    const std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto& r = addSquare(scene, "s", {}, 4, Color::white());
    r.sprite(Sprite::create(Texture::fromPixels(2, 1, px), {0.5f, 0.5f}, 0.5f));
    r.transform().localScale({1, 1, 1});
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 90, 50), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 110, 50), rgb(0, 0, 255)));
    r.flipX(true);
    r.color(Color(1, 1, 1, 0.5f));
    img = draw();
    EXPECT_TRUE(near(pixel(img, 90, 50), rgb(0, 0, 128), 3));
    EXPECT_TRUE(near(pixel(img, 110, 50), rgb(128, 0, 0), 3));
}

TEST_F(WorldDrawing, ASpriteShowsOnlyItsRectOfTheTexture) {
    // 2 x 2 atlas: top row red, green; bottom row blue, white. The rect (1, 1, 1, 1) is green.
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto& r = addSquare(scene, "s", {}, 1, Color::white());
    r.sprite(Sprite::create(Texture::fromPixels(2, 2, px), Rect{1, 1, 1, 1}, {0.5f, 0.5f}, 0.25f));
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 81, 31), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 78, 50), rgb(0, 0, 0)));
    // Turned, it goes through the triangle path and still shows only that rect.
    r.transform().localEulerAngles({0, 0, 10});
    img = draw();
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(0, 255, 0)));
}

TEST_F(WorldDrawing, LinesFollowTheirPointsInWorldOrLocalSpace) {
    auto& o = scene.createObject("line");
    auto& line = o.addComponent<LineRenderer>();
    line.setPositions({{-8, 0, 0}, {8, 0, 0}});
    line.width(0.4f);
    line.color(Color::green());
    auto img = draw();
    EXPECT_TRUE(near(pixel(img, 30, 50), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 100, 53), rgb(0, 0, 0)));
    EXPECT_NEAR(line.bounds().extents.x, 8.2f, 1e-4f);

    line.useWorldSpace(false);
    o.transform().localPosition({0, 3, 0});
    img = draw();
    EXPECT_TRUE(near(pixel(img, 100, 80), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 100, 50), rgb(0, 0, 0)));

    EXPECT_THROW(line.setPosition(5, {}), std::out_of_range);
    EXPECT_THROW(line.positionCount(-1), std::invalid_argument);
    line.positionCount(1);
    draw(); // a single point draws nothing and does not fail
}

} // namespace
