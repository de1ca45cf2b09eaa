// The authored 16:9 picture at any window size: world and UI together inside the main
// camera's letterbox, nothing cut off, nothing on the bars, pointer hits on the right widget.

#include "UiTestSupport.h"

#include "core/Transform.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SpriteRenderer.h"
#include "ui/EventHandlers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

using namespace platform;

namespace {

constexpr Vec2 Authored{1280, 720};

// Remembers which widget took the last click.
class ClickLog : public Component, public IPointerClickHandler {
public:
    std::string* last = nullptr;
    void onPointerClick(PointerEventData&) override { *last = name(); }
};

struct Corner {
    const char* name;
    Vec2 anchor;    // corner of the canvas, and of the widget
    Vec2 offset;    // of the widget from the corner, canvas units
    Vec3 world;     // centre of the world square at this corner
    Color square;   // the world square's colour
    Color widget;   // the UI widget's colour
};

// World squares 0.8 units wide flush with the 16:9 view's corners (orthographic size 3.6: 12.8 x 7.2
// units); UI widgets 120 x 60 anchored at the canvas's corners, beside the squares.
const std::array<Corner, 4> Corners{{
    {"BottomLeft", {0, 0}, {100, 0}, {-6.0f, -3.2f, 0}, Color::red(), Color(0, 1, 1, 1)},
    {"BottomRight", {1, 0}, {-100, 0}, {6.0f, -3.2f, 0}, Color::green(), Color(1, 0, 1, 1)},
    {"TopLeft", {0, 1}, {100, 0}, {-6.0f, 3.2f, 0}, Color::blue(), Color::white()},
    {"TopRight", {1, 1}, {-100, 0}, {6.0f, 3.2f, 0}, Color(1, 1, 0, 1), Color(1, 0.5f, 0, 1)},
}};

std::string lastClick;

void worldBox(Scene& scene, const std::string& name, Vec3 at, Vec2 size, Color color) {
    auto& o = scene.createObject(name);
    o.transform().localPosition(at);
    o.transform().localScale({size.x, size.y, 1});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite(Sprite::create(Texture::solid(Color::white()), {0.5f, 0.5f}, 1));
    r.color(color);
}

void buildCorners(Scene& scene) {
    auto& camObject = scene.createObject("Main Camera");
    camObject.tag("MainCamera");
    camObject.transform().localPosition({0, 0, -10});
    auto& camera = camObject.addComponent<Camera>();
    camera.orthographicSize(3.6f);
    camera.fixedAspect(16.0f / 9.0f);
    camera.backgroundColor(Color::fromBytes(90, 90, 90));
    for (const Corner& c : Corners) worldBox(scene, c.name, c.world, {0.8f, 0.8f}, c.square);
    // World bands far longer than the view: cut at the letterbox, never drawn on the bars.
    worldBox(scene, "WideBand", {0, 1.5f, 0}, {40, 0.3f}, Color(0.5f, 0, 0.5f, 1));
    worldBox(scene, "TallBand", {3, 0, 0}, {0.3f, 30}, Color(0.5f, 0, 0.5f, 1));

    Canvas& canvas = ui::createCanvas("Canvas", Authored, 0.5f);
    SceneObject& root = canvas.sceneObject();
    // An invisible pointer target far larger than the canvas: a point on a bar must not reach it.
    Image& backdrop = ui::createImage(root, "Backdrop", Color(1, 1, 1, 0));
    backdrop.rectTransform().stretch(-400, -400, -400, -400);
    backdrop.sceneObject().addComponent<ClickLog>().last = &lastClick;
    // UI strips longer than the canvas: cut at the letterbox as well.
    Image& across = ui::createImage(root, "Across", Color::fromBytes(200, 200, 200));
    across.rectTransform().anchors({0, 0.5f}, {1, 0.5f});
    across.rectTransform().sizeDelta({800, 20});
    across.raycastTarget(false);
    Image& down = ui::createImage(root, "Down", Color::fromBytes(200, 200, 200));
    down.rectTransform().anchors({0.5f, 0}, {0.5f, 1});
    down.rectTransform().sizeDelta({20, 800});
    down.raycastTarget(false);
    for (const Corner& c : Corners) {
        Image& w = ui::createImage(root, std::string(c.name) + "Widget", c.widget, {120, 60});
        RectTransform& rt = w.rectTransform();
        rt.anchors(c.anchor, c.anchor);
        rt.pivot(c.anchor);
        rt.anchoredPosition(c.offset);
        w.sceneObject().addComponent<ClickLog>().last = &lastClick;
    }
}

using Rgb = std::array<int, 3>;

Rgb at(const PixelImage& image, Vec2 p) { // lower-left origin
    const int x = std::clamp(int(p.x), 0, image.width - 1), y = std::clamp(int(p.y), 0, image.height - 1);
    const std::size_t o = image.offset(x, image.height - 1 - y);
    return {image.rgba[o], image.rgba[o + 1], image.rgba[o + 2]};
}

Rgb rgb(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

bool near(Rgb a, Rgb b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 3) return false;
    return true;
}

// Pixels outside the viewport that are not black.
int litBarPixels(const PixelImage& image, Rect view) {
    int lit = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inside = x >= view.x && x < view.xMax() && y >= view.y && y < view.yMax();
            if (inside) continue;
            if (at(image, {float(x), float(y)}) != Rgb{0, 0, 0}) ++lit;
        }
    return lit;
}

