// The ladybug's way (cap1game1) through the real scenes: from the chapter screen into the game,
// played to its end (won and lost), the outro movie with its Restart and Continue, the score
// in the profile's score file across a restart, and a corrupt score file that costs nothing.

#include "core/ObjectPath.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "games/GameScores.h"
#include "games/NumberPathGame.h"
#include "games/RandomSource.h"
#include "gfx/Camera.h"
#include "interface/ActionList.h"
#include "interface/LoadingScreen.h"
#include "interface/ProductConfig.h"
#include "interface/navigation/Navigator.h"
#include "interface/profiles/Profiles.h"
#include "interface/scorekeeping/ScoreKeeper.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "io/Files.h"
#include "physics/Collider2D.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "scenes/Games/NumberPathScene.h"
#include "scenes/InterfaceCapitol/ChapterGameStars.h"
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"
#include "scenes/Outro/OutroScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "scenes/VideoPlayer/VideoPlayerScene.h"
#include "testing/Harness.h"
#include "ui/RectTransform.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Profiles;
using KivUtils::Interface::InterfacePlayList::ActionList;
using KivUtils::Interface::InterfacePlayList::ActionSubType;
using KivUtils::Interface::InterfacePlayList::ActionType;
using KivUtils::Interface::InterfacePlayList::InterfaceAction;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Scorekeeping::ScoreKeeper;
using KivUtils::Interface::Video::MovieConfig;

namespace {

// Plays the ladybug game together with the real chapter, video and outro scenes, on a temporary
// data folder. The start-up state is rebuilt for each harness, then a small chapter list is put in
// place with its index on the game. Moves are clicks on cells picked from the game's own way, so
// the tests do not depend on a particular board. Scene changes take many steps, so a test waits
// for the next scene with reach() before it looks for objects there.
class LadybugGame : public ::testing::Test {
protected:
    // Declared before the harness because options() reads its path while h is being initialised.
    // Members are destroyed in reverse order, so the harness is gone before the folder is.
    testsupport::TempDir data;
    std::unique_ptr<Harness> h = std::make_unique<Harness>(options());

