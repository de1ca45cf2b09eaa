#pragma once
// The product's scenes as the app registers them, on the harness (1280 x 720, software
// drawing), with stand-ins for the scenes they open; objects found by object path and
// clicked at their place on screen; reference pictures in tests/product/golden.

#include "PlaylistStandIns.h"
#include "ReferencePicture.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "interface/ActionList.h"
#include "physics/Collider2D.h"
#include "scenes/DifficultySelector/DifficultySelectorScene.h"
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"
#include "scenes/SceneNames.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace product_scenes_test {

using namespace platform;
using KivUtils::Interface::InterfacePlayList::ActionList;

class ProductScene : public ::testing::Test {
protected:
    Harness h;

    ProductScene() {
        h.scenes().registerScene(SceneNames::InterfaceCapitol, buildInterfaceCapitolScene,
                                 interfaceCapitolAssets());
        h.scenes().registerScene(SceneNames::DifficultySelector, buildDifficultySelectorScene,
                                 difficultySelectorAssets());
        for (const char* name : {SceneNames::Interface, SceneNames::VideoPlayer})
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "_root"); });
        testsupport::registerPlaylistStandIns(h.scenes());
    }

    std::string active() { return h.scenes().activeSceneName(); }
    SceneObject& object(const std::string& path) {
        SceneObject* o = SceneObject::find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // The screen rectangle of an object's collider, in pixels.
    static Rect screenRect(SceneObject& o) {
        const Rect w = o.getComponent<Collider2D>()->bounds();
        const Vec3 a = Camera::main()->worldToScreenPoint({w.x, w.y, 0});
        const Vec3 b = Camera::main()->worldToScreenPoint({w.xMax(), w.yMax(), 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    void click(const std::string& path) {
        const Rect r = screenRect(object(path));
        h.click({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Clicks far enough apart never to make a double click.
    void singleClick(const std::string& path) {
        click(path);
        h.advanceSeconds(1);
    }
    void checkReference(const std::string& name) {
        auto* g = h.runtime().backend<GraphicsSystem>();
        g->drawFrame();
        testsupport::expectMatchesReference(g->readPixels(), std::filesystem::path(KIV_SOURCE_DIR) /
                                                                 "tests/product/golden" / (name + ".png"));
    }
};

} // namespace product_scenes_test
