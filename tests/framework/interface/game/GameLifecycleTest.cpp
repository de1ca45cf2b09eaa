// How a game ends: once, with its outro movie and the playlist moved on (die), or scored in
// stars and on to the outro screen; the outro screen's two buttons; leaving a game early; lives.

#include "../capitol/ChapterFixture.h"
#include "../TestLoadingScreen.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/game/GameCloseButton.h"
#include "interface/game/GameControl.h"
#include "interface/game/GenericMainGameScript.h"
#include "interface/game/LifeHUD.h"
#include "interface/game/MainGameScript.h"
#include "interface/game/StarsMainGameScript.h"
#include "interface/game/StarsScoreHelper.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/MovieConfig.h"

using namespace chapter_test;
using namespace KivUtils::Interface;
using KivUtils::GameUtil::LifeHUD;
using KivUtils::GameUtil::LifeHUDElement;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::MovieConfig;

namespace {

// Gives each game scene a camera and a MainGameScript, and installs a loading screen so that
// leaving a game takes several frames. Tests therefore check what an ending records right after
// the call, and the scene it leads to only after settle().
class GameEnd : public ChapterTest {
protected:
    GameEnd() {
        // The digits in a scene's name matter, since the outro is chosen from them; "capgame" is
        // here for the case without any. Each builder captures the name by value because it runs
        // long after this loop.
        for (const char* name : {"cap2game3", "cap1game2", "Outro", "capgame", "cap3game1"})
            h.scenes().registerScene(name, [name](Scene& s) {
                auto& cam = s.createObject("Main Camera");
                cam.tag("MainCamera");
                cam.addComponent<Camera>();
                s.createObject("Game").addComponent<MainGameScript>();
            });
        Navigator::getInstance().setLoadingScreenTemplate<interfacetest::TestLoadingScreen>(
            interfacetest::makeLoadingScreen);
    }
    // Looked up on each call, since every scene load builds a new Game object and an old reference
    // would dangle.
    MainGameScript& script() { return *SceneObject::find("Game")->getComponent<MainGameScript>(); }
    // Lets the navigator finish what it started.
    void settle() {
        // Bounded, so a load that never finishes fails the next check instead of hanging the test.
        for (int i = 0; i < 30 && Navigator::getInstance().isLoading(); ++i) h.step();
    }
};

} // namespace

TEST_F(GameEnd, DieStopsTheGamePlaysTheOutroOfItsOutcomeAndMovesThePlaylistPastTheGame) {
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        // Each pass adds its two chapters anew. Without the clear, the second pass would append to
        // the first one's lists and index 1 would mean an already used list.
        ActionList::chapters().clear();
        // Only fills index 0, so that the list under test is the second chapter, in line with the
        // scene cap2game3.
        ActionList::AddCapitol(actions({lesson("c1p1")}));
        // After a game that ends in its outro: a jump back to the chapter screen, for Continue.
        ActionList::AddCapitol(actions({lesson("c2p1"), game("cap2game3"),
                                        {ActionType::JUMPER, "Interface_Capitol", ActionSubType::NON_VISUAL},
                                        lesson("c2p2")}));
        ActionList::currentChapterIndex(1);
        ActionList::currentChapter()->currentIndex = 1;
        h.loadScene("cap2game3");
        h.clearLogs();
        script().die(state);
        auto config = MovieConfig::lastInstance();
        ASSERT_TRUE(config);
        // The movie name is built from the scene's numbers and the outcome: cap2game3 gives c2o3,
        // then g for state 1 or b for state 0.
        EXPECT_EQ(config->targetMovie, state == 1 ? "c2o3g.mp4" : "c2o3b.mp4");
        EXPECT_EQ(config->targetScene, std::optional<std::string>("Interface_Capitol"));
        EXPECT_EQ(config->prevScene, std::optional<std::string>(""));
        EXPECT_TRUE(config->skipable && config->useLoadingScreen && config->showRestartAndContinue &&
                    config->useActionListForNavigation);
        EXPECT_FALSE(config->showControlUI || config->hideBackButton);
        EXPECT_EQ(config->type, MovieConfig::MovieType::NORMAL);
        // The playlist has moved from the game at 1 to the entry after it, before the outro is
        // even shown.
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
        // The ended game is remembered by chapter and game number, 2 and 3 here, for the restart
        // button.
        EXPECT_EQ(GameControl::restartScene(), "cap2game3");
        // A second end plays nothing.
        MovieConfig::Consume();
        // The first configuration has just been consumed, so Exists() staying false shows that the
        // second call made no new one.
        script().die(1);
        EXPECT_TRUE(h.hasLog(LogKind::Warning, "Cannot call die more than 1 time!!!"));
        EXPECT_FALSE(MovieConfig::Exists());
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
        // The refused second call must not disturb the change started by the first, which still
        // ends in the video scene.
        settle();
        EXPECT_EQ(active(), "VideoPlayer");
    }
}

