// The outro screen as the app builds it: the stars of the last game, Continue to the chapter
// screen, Restart to the game that ended, by pointer and by keys; and the chapter screen
// showing each game's stars for the child playing now.

#include "../SceneFixture.h"

#include "games/GameScores.h"
#include "interface/capitol/Element.h"
#include "interface/game/GameControl.h"
#include "interface/game/StarsScoreHelper.h"
#include "interface/profiles/Profiles.h"
#include "interface/scorekeeping/ScoreKeeper.h"
#include "scenes/InterfaceCapitol/ChapterGameStars.h"
#include "scenes/Outro/OutroScene.h"
#include "ui/TextMesh.h"

#include "ScopedEnv.h"

#include <tuple>

using namespace product_scenes_test;
using KivUtils::Interface::GameControl;
using KivUtils::Interface::CapitolInterface::CapElementType;
using KivUtils::Interface::CapitolInterface::Element;
using KivUtils::Interface::Profiles;
using KivUtils::Interface::StarsScoreHelper;
using KivUtils::Interface::InterfacePlayList::ActionSubType;
using KivUtils::Interface::InterfacePlayList::ActionType;
using KivUtils::Interface::InterfacePlayList::InterfaceAction;
using KivUtils::Interface::Scorekeeping::ScoreKeeper;

namespace {

class OutroScreen : public ProductScene {
protected:
    testsupport::ScopedEnv key{"KIV_SAVEFILE_KEY", "TestKey1"};
    OutroScreen() {
        h.scenes().registerScene(SceneNames::Outro, buildOutroScene, outroSceneAssets());
        // Restart puts this name together from the numbers open() sets, chapter 3 and game 1, so
        // the two must change together.
        h.scenes().registerScene("cap3game1", [](Scene& s) { s.createObject("cap3game1_root"); });
    }
    // The ASSERT here returns from open() alone: after a failed load the calling test still runs
    // on.
    void open(int percentage) {
        StarsScoreHelper::LastScore(percentage);
        GameControl::lastOutroCapIndex(3);
        GameControl::lastOutroGameIndex(1);
        ASSERT_TRUE(h.loadScene(SceneNames::Outro));
        h.step();
    }
    // Adds one for each star whose Full child is active, so the result runs from 0 to 3. Each star
    // needs a Full child, as the pointer is used unchecked.
    int fullStars() {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += object("Outro/Stars/Star" + std::to_string(i)).findChild("Full")->activeSelf();
        return n;
    }
    std::string text(const std::string& path) { return object(path).getComponent<TextMesh>()->text(); }
};

} // namespace

TEST_F(OutroScreen, ShowsTheStarsOfTheLastGame) {
    struct Case {
        int percentage, stars;
        const char* title;
    };
    // 10 percent earns no star and 20 earns the first, so the lowest threshold lies between them;
    // the title changes with the star count.
    for (Case c : {Case{62, 2, "Foarte bine!"}, Case{100, 3, "Excelent!"}, Case{20, 1, "Bine!"},
                   Case{10, 0, "Mai încearcă!"}}) {
        SCOPED_TRACE(c.percentage);
        open(c.percentage);
        EXPECT_EQ(fullStars(), c.stars);
        EXPECT_EQ(text("Outro/Title"), c.title);
        for (const auto& line : h.logs()) EXPECT_NE(line.kind, LogKind::Error) << line.text;
        for (const char* button : {"Restart", "Continue"}) {
            const Rect r = screenRect(object(std::string("Outro/") + button));
            EXPECT_GE(std::min(r.width, r.height), 64) << button;
        }
    }
}

TEST_F(OutroScreen, ContinueGoesToTheChapterScreenAndRestartPlaysTheGameAgain) {
    // Continue opens the real chapter screen, which needs a chapter to show: one lesson is enough.
    ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(
        std::vector<InterfaceAction>{{ActionType::MOVIE, "c1p1", ActionSubType::PART}}));
    ActionList::currentChapterIndex(0);
    open(75);
    click("Outro/Restart");
    h.step();
    EXPECT_EQ(active(), "cap3game1");
    open(75);
    click("Outro/Continue");
    h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    // By keys: Tab to Restart, Tab to Continue, Enter; Escape goes on as Continue does.
    open(75);
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::Return);
    h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    // Enter has left the outro, so it is opened again before the other key is tried.
    open(75);
    h.pressKey(KeyCode::Escape);
    h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
}

TEST_F(OutroScreen, LooksAsItsReferenceShows) {
    open(62);
    checkReference("outro_two_stars");
}

TEST_F(OutroScreen, EachGameOfAChapterShowsTheStarsOfTheChildPlayingNow) {
    // A chapter root as the chapter screen has it: a lesson, then game 1 and game 2.
    auto build = [] {
        auto& root = SceneObject::create("Cap1");
        // The last value is the game's number: with chapter index 0, number 2 stands for the score
        // recorded as cap1game2.
        for (auto [name, type, id] : {std::tuple{"Lesson1", CapElementType::LESSON, 1},
                                      std::tuple{"Joc1", CapElementType::GAME, 1},
                                      std::tuple{"Joc2", CapElementType::GAME, 2}})
            SceneObject::create(name, &root).addComponent<Element>(type, id);
        SceneObject::create("Screen").addComponent<ChapterGameStars>().capitols = {&root};
    };
    // The child is chosen before any score is recorded, because scores are kept per child.
    ASSERT_TRUE(Profiles::choose("Ana").ok());
    GameScores::record("cap1game1", 75);
    GameScores::record("cap1game1", 50); // the best stays
    GameScores::record("cap1game2", 100);
    ActionList::currentChapterIndex(0);
    build();
    // build() makes no Stars objects; the component adds them during these frames.
    h.step(2);
    EXPECT_EQ(ChapterGameStars::starsShown(*SceneObject::find("Cap1/Joc1/Stars")), 2);
    EXPECT_EQ(ChapterGameStars::starsShown(*SceneObject::find("Cap1/Joc2/Stars")), 3);
    EXPECT_EQ(SceneObject::find("Cap1/Lesson1/Stars"), nullptr);
    // Another child has stars of its own.
    ASSERT_TRUE(Profiles::choose("Ion").ok());
    // A new scene before the second build, so that the paths below find new objects and not those
    // with the first child's stars.
    ASSERT_TRUE(h.loadScene(SceneNames::Interface));
    build();
    h.step(2);
    // The result of find is dereferenced, so a game without a score must still have its Stars
    // object, with none lit.
    EXPECT_EQ(ChapterGameStars::starsShown(*SceneObject::find("Cap1/Joc1/Stars")), 0);
    EXPECT_EQ(ScoreKeeper::getInstance().profileName, "ion");
}
