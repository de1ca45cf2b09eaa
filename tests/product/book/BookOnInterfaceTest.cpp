// The school book mounted on the main interface: the closed books show over the screen's UI and
// open with a click or with the keys, and the open book covers the interface, its pointer and its
// keys, until it closes.

#include "ReferencePicture.h"
#include "book/Book.h"
#include "book/BookInterface.h"
#include "core/ObjectPath.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SpriteRenderer.h"
#include "interface/ProductConfig.h"
#include "interface/ui/CuprinsCanvas.h"
#include "io/Preferences.h"
#include "scenes/Interface/InterfaceScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "testing/Harness.h"
#include "tests/InterfaceDataHelper.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "PlaylistStandIns.h"

using namespace platform;
using KivUtils::Interface::ProductConfig;

namespace {

constexpr const char* BOOK = "Interface/BookSpot/Book";

class BookOnInterface : public ::testing::Test {
protected:
    Harness h;

    BookOnInterface() {
        // Registered first: the configuration checks its playlists' scenes when it is made.
        testsupport::registerPlaylistStandIns(h.scenes());
        SceneObject::create("ProductConfig").addComponent<ProductConfig>(ProductConfigResource);
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        KivUtils::Data::SettingsFactory::Settings()->playedIntro(true);
        h.scenes().registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets());
        for (const char* name : {SceneNames::InterfaceCapitol, SceneNames::VideoPlayer, SceneNames::Tests})
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "_root"); });
    }
    void open(int storedBook = 0) {
        Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, storedBook);
        h.loadScene(SceneNames::Interface);
        h.step(2);
    }
    SceneObject& object(const std::string& path) {
        SceneObject* o = h.scenes().activeScene().findIncludingInactive(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    Vec2 centreOf(const std::string& path) {
        auto& o = object(path);
        if (auto* rect = o.getComponent<RectTransform>()) {
            const Rect r = rect->screenRect();
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
        const Vec3 s = Camera::main()->worldToScreenPoint(o.getComponent<SpriteRenderer>()->bounds().center);
        return {s.x, s.y};
    }
    // Tab until the keys rest on the object (at most `presses` times); its path, or "" if never.
    bool tabTo(const std::string& path, int presses = 30) {
        SceneObject* wanted = &object(path);
        for (int i = 0; i < presses; ++i) {
            h.pressKey(KeyCode::Tab);
            const Selectable* f = EventSystem::current() ? EventSystem::current()->focused() : nullptr;
            if (f && &f->sceneObject() == wanted) return true;
        }
        return false;
    }
    std::string focusedPath() {
        const Selectable* f = EventSystem::current() ? EventSystem::current()->focused() : nullptr;
        return f ? objectPath(f->sceneObject()) : "";
    }
};

} // namespace

TEST_F(BookOnInterface, TheClosedBooksShowOverTheScreenAndOpenWithAClick) {
    open();
    EXPECT_TRUE(object(std::string(BOOK) + "/Shelf").activeInHierarchy());
    h.click(centreOf(std::string(BOOK) + "/Shelf/Book2025"));
    h.advanceSeconds(0.3);
    EXPECT_EQ(Preferences::instance().getInt(BookInterface::OPEN_BOOK_KEY), 1);
    EXPECT_TRUE(object(std::string(BOOK) + "/Edition2025/Page").activeInHierarchy());
    EXPECT_EQ(h.scenes().activeSceneName(), SceneNames::Interface);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

TEST_F(BookOnInterface, TheKeysReachTheClosedBooksAndTheOpenBooksContents) {
    open();
    ASSERT_TRUE(tabTo(std::string(BOOK) + "/Shelf/Keys/Book2026"));
    h.pressKey(KeyCode::Return);
    h.advanceSeconds(0.3);
    ASSERT_TRUE(object(std::string(BOOK) + "/Edition2026/Page").activeInHierarchy());
    // On the open book the keys move between its own buttons only.
    for (int i = 0; i < 4; ++i) {
        h.pressKey(KeyCode::Tab);
        const std::string path = focusedPath();
        EXPECT_EQ(path.rfind(std::string(BOOK) + "/Edition2026/Page/Keys/", 0), 0u) << path;
    }
    ASSERT_TRUE(tabTo(std::string(BOOK) + "/Edition2026/Page/Keys/Contents"));
    h.pressKey(KeyCode::Return);
    h.step();
    ASSERT_TRUE(object(std::string(BOOK) + "/Edition2026/Contents").activeSelf());
    // In the contents, a test is a few keys away.
    ASSERT_TRUE(tabTo(std::string(BOOK) + "/Edition2026/Contents/Panel/Set_2/Mate"));
    h.pressKey(KeyCode::Return);
    h.step();
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap2Test2");
    EXPECT_EQ(h.scenes().activeSceneName(), SceneNames::Tests);
}

TEST_F(BookOnInterface, TheOpenBookCoversTheScreensButtons) {
    open(1);
    ASSERT_TRUE(object(std::string(BOOK) + "/Edition2025/Page").activeInHierarchy());
    // A chapter button of the screen lies under the open book: a click there opens no chapter.
    const Vec2 under = centreOf("Interface/Canvas/Chapters/Row/cap1");
    h.click(under);
    h.advanceSeconds(1);
    EXPECT_EQ(h.scenes().activeSceneName(), SceneNames::Interface);
    // The book's close button gives the screen back.
    h.click(centreOf(std::string(BOOK) + "/Edition2025/Page/Close"));
    h.step();
    EXPECT_TRUE(object(std::string(BOOK) + "/Shelf").activeInHierarchy());
    h.click(under);
    h.advanceSeconds(1);
    EXPECT_EQ(h.scenes().activeSceneName(), SceneNames::InterfaceCapitol);
}

TEST_F(BookOnInterface, LooksAsItsReferencePicturesShow) {
    auto check = [this](const char* name) {
        auto* g = h.runtime().backend<GraphicsSystem>();
        g->drawFrame();
        testsupport::expectMatchesReference(g->readPixels(), std::filesystem::path(KIV_SOURCE_DIR) /
                                                                 "tests/product/golden" /
                                                                 (std::string(name) + ".png"));
    };
    open();
    ASSERT_TRUE(tabTo(std::string(BOOK) + "/Shelf/Keys/Book2025")); // the focus mark around the closed book
    check("interface_book_keys");
    open(1);
    check("interface_book_open");
}
