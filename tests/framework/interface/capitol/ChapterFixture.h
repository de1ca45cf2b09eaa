#pragma once
// A chapter screen built in code: a camera (5 units half height on the harness's 1280 x 720),
// one root per chapter holding 2 x 2 sprites as elements, a back and a play button and an
// indicator with its two markers, and dummy scenes for everything the screen can open.
// The elements of a root are named as the screen's authors name them: "Lesson1", "joc1",
// ... (resolved from their names) or "1", "2", ... (numbered by a CapButtonResolver).

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/ActionList.h"
#include "interface/CapButtonResolver.h"
#include "interface/capitol/CapitolInterface.h"
#include "interface/capitol/Element.h"
#include "interface/capitol/InterfaceIndicator.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace chapter_test {

using namespace platform;
using namespace KivUtils::Interface::InterfacePlayList;
using KivUtils::Interface::CapitolInterface::CapElementType;
using KivUtils::Interface::CapitolInterface::CapitolInterface;
using KivUtils::Interface::CapitolInterface::Element;
using KivUtils::Interface::CapitolInterface::InterfaceIndicator;

// A 2 x 2 world-unit square at `at`.
inline SceneObject& square(const std::string& name, SceneObject* parent, Vec2 at) {
    auto& o = SceneObject::create(name, parent);
    o.transform().localPosition({at.x, at.y, 0});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite(Sprite::create(Texture::solid(Color::white(), 2, 2), {0.5f, 0.5f}, 1));
    return o;
}

// Runs `call` once, in its next frame step: what a handler does within a frame, where a scene
// change waits for the frame's end.
struct InFrame : Component {
    std::function<void()> call;
    explicit InFrame(std::function<void()> c) : call(std::move(c)) {}
    void update() override {
        if (auto c = std::exchange(call, nullptr)) c();
    }
};

// One chapter root: element names and their places.
struct RootLayout {
    std::vector<std::pair<std::string, Vec2>> elements;
    bool numbered = false; // a CapButtonResolver numbers the children
};

// Two chapters unless a test says otherwise: lessons and a game named for resolution, and
// a numbered root (lesson 1, game 1, lesson 2).
inline std::vector<RootLayout> defaultRoots() {
    return {RootLayout{{{"Lesson1", {-5, 0}}, {"joc1", {-1, 0}}, {"Lesson2", {3, 0}}}},
            RootLayout{{{"1", {-5, 0}}, {"2", {-1, 0}}, {"3", {3, 0}}}, true}};
}

inline std::shared_ptr<std::vector<InterfaceAction>> actions(std::vector<InterfaceAction> list) {
    return std::make_shared<std::vector<InterfaceAction>>(std::move(list));
}

inline InterfaceAction lesson(const std::string& t) {
    return {ActionType::MOVIE, t, ActionSubType::PART};
}
inline InterfaceAction game(const std::string& t, ActionSubType s = ActionSubType::NONE) {
    return {ActionType::GAME, t, s};
}

class ChapterTest : public ::testing::Test {
protected:
    Harness h;
    std::vector<RootLayout> roots = defaultRoots();
    bool skipNoneVisual = false;
    Vec2 indicatorStart{0, 4};

    ChapterTest() {
        for (const char* name :
             {"Home", "Interface", "VideoPlayer", "DifficultySelector", "cap1game1", "cap2game1"})
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "_root"); });
        h.scenes().registerScene("Interface_Capitol", [this](Scene& s) { build(s); });
        h.loadScene("Home");
    }

    void build(Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.tag("MainCamera");
        cam.addComponent<Camera>();
        auto& screen = s.createObject("Screen").addComponent<CapitolInterface>();
        screen.skipNoneVisual = skipNoneVisual;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            auto& root = s.createObject("Cap" + std::to_string(i + 1));
            root.setActive(false);
            for (auto& [name, at] : roots[i].elements) {
                auto& e = square(name, &root, at);
                if (!roots[i].numbered) e.addComponent<Element>().tryToResolve = true;
            }
            if (roots[i].numbered) root.addComponent<CapButtonResolver>();
            screen.capitols.emplace_back(&root);
        }
        screen.backButton = &square("Back", nullptr, {-7, 4});
        screen.backButton->addComponent<BoxCollider2D>(Vec2{2, 2});
        screen.playButton = &square("Play", nullptr, {0, -4});
        screen.playButton->addComponent<BoxCollider2D>(Vec2{2, 2});
        auto& indicatorObject = s.createObject("Indicator");
        indicatorObject.transform().position({indicatorStart.x, indicatorStart.y, 0});
        auto& indicator = indicatorObject.addComponent<InterfaceIndicator>();
        indicator.indicators[0] = &SceneObject::create("LessonMarker", &indicatorObject);
        indicator.indicators[1] = &SceneObject::create("GameMarker", &indicatorObject);
        screen.indicator = &indicator;
    }

    // The chapter screen opened on chapter `index` (0-based; -1: none chosen).
    CapitolInterface& open(int index) {
        ActionList::currentChapterIndex(index);
        EXPECT_TRUE(h.loadScene("Interface_Capitol"));
        return screen();
    }
    CapitolInterface& screen() { return *SceneObject::find("Screen")->getComponent<CapitolInterface>(); }
    SceneObject& object(const std::string& path) {
        SceneObject* o = SceneObject::find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    static Vec2 screenPoint(SceneObject& o) {
        Vec3 w = o.transform().position();
        Vec3 p = Camera::main()->worldToScreenPoint(w);
        return {p.x, p.y};
    }
    void click(const std::string& path) { h.click(screenPoint(object(path))); }
    // Two clicks well apart in time, so that they are never taken for a double click.
    void singleClick(const std::string& path) {
        click(path);
        h.advanceSeconds(1);
    }
    void doubleClick(const std::string& path) {
        click(path);
        click(path);
    }
    std::string active() { return h.scenes().activeSceneName(); }
    Vec2 indicatorAt() {
        Vec3 p = object("Indicator").transform().position();
        return {p.x, p.y};
    }
    bool markerShown(const char* name) { return object("Indicator").findChild(name)->activeSelf(); }
};

} // namespace chapter_test