// Without a number no outro can be named, so there is no movie, but the player still has to get
// out of the ended game.
TEST_F(GameEnd, DieInASceneWithoutAGameNumberGoesBackToTheChapterScreen) {
    ActionList::AddCapitol(actions({lesson("c1p1"), game("cap1game1")}));
    ActionList::currentChapterIndex(0);
    h.loadScene("capgame");
    script().die(1);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Scene capgame carries no game number"));
    EXPECT_FALSE(MovieConfig::Exists());
    settle();
    EXPECT_EQ(active(), "Interface_Capitol");
}

namespace {
// The smallest concrete stars game, with int answers and no overrides, so the tests exercise the
// base class's own behaviour.
struct Quiz : StarsMainGameScript<int> {};
} // namespace

TEST(StarsGame, ThePercentageRoundsHalfToEvenAndGivesTheStarScore) {
    struct Case {
        int good, asked, percentage, stars;
    };
    // The halves show the rounding: 5 of 8 is 62.5 and goes down to the even 62, while 7 of 8 is
    // 87.5 and goes up to 88. Zero of zero gives 0 instead of dividing by zero. The last number is
    // the star score for that percentage, so 62 becomes 75.
    for (Case c : {Case{5, 8, 62, 75}, Case{1, 8, 12, 0}, Case{4, 8, 50, 75}, Case{7, 8, 88, 100}, Case{3, 8, 38, 50},
                   Case{1, 3, 33, 50}, Case{2, 3, 67, 75}, Case{0, 0, 0, 0}, Case{8, 8, 100, 100}}) {
        SCOPED_TRACE(std::to_string(c.good) + " of " + std::to_string(c.asked));
        EXPECT_EQ(StarsGameEnd::percentage(c.good, c.asked), c.percentage);
        EXPECT_EQ(DefaultStarsScoreGeter().GetScore(c.percentage), c.stars);
    }
    // Each star score has its star count, and NaN gives no stars.
    for (auto [score, stars] : {std::pair{0.f, 0}, {50.f, 1}, {75.f, 2}, {100.f, 3}, {std::nanf(""), 0}})
        EXPECT_EQ(StarsScoreHelper::starsFor(score), stars);
}

TEST(StarsGame, OnlyARightFirstAnswerCounts) {
    Harness h;
    auto& quiz = SceneObject::create("Quiz").addComponent<Quiz>();
    // No question has been asked yet, so even a right answer is refused.
    EXPECT_FALSE(quiz.RegisterAnswer(3, true));
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Call RegisterQuestion first!"));
    // Before the first question there is no list of wrong answers to search, and the result is
    // false with a warning, not "unique".
    EXPECT_FALSE(quiz.IsUniqueBadAnswer(3));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Call RegisterBadAnswer or ResetBadAnswers first!"));

    quiz.RegisterQuestion(); // wrong, then right
    // For a wrong answer, true means that it is new for this question.
    EXPECT_TRUE(quiz.RegisterAnswer(4, false));
    // Drops the earlier messages, so the warning checked next must come from the next call.
    h.clearLogs();
    // The question was already answered wrongly, so the later right answer is not added to the
    // score.
    EXPECT_FALSE(quiz.RegisterAnswer(5, true));
    EXPECT_TRUE(h.hasLog(LogKind::Warning,
                         "Did not register good answer, since one was already registered for this question!"));
    EXPECT_FALSE(quiz.RegisterAnswer(4, false)); // the same mistake again
    EXPECT_TRUE(quiz.RegisterAnswer(6, false));  // a new one
    quiz.RegisterQuestion(); // right at once
    EXPECT_TRUE(quiz.RegisterAnswer(9, true));
    // 4 was a mistake in the first question; the second question's fresh list no longer knows it.
    EXPECT_TRUE(quiz.IsUniqueBadAnswer(4)); // each question starts a new list
    EXPECT_EQ(quiz.totalAskedQuestions, 2);
    // Two questions were asked, but only the second was right at the first attempt.
    EXPECT_EQ(quiz.goodAnswerCount, 1);

    // Kept from question to question.
    auto& kept = SceneObject::create("Kept").addComponent<Quiz>();
    kept.keepBadAnswers = true;
    kept.RegisterQuestion();
    kept.RegisterAnswer(4, false);
    kept.RegisterQuestion();
    // With the list kept, the 4 from the first question still counts as known in the second.
    EXPECT_FALSE(kept.IsUniqueBadAnswer(4));
}