    LadybugGame() { start(); }
    // What the start-up leaves behind, on the harness's data folder.
    void start() {
        // Everything here runs again for each new harness, as the scenes are registered on that
        // harness and not globally.
        SceneObject::create("ProductConfig").addComponent<ProductConfig>(ProductConfigResource);
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        KivUtils::Interface::Video::FullscreenPlayer::isDebug(false);
        // The same seed at each start, so a restarted application begins with the same random
        // sequence.
        KivUtils::GameUtil::RandomSource::seed(3);
        // The main interface is only a bare root object here; none of these tests plays on it.
        h->scenes().registerScene(SceneNames::Interface, [](Scene& s) { s.createObject("Interface_root"); });
        h->scenes().registerScene(SceneNames::InterfaceCapitol, buildInterfaceCapitolScene, interfaceCapitolAssets());
        h->scenes().registerScene(SceneNames::VideoPlayer, buildVideoPlayerScene, videoPlayerSceneAssets());
        h->scenes().registerScene(SceneNames::Outro, buildOutroScene, outroSceneAssets());
        h->scenes().registerScene(SceneNames::Cap1Game1, buildNumberPathScene, numberPathSceneAssets());
        Navigator::getInstance().setLoadingScreenTemplate<KivUtils::Interface::LoadingScreen>(loadingScreenPrefab());
    }
    HarnessOptions options() const {
        HarnessOptions o;
        o.dataDir = data.path();
        return o;
    }
    // A restart of the application on the same data folder.
    void restart() {
        // The old harness has to be destroyed before the new one is made. With the assignment
        // alone, make_unique would build the second harness while the first was still alive on the
        // same folder.
        h.reset();
        h = std::make_unique<Harness>(options());
        start();
    }
    std::string active() { return h->scenes().activeSceneName(); }
    SceneObject& object(const std::string& path) {
        SceneObject* o = findByObjectPath(path);
        // Throwing makes the test fail with the path in its message, where a null reference would
        // crash the run.
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    Vec2 centreOf(SceneObject& o) {
        // Interface elements have a rectangle on the screen already. Board cells have none, so the
        // middle of their collider is taken in world units and projected through the main camera.
        // In both cases the centre is the corner plus half the size: x 100 and width 40 give 120.
        if (auto* rt = o.getComponent<RectTransform>()) {
            const Rect r = rt->screenRect();
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
        const Rect w = o.getComponent<Collider2D>()->bounds();
        const Vec3 p = Camera::main()->worldToScreenPoint({w.x + w.width / 2, w.y + w.height / 2, 0});
        return {p.x, p.y};
    }
    void click(SceneObject& o) {
        h->click(centreOf(o));
        h->advanceSeconds(1); // never a double click
    }
    void click(const std::string& path) { click(object(path)); }
    bool stepUntil(const std::function<bool()>& done, double seconds = 30) {
        // Counts 60 steps to the second, so the default of 30 seconds allows 1800 steps. The
        // condition is tested before each step, so a state already reached costs none, and once
        // more after the last step.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            h->step();
        }
        return done();
    }
    bool reach(const std::string& scene) {
        // The scene's name alone is not enough: the navigator must also have finished loading, so
        // that the caller's next click comes after the loading is over.
        return stepUntil([&] { return active() == scene && !Navigator::getInstance().isLoading(); });
    }
    NumberPathGame& game() { return *object("cap1game1").getComponent<NumberPathGame>(); }
    // x is the row and y the column: {2, 3} is cap1game1/Board/row2/cell_2_3.
    SceneObject& cell(NumberPathGame::GridPoint p) {
        return object("cap1game1/Board/row" + std::to_string(p.x) + "/cell_" + std::to_string(p.x) + "_" +
                      std::to_string(p.y));
    }
    // Chapter 1 with its game after the first lesson, and a jump back to the chapter screen
    // after the game (what Continue of the outro movie takes), the list standing on the game.
    void openTheGame() {
        // The list is static and may already hold chapters. It is emptied so that the chapter
        // added here is the one at index 0.
        ActionList::chapters().clear();
        ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(std::vector<InterfaceAction>{
            {ActionType::MOVIE, "c1p1", ActionSubType::PART},
            {ActionType::GAME, "cap1game1", ActionSubType::NONE},
            {ActionType::JUMPER, "Interface_Capitol", ActionSubType::NON_VISUAL},
            {ActionType::MOVIE, "c1p2", ActionSubType::PART}}));
        ActionList::currentChapterIndex(0);
        // Index 1 is the game's entry in the list above. The tests measure from here: finishing
        // the game moves on to 2, the jump.
        ActionList::currentChapter()->currentIndex = 1;
        ASSERT_TRUE(h->loadScene(SceneNames::Cap1Game1));
        h->step(2);
    }
    void walkTheWay() {
        // Starts at 1 because the way's first cell is not a move; path()[1] is the first step to
        // take.
        for (std::size_t i = 1; i < game().path().size(); ++i) click(cell(game().path()[i]));
    }
    // A cell that is not the next one of the way.
    void missStep() {
        // Goes over the 4 by 6 board row by row and clicks the first cell that is nowhere on the
        // way. It stops after one click, so one call is one mistake.
        const auto& way = game().path();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                if (std::find(way.begin(), way.end(), NumberPathGame::GridPoint{r, c}) == way.end()) {
                    click(cell({r, c}));
                    return;
                }
    }
    std::string playing() {
        auto* p = object("VideoPlayer").getComponent<KivUtils::Interface::Video::FullscreenPlayer>();
        // An empty string when there is no player or no movie chosen, so the comparison in the
        // test fails plainly and no null pointer is followed.
        return p && p->config ? p->config->targetMovie : std::string();
    }
};

} // namespace

TEST_F(LadybugGame, WonItPlaysTheGoodOutroWhoseRestartPlaysTheGameAgain) {
    openTheGame();
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
    missStep(); // one heart lost
    walkTheWay();
    EXPECT_TRUE(game().finished());
    ASSERT_TRUE(reach(SceneNames::VideoPlayer));
    EXPECT_EQ(playing(), "c1o1g.mp4");
    // One mistake on the way to a win leaves 75. The tests below get 100 without a mistake, and a
    // lost game with 0 after three.
    EXPECT_EQ(GameScores::keeper().getScore("cap1game1"), 75.0f);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2); // on the jump back to the chapter screen
    click("VideoPlayer/Canvas/Restart");
    ASSERT_TRUE(reach(SceneNames::Cap1Game1));
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

