// The difficulty selector as the app builds it: bound from its layout, big enough for
// children, chosen by pointer or by keys (with the focus mark), one choice per visit, and
// looking as its reference pictures show.

#include "../SceneFixture.h"

#include "interface/DificultyLevel.h"
#include "interface/DificultySelector.h"
#include "ui/SpriteKeyFocus.h"

using namespace product_scenes_test;
using KivUtils::Interface::DificultyLevel;
using KivUtils::Interface::DificultySelector;
using KivUtils::Interface::InterfacePlayList::ActionSubType;
using KivUtils::Interface::InterfacePlayList::ActionType;
using KivUtils::Interface::InterfacePlayList::InterfaceAction;

namespace {

constexpr const char* Root = "DifficultySelector";

class DifficultyScreen : public ProductScene {
protected:
    // A chapter whose list stands on a difficulty action followed by its game.
    void open() {
        ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(
            std::vector<InterfaceAction>{{ActionType::MOVIE, "c1p1", ActionSubType::PART},
                                         {ActionType::GAME, "cap1game1", ActionSubType::GAME_DIFICULTY},
                                         {ActionType::GAME, "cap1game1", ActionSubType::NONE}}));
        ActionList::currentChapterIndex(static_cast<int>(ActionList::chapters().size()) - 1);
        ActionList::currentChapter()->currentIndex = 1;
        ASSERT_TRUE(h.loadScene(SceneNames::DifficultySelector));
    }
    DificultySelector& selector() { return *object(Root).getComponent<DificultySelector>(); }
    SpriteKeyFocus& keys() { return *object(Root).getComponent<SpriteKeyFocus>(); }
};

TEST_F(DifficultyScreen, IsBoundAndBigEnough) {
    open();
    for (const auto& line : h.logs())
        EXPECT_NE(line.kind, LogKind::Error) << line.text;
    EXPECT_EQ(selector().medieButton.get(), &object("DifficultySelector/Medie"));
    EXPECT_EQ(selector().mareButton.get(), &object("DifficultySelector/Mare"));
    for (const char* button : {"Medie", "Mare"}) {
        const Rect r = screenRect(object(std::string(Root) + "/" + button));
        EXPECT_GE(std::min(r.width, r.height), 64) << button;
    }
}

TEST_F(DifficultyScreen, TheHighLevelByPointerStartsTheGame) {
    open();
    click("DifficultySelector/Mare");
    EXPECT_EQ(DificultyLevel::SelectedDifficulty(), DificultyLevel::HIGH);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    h.step();
    EXPECT_EQ(active(), "cap1game1");
}

TEST_F(DifficultyScreen, KeysFocusAndChooseOnce) {
    open();
    EXPECT_EQ(keys().focused(), -1);
    EXPECT_FALSE(keys().markShown());
    h.pressKey(KeyCode::Return); // no focus yet: nothing
    EXPECT_FALSE(selector().clicked);
    h.pressKey(KeyCode::RightArrow);
    EXPECT_EQ(keys().focused(), 0);
    EXPECT_TRUE(keys().markShown());
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(keys().focused(), 1);
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(keys().focused(), 0);
    h.pressKey(KeyCode::Space);
    EXPECT_EQ(DificultyLevel::SelectedDifficulty(), DificultyLevel::MEDIUM);
    h.pressKey(KeyCode::RightArrow);
    h.pressKey(KeyCode::Return); // the second choice of the visit counts for nothing
    EXPECT_EQ(DificultyLevel::SelectedDifficulty(), DificultyLevel::MEDIUM);
    int processed = 0;
    for (const auto& line : h.logs())
        processed += line.text.rfind("Processing:", 0) == 0;
    EXPECT_EQ(processed, 1);
    h.step();
    EXPECT_EQ(active(), "cap1game1");
}

TEST_F(DifficultyScreen, APointerPressHidesTheMarkEscapeGoesBackToTheChapter) {
    open();
    h.pressKey(KeyCode::LeftArrow);
    EXPECT_EQ(keys().focused(), 1); // from no focus, backwards takes the last
    h.click({20, 20});              // on the meadow: nothing but the mark goes
    EXPECT_FALSE(keys().markShown());
    EXPECT_FALSE(selector().clicked);
    h.pressKey(KeyCode::Escape);
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

TEST_F(DifficultyScreen, LooksAsItsReferencePictures) {
    open();
    h.step(10);
    checkReference("difficulty_selector");
    h.pressKey(KeyCode::LeftArrow);
    checkReference("difficulty_selector_focus");
}

} // namespace