TEST_F(GameEnd, AStarsGameEndsOnTheOutroScreenWithItsScore) {
    h.loadScene("cap3game1");
    auto& quiz = SceneObject::create("Quiz").addComponent<Quiz>();
    // Answers 0 to 4 are right and 5 to 7 wrong, so 5 of 8 gives 62.5, rounded to 62, and a star
    // score of 75.
    for (int q = 0; q < 8; ++q) {
        quiz.RegisterQuestion();
        quiz.RegisterAnswer(q, q < 5);
    }
    // The outcome argument has no use in a scored game: the call warns and then ends the game as
    // die() does.
    quiz.die(1);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Use die() without int param isntead!"));
    // LastScore keeps the percentage; the 75 in the log is the star score derived from it.
    EXPECT_EQ(StarsScoreHelper::LastScore(), 62);
    EXPECT_TRUE(h.hasLog(LogKind::Info, "GAME DONE WITH SCORE: 75 out of 100, should load outro screen"));
    EXPECT_EQ(GameControl::restartScene(), "cap3game1");
    settle();
    EXPECT_EQ(active(), "Outro");
}

TEST_F(GameEnd, MoreRightAnswersThanQuestionsIsAnErrorAndStaysInTheGame) {
    h.loadScene("cap3game1");
    auto& quiz = SceneObject::create("Quiz").addComponent<Quiz>();
    // Set by hand, because registering at most one right answer per question does not lead to 3
    // out of 2.
    quiz.goodAnswerCount = 3;
    quiz.totalAskedQuestions = 2;
    // A recognisable earlier score, which must survive the refused ending.
    StarsScoreHelper::LastScore(40);
    quiz.die();
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Correct answer count cannot be bigger than the number of questions asked!"));
    EXPECT_EQ(StarsScoreHelper::LastScore(), 40);
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    EXPECT_EQ(active(), "cap3game1");
}

TEST(StarsGame, AnotherGetterCanBeSetAndReset) {
    Harness h;
    struct Strict : IStarsScoreGeter {
        int GetScore(int p) const override { return p == 100 ? 100 : 0; }
    };
    // Under the default getter 90 earns the full score, while Strict gives 0 for anything below
    // 100, so the same percentage tells the two apart.
    StarsScoreHelper::LastScore(90);
    EXPECT_EQ(StarsScoreHelper::GetScore(), 100);
    StarsScoreHelper::iGeter(std::make_shared<Strict>());
    EXPECT_EQ(StarsScoreHelper::GetScore(), 0);
    // The getter is held statically, so it has to be put back or it would stay in force beyond
    // this use.
    StarsScoreHelper::ResetScoreGeter();
    EXPECT_EQ(StarsScoreHelper::GetScore(), 100);
}

TEST(GenericGame, RemembersEachWrongAnswerOnce) {
    Harness h;
    struct Words : GenericMainGameScript<std::string> {};
    auto& g = SceneObject::create("G").addComponent<Words>();
    // The first registration starts the list by itself; no earlier reset is needed.
    EXPECT_TRUE(g.RegisterBadAnswer("mar"));
    EXPECT_FALSE(g.RegisterBadAnswer("mar"));
    EXPECT_TRUE(g.RegisterBadAnswer("pară"));
    g.ResetBadAnswers();
    // The reset leaves an empty list, not a missing one, so a known mistake counts as new again.
    EXPECT_TRUE(g.IsUniqueBadAnswer("mar"));
}

namespace {

// Adds a scene with the two outro buttons under the name "OutroScreen"; the "Outro" scene from the
// base fixture holds only a game script.
class Outro : public GameEnd {
protected:
    Outro() {
        h.scenes().registerScene("OutroScreen", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
            auto& control = s.createObject("Control").addComponent<GameControl>();
            control.continueButton = &square("Continue", nullptr, {-3, 0});
            control.continueButton->addComponent<BoxCollider2D>(Vec2{2, 2});
            control.restartButton = &square("Restart", nullptr, {3, 0});
            control.restartButton->addComponent<BoxCollider2D>(Vec2{2, 2});
        });
    }
};

} // namespace

TEST_F(Outro, ContinueGoesToTheChapterScreenAndRestartToTheGameThatEnded) {
    ActionList::AddCapitol(actions({lesson("c1p1"), game("cap1game2")}));
    ActionList::currentChapterIndex(0);
    for (auto [button, expected] : {std::pair{"Continue", "Interface_Capitol"}, std::pair{"Restart", "cap1game2"}}) {
        SCOPED_TRACE(button);
        // Stands in for a game that has ended: chapter 1 and game 2 make the restart scene
        // cap1game2. Both are recorded again for each button.
        GameControl::lastOutroCapIndex(1);
        GameControl::lastOutroGameIndex(2);
        h.loadScene("OutroScreen");
        // Puts the pointer over the button without a click, so the step that follows must leave
        // the scene as it is.
        h.pointerMove(screenPoint(object(button))); // hover and press alone do nothing
        h.step();
        EXPECT_EQ(active(), "OutroScreen");
        click(button);
        settle();
        EXPECT_EQ(active(), expected);
    }
    // Nothing recorded: the scene of chapter 0, game 0, which the application does not have.
    GameControl::lastOutroCapIndex(0);
    GameControl::lastOutroGameIndex(0);
    // Zeros are put into the scene name like other numbers, so the result is a name and not an
    // empty string.
    EXPECT_EQ(GameControl::restartScene(), "cap0game0");
}

