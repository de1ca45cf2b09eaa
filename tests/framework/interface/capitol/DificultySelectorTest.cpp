// The difficulty selector: one choice per visit, recorded, and the playlist moves on.

#include "ChapterFixture.h"

#include "../TestLoadingScreen.h"
#include "interface/DificultyLevel.h"
#include "interface/DificultySelector.h"
#include "interface/navigation/Navigator.h"

using namespace chapter_test;
using KivUtils::Interface::DificultyLevel;
using KivUtils::Interface::DificultySelector;
using KivUtils::Interface::Navigation::Navigator;

namespace {

// Adds a scene with a working DificultySelector under the name "Selector"; the base fixture's
// "DifficultySelector" is only a dummy. In the list, index 1 is the difficulty action and index 2
// the game itself. Both have the target cap1game1 and differ only in subtype.
class Difficulty : public ChapterTest {
protected:
    Difficulty() {
        h.scenes().registerScene("Selector", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
            auto& selector = s.createObject("Selector").addComponent<DificultySelector>();
            selector.medieButton = &square("Medie", nullptr, {-3, 0});
            selector.medieButton->addComponent<BoxCollider2D>(Vec2{2, 2});
            selector.mareButton = &square("Mare", nullptr, {3, 0});
            selector.mareButton->addComponent<BoxCollider2D>(Vec2{2, 2});
        });
        // The difficulty action, then its game.
        ActionList::AddCapitol(
            actions({lesson("c1p1"), game("cap1game1", ActionSubType::GAME_DIFICULTY), game("cap1game1")}));
    }
    // Puts the playlist where a player would meet the selector, so that one step forward lands on
    // the game. The chapter index comes first because currentChapter() depends on it.
    void openOnTheDifficultyAction() {
        ActionList::currentChapterIndex(0);
        ActionList::currentChapter()->currentIndex = 1;
        h.loadScene("Selector");
    }
    // Counts the actions started, by the log lines that begin with "Processing:".
    int processed() {
        int n = 0;
        for (const auto& line : h.logs())
            n += line.text.rfind("Processing:", 0) == 0;
        return n;
    }
};

TEST_F(Difficulty, EachButtonRecordsItsLevelAndTheGameFollows) {
    for (auto [button, level] : {std::pair{"Medie", 0}, std::pair{"Mare", 1}}) {
        SCOPED_TRACE(button);
        // Stores the opposite level first, 1 before Medie and 0 before Mare, so a value left from
        // earlier cannot satisfy the check.
        DificultyLevel::SelectedDifficulty(1 - level);
        openOnTheDifficultyAction();
        click(button);
        EXPECT_EQ(DificultyLevel::SelectedDifficulty(), level);
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
        EXPECT_TRUE(h.hasLog("Processing:cap1game1 - GAME - NONE"));
        // The action is already logged and the index moved by now; the step lets the scene change
        // complete.
        h.step();
        EXPECT_EQ(active(), "cap1game1");
    }
}

TEST_F(Difficulty, TwoQuickClicksCountOnce) {
    openOnTheDifficultyAction();
    auto& selector = *SceneObject::find("Selector")->getComponent<DificultySelector>();
    SceneObject& medie = object("Medie");
    SceneObject& mare = object("Mare");
    // Copied out during the frame, because the scene change at its end takes the selector with it
    // and reading the field afterwards would touch a destroyed object.
    bool clickedAfterFirst = false;
    // Both within one frame, before the scene change the first one asks for.
    SceneObject::create("Clicks").addComponent<InFrame>([&] {
        selector.dificultySelect(&medie, KivUtils::Events::MouseEventType::CLICK);
        clickedAfterFirst = selector.clicked;
        selector.dificultySelect(&mare, KivUtils::Events::MouseEventType::CLICK);
    });
    h.step();
    EXPECT_TRUE(clickedAfterFirst);
    // Level 0 belongs to Medie, the first click. Had Mare counted as well, the level would be 1
    // and a second action would have been processed.
    EXPECT_EQ(DificultyLevel::SelectedDifficulty(), 0);
    EXPECT_EQ(processed(), 1);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    EXPECT_EQ(active(), "cap1game1");
}

TEST_F(Difficulty, OnlyClicksCountAndNoneWhileTheNavigatorIsBusy) {
    openOnTheDifficultyAction();
    auto& selector = *SceneObject::find("Selector")->getComponent<DificultySelector>();
    // A double click is refused like the others: the handler acts on CLICK alone.
    for (auto type :
         {KivUtils::Events::MouseEventType::DOWN, KivUtils::Events::MouseEventType::UP,
          KivUtils::Events::MouseEventType::DOUBLE_CLICK, KivUtils::Events::MouseEventType::ENTER})
        selector.dificultySelect(&object("Mare"), type);
    EXPECT_FALSE(selector.clicked);
    auto& nav = Navigator::getInstance();
    // The loading screen stretches the change to Home over several frames, so the navigator is
    // still busy when the click below arrives.
    nav.setLoadingScreenTemplate<interfacetest::TestLoadingScreen>(interfacetest::makeLoadingScreen);
    ASSERT_TRUE(nav.LoadLevel("Home"));
    selector.dificultySelect(&object("Mare"), KivUtils::Events::MouseEventType::CLICK);
    // A refused click must not use up the visit's one choice.
    EXPECT_FALSE(selector.clicked);
    EXPECT_EQ(processed(), 0);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

TEST_F(Difficulty, WithoutAChapterItGoesHome) {
    // No chapter index is set here, unlike in the other tests. The chosen level is still recorded
    // before the selector falls back to the home screen.
    h.loadScene("Selector");
    click("Mare");
    EXPECT_EQ(DificultyLevel::SelectedDifficulty(), 1);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "DificultySelector: no chapter is chosen"));
    h.step();
    EXPECT_EQ(active(), "Interface");
}

} // namespace