struct WindowSize {
    int width;
    int height;
};
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The 16:9 rectangle centred in a window of this size.
Rect letterbox(WindowSize s) {
    const float w = std::min(float(s.width), float(s.height) * 16 / 9), h = w * 9 / 16;
    return {(float(s.width) - w) / 2, (float(s.height) - h) / 2, w, h};
}

class AnyWindowSize : public ::testing::TestWithParam<WindowSize> {};

TEST_P(AnyWindowSize, ShowsTheWholePictureInsideTheLetterboxAndHitsTheRightWidget) {
    const WindowSize size = GetParam();
    // Opened at 1280 x 720 and resized live: the next frame is fitted to the new size.
    Harness h;
    h.scenes().registerScene("corners", buildCorners);
    ASSERT_TRUE(h.loadScene("corners"));
    GraphicsSystem& gfx = *GraphicsSystem::current();
    gfx.resize(size.width, size.height);
    h.step();

    const Rect view = Camera::main()->pixelRect();
    const Rect expected = letterbox(size);
    EXPECT_NEAR(view.x, expected.x, 1);
    EXPECT_NEAR(view.y, expected.y, 1);
    EXPECT_NEAR(view.width, expected.width, 1);
    EXPECT_NEAR(view.height, expected.height, 1);
    const float scale = view.width / Authored.x;
    auto screen = [&](Vec2 authored) { return Vec2{view.x + authored.x * scale, view.y + authored.y * scale}; };

    const PixelImage shot = gfx.readPixels();
    ASSERT_EQ(shot.width, size.width);
    EXPECT_EQ(litBarPixels(shot, view), 0);
    for (const Corner& c : Corners) {
        // The world square, whole: its centre and the very corner of the view.
        const Vec2 centre{Authored.x / 2 + c.world.x * 100, Authored.y / 2 + c.world.y * 100};
        EXPECT_TRUE(near(at(shot, screen(centre)), rgb(c.square))) << c.name;
        const Vec2 corner{c.anchor.x * Authored.x + (c.anchor.x > 0 ? -2.0f : 2.0f),
                          c.anchor.y * Authored.y + (c.anchor.y > 0 ? -2.0f : 2.0f)};
        EXPECT_TRUE(near(at(shot, screen(corner)), rgb(c.square))) << c.name << " at the view's corner";
        // The widget beside it, where the layout put it relative to the same picture.
        const Vec2 widget{c.anchor.x * Authored.x + c.offset.x + (c.anchor.x > 0 ? -60.0f : 60.0f),
                          c.anchor.y * Authored.y + (c.anchor.y > 0 ? -30.0f : 30.0f)};
        EXPECT_TRUE(near(at(shot, screen(widget)), rgb(c.widget))) << c.name << " widget";
    }

    for (const Corner& c : Corners) {
        lastClick.clear();
        const Vec2 widget{c.anchor.x * Authored.x + c.offset.x + (c.anchor.x > 0 ? -60.0f : 60.0f),
                          c.anchor.y * Authored.y + (c.anchor.y > 0 ? -30.0f : 30.0f)};
        h.click(screen(widget));
        EXPECT_EQ(lastClick, std::string(c.name) + "Widget");
    }
    lastClick.clear();
    h.click(screen({640, 200})); // inside the picture, over nothing but the backdrop
    EXPECT_EQ(lastClick, "Backdrop");
    if (view.x >= 4 || view.y >= 4) {
        lastClick.clear();
        h.click(view.x >= 4 ? Vec2{view.x / 2, view.center().y} : Vec2{view.center().x, view.y / 2});
        EXPECT_EQ(lastClick, "") << "a click on a bar";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnyWindowSize,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{900, 900}, WindowSize{1800, 500}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(AnyWindowSizeRule, WithoutACameraTheWholeWindowIsTheScreen) {
    Harness h({.width = 900, .height = 900});
    Canvas& canvas = ui::createCanvas("Canvas", Authored, 0.5f);
    h.step();
    uitest::expectRect(canvas.pixelRect(), Rect{0, 0, 900, 900});
    uitest::expectRect(Camera::screenRect(), Rect{0, 0, 900, 900});
}

} // namespace
