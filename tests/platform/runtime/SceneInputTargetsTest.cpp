// Recording and replay name clickable world objects (2D colliders) by object path too, where
// the pointer is on no UI element; the UI keeps the first word.

#include "runtime/SceneInputTargets.h"
#include "TempDir.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace platform;

namespace {

// Counts the presses that go down over its collider.
struct PressCounter : Component {
    int presses = 0;
    void update() override {
        if (!Input::getMouseButtonDown(0)) return;
        const Vec2 p = Input::mousePosition();
        const Vec3 w = Camera::main()->screenToWorldPoint({p.x, p.y, 0});
        if (getComponent<Collider2D>()->overlapPoint({w.x, w.y})) ++presses;
    }
};

SceneObject& tile(const std::string& name, SceneObject* parent, Vec2 at, int order, bool drawn = true) {
    auto& o = SceneObject::create(name, parent);
    o.transform().localPosition({at.x, at.y, 0});
    if (drawn) {
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite(Sprite::create(Texture::solid(Color::white(), 2, 2), {0.5f, 0.5f}, 1));
        r.sortingOrder(order);
    }
    o.addComponent<BoxCollider2D>(Vec2{2, 2});
    o.addComponent<PressCounter>();
    return o;
}

// A camera 5 units high on 1280 x 720 (72 pixels a unit), a group of world tiles (two
// overlapping at the origin, one drawing nothing) and a UI button in the lower-left corner.
void buildScene(Scene& s, Vec2 bareAt = {-6, 2}) {
    auto& cam = s.createObject("Main Camera");
    cam.tag("MainCamera");
    cam.addComponent<Camera>();
    auto& group = s.createObject("Tiles");
    tile("Under", &group, {0, 0}, 0);
    tile("Over", &group, {0.5f, 0}, 3);
    tile("Bare", &group, bareAt, 0, false);
    auto& canvas = ui::createCanvas("Canvas");
    auto& button = ui::createButton(canvas.sceneObject(), "OK", nullptr, {200, 100});
    button.sceneObject().name("Ok");
    auto* rt = button.sceneObject().getComponent<RectTransform>();
    rt->anchoredPosition({-500, -280});
}

Vec2 screenOf(Vec2 world) {
    const Vec3 p = Camera::main()->worldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

TEST(SceneInputTargets, NamesTheTopmostWorldObjectWhereNoUiElementIs) {
    Harness h;
    h.scenes().registerScene("S", [](Scene& s) { buildScene(s); });
    h.loadScene("S");
    SceneInputTargets targets;
    auto ui = targets.elementAt({140, 80});
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->path, "Canvas/Ok");
    auto over = targets.elementAt(screenOf({0.2f, 0}));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->path, "Tiles/Over"); // drawn on top of Under
    auto bare = targets.elementAt(screenOf({-6, 2}));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->path, "Tiles/Bare");
    // Its rectangle is the collider's box on screen: 2 units, 144 pixels a side.
    EXPECT_NEAR(bare->quad.xEdge.x, 144, 0.5);
    EXPECT_NEAR(bare->quad.yEdge.y, 144, 0.5);
    EXPECT_NEAR(bare->quad.pointAt({0.5f, 0.5f}).x, screenOf({-6, 2}).x, 0.5);
    EXPECT_FALSE(targets.elementAt(screenOf({7, -4})));

    auto quad = targets.locate("Tiles/Under");
    ASSERT_TRUE(quad);
    EXPECT_NEAR(quad->origin.x, screenOf({-1, -1}).x, 0.5);
    EXPECT_NEAR(quad->origin.y, screenOf({-1, -1}).y, 0.5);
    SceneObject::find("Tiles/Under")->setActive(false);
    EXPECT_FALSE(targets.locate("Tiles/Under"));
    EXPECT_FALSE(targets.locate("Tiles/Nothing"));
    EXPECT_TRUE(targets.locate("Canvas/Ok"));
}

TEST(SceneInputTargets, AWorldClickIsRecordedByPathAndReplayedWhereTheObjectIsNow) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "run.jsonl";
    {
        HarnessOptions o;
        o.recordPath = file;
        Harness h(o);
        h.scenes().registerScene("S", [](Scene& s) { buildScene(s); });
        h.loadScene("S");
        h.click(screenOf({-6, 2}));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(R"("path":"Tiles/Bare","at":[0.5,0.5])"), std::string::npos) << text.str();

    // The layout has moved the tile since: the replay follows it.
    HarnessOptions o;
    o.replayPath = file;
    Harness h(o);
    h.scenes().registerScene("S", [](Scene& s) { buildScene(s, {4, -3}); });
    h.loadScene("S");
    h.step(4);
    EXPECT_EQ(SceneObject::find("Tiles/Bare")->getComponent<PressCounter>()->presses, 1);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

} // namespace
