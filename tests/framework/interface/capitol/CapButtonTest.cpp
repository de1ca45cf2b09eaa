// The chapter buttons of the main interface: sprite and UI buttons, "intro" and "cap<N>".

#include "ChapterFixture.h"

#include "interface/CapButton.h"
#include "interface/video/MovieConfig.h"
#include "ui/Builders.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

#include <stdexcept>

using namespace chapter_test;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Interface::CapButton;
using KivUtils::Interface::Video::MovieConfig;

namespace {

class CapButtons : public ChapterTest {
protected:
    CapButtons() {
        // The chapters are stored from index 0 but named from 1: "cap1" means index 0 and "cap2"
        // index 1.
        ActionList::AddCapitol(actions({lesson("c1p1"), lesson("c1p2")}));
        ActionList::AddCapitol(actions({lesson("c2p1"), game("cap2game1"), lesson("c2p2")}));
    }
    CapButton& spriteButton(const std::string& name) {
        // The object's name is the button's only setting; it decides what openCap() does.
        auto& o = square(name, nullptr, {0, 0});
        o.addComponent<BoxCollider2D>(Vec2{2, 2});
        auto& b = o.addComponent<CapButton>();
        // Lets the component start, so that callers receive a button ready to be clicked.
        h.step();
        return b;
    }
};

TEST_F(CapButtons, ASpriteButtonChoosesItsChapterFromTheStart) {
    // Puts the chapter on its last action, so the 0 expected below proves that choosing it starts
    // it over.
    ActionList::chapters()[1]->currentIndex = 2;
    // The click in screen pixels can reach the sprite only through a main camera. Its centre,
    // {640, 360}, shows the origin, where the square lies.
    auto& cam = SceneObject::create("Main Camera");
    cam.tag("MainCamera");
    cam.addComponent<Camera>();
    auto& b = spriteButton("cap2");
    EXPECT_TRUE(b.mouseEventSystem);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureMouseMouveEvents);
    h.click({640, 360});
    h.step();
    EXPECT_EQ(ActionList::currentChapterIndex(), 1);
    EXPECT_EQ(ActionList::chapters()[1]->currentIndex, 0);
    EXPECT_EQ(active(), "Interface_Capitol");
}

TEST_F(CapButtons, AUiButtonOpensOnItsClick) {
    auto& canvas = ui::createCanvas("Canvas");
    auto& button = ui::createButton(canvas.sceneObject(), "Capitolul 1", nullptr, {200, 100});
    // The caption is not a valid chapter name, so the object is renamed to the form the button
    // reads.
    button.sceneObject().name("cap1");
    button.sceneObject().addComponent<CapButton>();
    h.step();
    Rect r = button.sceneObject().getComponent<RectTransform>()->screenRect();
    h.click({r.x + r.width / 2, r.y + r.height / 2});
    h.step();
    EXPECT_EQ(ActionList::currentChapterIndex(), 0);
    EXPECT_EQ(active(), "Interface_Capitol");
}

TEST_F(CapButtons, IntroRecordsTheIntroMovie) {
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        // The first pass ends in VideoPlayer, so the second has to go back to the starting scene.
        h.loadScene("Home");
        CapButton::isIntroOffline(offline);
        // Called directly, without a click. The movie settings are there at once, while the scene
        // changes only in the step below.
        spriteButton("intro").openCap();
        auto config = MovieConfig::lastInstance();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->targetMovie, "intro.mp4");
        EXPECT_EQ(config->targetScene, "Interface");
        EXPECT_EQ(config->prevScene, "Interface");
        EXPECT_TRUE(config->skipable);
        EXPECT_TRUE(config->useLoadingScreen);
        EXPECT_FALSE(config->showControlUI);
        EXPECT_FALSE(config->showRestartAndContinue);
        EXPECT_FALSE(config->useActionListForNavigation);
        EXPECT_FALSE(config->hideBackButton);
        EXPECT_EQ(config->type,
                  offline ? MovieConfig::MovieType::STREAMING_ASSETS : MovieConfig::MovieType::NORMAL);
        h.step();
        EXPECT_EQ(active(), "VideoPlayer");
        // The intro belongs to no chapter, so none is chosen.
        EXPECT_EQ(ActionList::currentChapterIndex(), -1);
    }
}

TEST_F(CapButtons, ANameOfNeitherFormFailsAndChangesNothing) {
    struct Case {
        const char* name;
        bool outOfRange;
    };
    // The first three are malformed, "Cap2" because case matters. The last two have the right
    // form, but with two chapters only the numbers 1 and 2 exist.
    for (Case c : {Case{"Capitol", false}, Case{"Cap2", false}, Case{"capx", false}, Case{"cap3", true},
                   Case{"cap0", true}}) {
        SCOPED_TRACE(c.name);
        auto& b = spriteButton(c.name);
        if (c.outOfRange)
            EXPECT_THROW(b.openCap(), std::out_of_range);
        else
            EXPECT_THROW(b.openCap(), std::invalid_argument);
        EXPECT_EQ(ActionList::currentChapterIndex(), -1);
        // Removes the button before the next case puts another in the same place.
        destroyImmediate(b.sceneObject());
    }
    // A wrongly requested scene change would show only after a step.
    h.step();
    EXPECT_EQ(active(), "Home");
}

} // namespace
