// The way to a lesson and back through the real scenes: the main interface's chapter button,
// the chapter screen, the player (simulated decoding of the shipped lesson movie) and, past the
// chapter's last lesson, the main interface again. Objects are found by object path.

#include "core/ObjectPath.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "gfx/Camera.h"
#include "interface/ActionList.h"
#include "interface/ProductConfig.h"
#include "interface/capitol/CapitolInterface.h"
#include "interface/video/FullscreenPlayer.h"
#include "physics/Collider2D.h"
#include "scenes/DifficultySelector/DifficultySelectorScene.h"
#include "scenes/Interface/InterfaceScene.h"
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "scenes/VideoPlayer/VideoPlayerScene.h"
#include "testing/Harness.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::CapitolInterface::CapitolInterface;
using KivUtils::Interface::InterfacePlayList::ActionList;

namespace {

class ChapterJourney : public ::testing::Test {
protected:
    Harness h;

    ChapterJourney() {
        // What the start-up leaves behind: the configuration, the settings, a played intro.
        SceneObject::create("ProductConfig").addComponent<ProductConfig>(ProductConfigResource);
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        KivUtils::Data::SettingsFactory::Settings()->playedIntro(true);
        KivUtils::Interface::Video::FullscreenPlayer::isDebug(false);
        h.scenes().registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets());
        h.scenes().registerScene(SceneNames::InterfaceCapitol, buildInterfaceCapitolScene, interfaceCapitolAssets());
        h.scenes().registerScene(SceneNames::DifficultySelector, buildDifficultySelectorScene,
                                 difficultySelectorAssets());
        h.scenes().registerScene(SceneNames::VideoPlayer, buildVideoPlayerScene, videoPlayerSceneAssets());
    }
    std::string active() { return h.scenes().activeSceneName(); }
    SceneObject& object(const std::string& path) {
        SceneObject* o = findByObjectPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // The centre of a UI element's rectangle, or of a world object's collider, on screen.
    Vec2 centreOf(const std::string& path) {
        SceneObject& o = object(path);
        if (auto* rt = o.getComponent<RectTransform>()) {
            const Rect r = rt->screenRect();
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
        const Rect w = o.getComponent<Collider2D>()->bounds();
        const Vec3 p = Camera::main()->worldToScreenPoint({w.x + w.width / 2, w.y + w.height / 2, 0});
        return {p.x, p.y};
    }
    void click(const std::string& path) {
        h.click(centreOf(path));
        h.advanceSeconds(1); // never a double click
    }
    void stepWhile(const std::string& scene, double seconds) {
        for (int i = 0; i < int(seconds * 60) && active() == scene; ++i) h.step();
    }
};

TEST_F(ChapterJourney, FromTheMainInterfaceToALessonAndBackHome) {
    h.loadScene(SceneNames::Interface);
    h.step(2);
    click("Interface/Canvas/Chapters/Row/cap2");
    stepWhile(SceneNames::Interface, 2);
    ASSERT_EQ(active(), SceneNames::InterfaceCapitol);
    auto* screen = object("InterfaceCapitol").getComponent<CapitolInterface>();
    ASSERT_TRUE(screen->currentCapitol());
    EXPECT_EQ(screen->currentCapitol()->name(), "Cap2");
    EXPECT_EQ(screen->ActiveELement()->sceneObject().name(), "Lesson1");

    click("InterfaceCapitol/Capitols/Cap2/Lesson2");
    click("InterfaceCapitol/Play");
    stepWhile(SceneNames::InterfaceCapitol, 2);
    ASSERT_EQ(active(), SceneNames::VideoPlayer);
    EXPECT_TRUE(h.hasLog("Processing:c2p2 - MOVIE - PART"));
    // The chapter's last lesson plays to its end; past it the list goes home.
    stepWhile(SceneNames::VideoPlayer, 180);
    EXPECT_EQ(active(), SceneNames::Interface);
    // Resting on the last lesson, the chapter's last action.
    EXPECT_EQ(ActionList::chapters()[1]->currentIndex, int(ActionList::chapters()[1]->actions->size()) - 1);
    EXPECT_FALSE(h.hasLog(LogKind::Error, "Error playing video"));
}

} // namespace
