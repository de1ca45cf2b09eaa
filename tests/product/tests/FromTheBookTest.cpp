// From the school book on the main interface to a test's result and back: the table of contents
// hands the test over, the test scene runs it, the result's home button returns to the same
// open book, whose contents now show the child's result beside the test.

#include "TestSceneFixture.h"
#include "book/BookInterface.h"
#include "book/TestProgressLabel.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "interface/ProductConfig.h"
#include "io/Preferences.h"
#include "scenes/Interface/InterfaceScene.h"
#include "scenes/Startup/StartupScene.h"
#include "tests/TestProgress.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"

using namespace testscene;
using KivUtils::Interface::ProductConfig;

namespace {

const std::string BOOK = "Interface/BookSpot/Book/Edition2026";

// A small window: this journey is about what goes where, not about its pictures.
HarnessOptions small() {
    HarnessOptions o;
    o.width = 640;
    o.height = 360;
    return o;
}

struct FromTheBook : TestScene {
    FromTheBook() : TestScene(small()) {
        SceneObject::create("ProductConfig").addComponent<ProductConfig>(ProductConfigResource);
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        KivUtils::Data::SettingsFactory::Settings()->playedIntro(true);
        h.scenes().registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets());
    }
    bool tabTo(const std::string& path) {
        for (int i = 0; i < 40; ++i) {
            h.pressKey(KeyCode::Tab);
            const Selectable* f = EventSystem::current() ? EventSystem::current()->focused() : nullptr;
            if (f && objectPath(f->sceneObject()) == path) return true;
        }
        return false;
    }
    void openContents() {
        ASSERT_TRUE(tabTo(BOOK + "/Page/Keys/Contents"));
        h.pressKey(KeyCode::Return);
        h.step();
    }
    std::string progressOf(const std::string& button) {
        SceneObject* o = h.scenes().activeScene().findIncludingInactive(BOOK + "/Contents/Panel/" + button);
        auto* progress = o ? o->getComponent<TestProgressLabel>() : nullptr;
        return progress && progress->label ? progress->label->text() : "(no progress label)";
    }
};

} // namespace

TEST(FromTheBook, ATestChosenInTheContentsRunsToItsResultAndTheBookShowsIt) {
    FromTheBook t;
    TestProgress::clock([] { return "2026-03-14 09:30"; });
    Preferences::instance().setInt(BookInterface::OPEN_BOOK_KEY, 2); // the 2026 book, open
    ASSERT_TRUE(t.h.loadScene(SceneNames::Interface));
    t.h.step(2);
    t.openContents();
    EXPECT_EQ(t.progressOf("Set_2/Mate"), TestProgressLabel::NOT_DONE_TEXT);
    ASSERT_TRUE(t.tabTo(BOOK + "/Contents/Panel/Set_2/Mate"));
    t.h.pressKey(KeyCode::Return);
    t.h.advanceSeconds(3);
    ASSERT_EQ(t.h.scenes().activeSceneName(), SceneNames::Tests);
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap2Test2");
    EXPECT_TRUE(InterfaceDataHelper::isNewBook());
    ASSERT_NE(t.screen(), nullptr);
    const int questions = t.screen()->QuestionCount;
    for (int q = 0; q < questions; ++q) {
        t.answer(true);
        if (q + 1 < questions) t.next();
    }
    t.h.advanceSeconds(1.5);
    t.click(HOME);
    t.h.advanceSeconds(3);
    ASSERT_EQ(t.h.scenes().activeSceneName(), SceneNames::Interface);
    t.h.step(2);
    t.openContents();
    EXPECT_EQ(t.progressOf("Set_2/Mate"),
              std::to_string(questions) + " din " + std::to_string(questions) + " \u00b7 14.03.2026");
}
