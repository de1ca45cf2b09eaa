#pragma once
// A stand-in for the main interface with the school book placed on it: a camera (10 units
// high on the harness's 1280 x 720, 72 pixels a unit) with its helper, the interface's meadow,
// the book's closed books on the right, and a test scene that only records that
// it was loaded. Helpers find the book's parts and point at them in screen pixels.

#include "book/Book.h"
#include "book/BookInterface.h"
#include "book/BookPrefab.h"
#include "book/ClickableCapButton.h"
#include "common/KIVCam.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SortingLayers.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "interface/ui/MessageBox.h"
#include "prefabs/DialogPrefabs.h"
#include "testing/Harness.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace book_test {

using namespace platform;

inline constexpr const char* HOME = "BookHome";
inline constexpr Vec3 SHELF_PLACE{7.2f, -0.9f, 0};

struct StandIn {
    BookOptions options;
    bool withMessageBox = false;
    std::function<void(SceneObject& book)> afterPlacing;
};

inline void buildStandIn(Scene& s, const StandIn& setup) {
    auto& camera = s.createObject("Main Camera");
    camera.tag("MainCamera");
    camera.transform().localPosition({0, 0, -10});
    camera.addComponent<Camera>().fixedAspect(16.0f / 9.0f);
    camera.addComponent<KivUtils::Common::KIVCam>();
    auto& meadow = s.createObject("Background");
    auto& r = meadow.addComponent<SpriteRenderer>();
    r.sprite(Sprite::load("Interface/background", {0.5f, 0.5f}, 72));
    r.sortingOrder(-100);
    BookOptions options = setup.options;
    if (setup.withMessageBox)
        options.messageBox =
            messageBoxPrefab().instantiate().getComponent<KivUtils::Interface::UI::MessageBox>();
    auto& spot = s.createObject("BookSpot");
    spot.transform().localPosition(SHELF_PLACE);
    SceneObject& book = placeBook(spot, options);
    if (setup.afterPlacing) setup.afterPlacing(book);
}

class BookTest : public ::testing::Test {
protected:
    std::unique_ptr<Harness> h;
    StandIn setup;
    int testSceneLoads = 0;

    explicit BookTest(HarnessOptions options = {}) { start(std::move(options)); }

    void start(HarnessOptions options = {}) {
        h = std::make_unique<Harness>(std::move(options));
        SortingLayers::set({"Default", "Layer5", "Layer10", "Foreground"});
        h->scenes().registerScene(HOME, [this](Scene& s) { buildStandIn(s, setup); });
        h->scenes().registerScene(BookInterface::TEST_SCENE, [this](Scene& s) {
            ++testSceneLoads;
            s.createObject("TestSceneRoot");
        });
    }
    void home() { ASSERT_TRUE(h->loadScene(HOME)); }

    static SceneObject& object(const std::string& path) {
        SceneObject* o = SceneManager::current().activeScene().findIncludingInactive(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T> static T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    static std::string edition(bool isNew) { return isNew ? "Edition2026" : "Edition2025"; }
    static std::string page(bool isNew) { return "BookSpot/Book/" + edition(isNew) + "/Page"; }
    static std::string closedBook(bool isNew) {
        return isNew ? "BookSpot/Book/Shelf/Book2026" : "BookSpot/Book/Shelf/Book2025";
    }
    static std::string chapter(bool isNew, int n) { return page(isNew) + "/Set_" + std::to_string(n); }
    static std::string mark(bool isNew, int n, const std::string& name) {
        return chapter(isNew, n) + "/Subjects/" + name;
    }
    static std::string contents(bool isNew) { return "BookSpot/Book/" + edition(isNew) + "/Contents"; }

    // Screen pixels of a world point.
    static Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static Vec2 centreOf(const std::string& path) {
        auto& o = object(path);
        if (auto* rect = o.getComponent<RectTransform>()) {
            Rect r = rect->screenRect();
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
        if (auto* renderer = o.getComponent<SpriteRenderer>()) return screenOf(renderer->bounds().center);
        return screenOf(o.transform().position());
    }

    // Opens an edition's book with the pointer: a click on its closed book, then the press.
    void openBook(bool isNew) {
        h->click(centreOf(closedBook(isNew)));
        h->advanceSeconds(0.3);
    }
    // Unfolds a chapter with a click, then releases the pointer over one of its marks.
    void chooseMark(bool isNew, int n, const std::string& markName) {
        h->click(centreOf(chapter(isNew, n)));
        const Vec2 at = centreOf(mark(isNew, n, markName));
        h->pointerMove(at);
        h->step();
        h->click(at);
    }

    // Console lines holding the fragment.
    int linesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : h->logs())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }

    PixelImage picture() {
        auto* g = h->runtime().backend<GraphicsSystem>();
        g->drawFrame();
        return g->readPixels();
    }
};

} // namespace book_test