TEST_F(LadybugGame, LostItPlaysTheBadOutroWhoseContinueGoesBackToTheChapterScreen) {
    openTheGame();
    for (int i = 0; i < 3; ++i) missStep();
    EXPECT_TRUE(game().finished());
    ASSERT_TRUE(reach(SceneNames::VideoPlayer));
    EXPECT_EQ(playing(), "c1o1b.mp4");
    EXPECT_EQ(GameScores::keeper().getScore("cap1game1"), 0.0f);
    // The number 0 by itself would not show that anything was stored; the flag shows that the lost
    // game left its mark in the file.
    EXPECT_TRUE(GameScores::keeper().saveFile->HasFlag("cap1game1"));
    click("VideoPlayer/Canvas/Continue");
    ASSERT_TRUE(reach(SceneNames::InterfaceCapitol));
}

TEST_F(LadybugGame, TheKeysMoveOverTheCellsAndChooseOne) {
    openTheGame();
    const auto next = game().path()[1];
    h->pressKey(KeyCode::Tab); // the first cell
    // Tab lands on cell 0, so the number of presses is the cell's place in reading order: {1, 2}
    // needs 1 * 6 + 2 = 8. This relies on the right arrow going on from the end of one row to the
    // start of the next.
    for (int i = 0; i < next.x * 6 + next.y; ++i) h->pressKey(KeyCode::RightArrow);
    h->pressKey(KeyCode::Return);
    EXPECT_EQ(game().stepsTaken(), 1);
}

TEST_F(LadybugGame, EscapeLeavesTheGameForTheChapterScreen) {
    openTheGame();
    h->pressKey(KeyCode::Escape);
    ASSERT_TRUE(reach(SceneNames::InterfaceCapitol));
    // Leaving early puts the list back on its first entry, unlike a finished game, which leaves it
    // at 2.
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
}

TEST_F(LadybugGame, TheScoreIsInTheProfilesFileAfterARestart) {
    // Chosen before the game is played, so that the score goes into this profile's file.
    ASSERT_TRUE(Profiles::choose("Ana Maria").ok());
    openTheGame();
    walkTheWay();
    ASSERT_TRUE(reach(SceneNames::VideoPlayer));
    // The file is named after the profile's id, in which the capitals of "Ana Maria" are lowered
    // and the space has become an underscore.
    EXPECT_TRUE(std::filesystem::exists(h->dataDir() / "ana_maria_points.sav.sav"));
    restart();
    // The restart stays within one process, so static state can outlive the harness. The keeper is
    // cleaned up so that the score below has to come from the file.
    ScoreKeeper::CleanUp();
    EXPECT_EQ(Profiles::current().id, "ana_maria");
    // The braces make a list of one score, 100, and not a hundred zeros.
    EXPECT_EQ(GameScores::forChapter(1, 1), std::vector<float>{100});
}

TEST_F(LadybugGame, ACorruptScoreFileIsKeptAsideAndTheGameStillPlaysAndScores) {
    const auto file = h->dataDir() / (Profiles::current().id + "_points.sav.sav");
    // The temporary stream is closed at the end of this statement, so the text is on the disk
    // before the game is opened.
    std::ofstream(file) << "this is not a score file";
    openTheGame();
    walkTheWay();
    ASSERT_TRUE(reach(SceneNames::VideoPlayer));
    EXPECT_EQ(GameScores::keeper().getScore("cap1game1"), 100.0f);
    EXPECT_TRUE(h->hasLog(LogKind::Warning, "Failed to read SaveFile"));
    // The old bytes must survive unchanged under the new name, although the game has meanwhile
    // stored a score of its own.
    EXPECT_EQ(platform::readTextFile(file.string() + ".unreadable").valueOr(""), "this is not a score file");
}