namespace {

// The game sits at index 3 with two NONE actions before it and lesson c1p1 at 0, so a plain step
// back would land on an action that has no element on the chapter screen.
class CloseButton : public GameEnd {
protected:
    CloseButton() {
        h.scenes().registerScene("cap1game4", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
            auto& close = square("Close", nullptr, {6, 3});
            close.addComponent<BoxCollider2D>(Vec2{2, 2});
            close.addComponent<GameCloseButton>();
        });
        ActionList::AddCapitol(actions({lesson("c1p1"), {ActionType::NONE, "", ActionSubType::NONE},
                                        {ActionType::NONE, "", ActionSubType::NONE}, game("cap1game4"),
                                        lesson("c1p2")}));
        ActionList::currentChapterIndex(0);
    }
    // Fetched anew on each call, because loading the scene again replaces the button.
    GameCloseButton& button() { return *SceneObject::find("Close")->getComponent<GameCloseButton>(); }
};

} // namespace

TEST_F(CloseButton, AClickOrEscapeStepsThePlaylistBackPastNoneActionsAndOpensTheChapterScreen) {
    for (const char* how : {"click", "Escape"}) {
        SCOPED_TRACE(how);
        // The previous pass left the position at 0, so it is put back on the game.
        ActionList::currentChapter()->currentIndex = 3;
        h.loadScene("cap1game4");
        if (std::string(how) == "click") click("Close");
        else h.pressKey(KeyCode::Escape);
        // The position goes from 3 past the NONE actions at 2 and 1 to the lesson at 0, which the
        // chapter screen can highlight.
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
        settle();
        EXPECT_EQ(active(), "Interface_Capitol");
    }
}

TEST_F(CloseButton, LeavesOnceAndNotDuringASceneChange) {
    ActionList::currentChapter()->currentIndex = 3;
    h.loadScene("cap1game4");
    // With canExit off, doExit returns without touching the playlist.
    button().canExit = false;
    button().doExit();
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 3);
    button().canExit = true;
    // Starts an unrelated scene change, so the exit below is refused for a different reason than
    // before.
    Navigator::getInstance().LoadLevel("Interface");
    ASSERT_TRUE(Navigator::getInstance().isLoading());
    button().doExit();
    // A refused attempt does not use up the single exit; the button can still leave later.
    EXPECT_TRUE(button().canExit);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 3);
}

namespace {
// Counts the notices it receives from the HUD.
struct Tear : LifeHUDElement {
    int lost = 0;
    void LostLife() override { ++lost; }
};
} // namespace

TEST(LifeHUD, EachLostLifeHidesTheLastHeartShownAndTellsTheElements) {
    Harness h;
    auto& hudObject = SceneObject::create("HUD");
    // Kept inactive until the hearts and the tear are in place, so the HUD starts with all of them
    // and takes its number of lives from the hearts.
    hudObject.setActive(false);
    auto& hud = hudObject.addComponent<LifeHUD>();
    for (int i = 0; i < 3; ++i)
        hud.hearts.emplace_back(square("Heart" + std::to_string(i), &hudObject, {float(i), 0})
                                     .getComponent<SpriteRenderer>());
    // Created below the HUD's object, which is where the HUD reaches it.
    auto& tear = SceneObject::create("Tear", &hudObject).addComponent<Tear>();
    hudObject.setActive(true);
    EXPECT_EQ(hud.currentLifes(), 3);
    // The number of lives left is also the index of the heart just lost: going from 3 to 2 hides
    // hearts[2].
    for (int expected : {2, 1, 0}) {
        EXPECT_EQ(hud.decreaseLifes(), expected);
        EXPECT_FALSE(hud.hearts[std::size_t(expected)]->enabled());
    }
    // Lost hearts are switched off, not removed, so the vector keeps its size.
    EXPECT_TRUE(hud.hearts.size() == 3 && tear.lost == 3);
    // At zero the count stays put and an error is logged, but the elements are told once more,
    // which makes the fourth notice.
    EXPECT_EQ(hud.decreaseLifes(), 0);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Lives tryed to diip below 0. Bug?"));
    EXPECT_EQ(tear.lost, 4);
}
