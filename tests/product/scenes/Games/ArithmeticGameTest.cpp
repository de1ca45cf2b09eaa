// Socotim repede (cap2game1, cap3game1): the exercises follow the chapter (without or with
// carrying and borrowing) and the chosen difficulty, answers typed on the keypad or the
// keyboard are checked, the stars go to the outro screen and the child's score file, and
// settings no exercise can meet tell the child instead of hanging.

#include "../SceneFixture.h"

#include "games/ArithmeticGame.h"
#include "games/GameScores.h"
#include "games/RandomSource.h"
#include "interface/DificultyLevel.h"
#include "interface/game/StarsScoreHelper.h"
#include "scenes/Games/ArithmeticScene.h"
#include "scenes/Outro/OutroScene.h"

#include "ScopedEnv.h"

using namespace product_scenes_test;
using KivUtils::Interface::DificultyLevel;
using KivUtils::Interface::StarsScoreHelper;
using KivUtils::MathUtil::MathOperation;
using KivUtils::MathUtil::SimpleCalc;

namespace {

// Plays the two arithmetic scenes and the outro through simulated keys and clicks, taking the
// right answers from the running game itself. A test opens a scene at a difficulty, reads the
// current exercise, answers it, and lets simulated time pass before it reads the next one. The
// keys go to whichever scene is active, so a scene has to be open before anything is typed.
class Sums : public ProductScene {
protected:
    // A member and not a local of the constructor, so the variable stays set for the whole test
    // body. It is initialised before the constructor body runs.
    testsupport::ScopedEnv key{"KIV_SAVEFILE_KEY", "TestKey1"};
    Sums() {
        // Seeded before a scene is loaded, so each test starts from the same random sequence.
        KivUtils::GameUtil::RandomSource::seed(5);
        h.scenes().registerScene(SceneNames::Cap2Game1, buildCap2Game1Scene, cap2Game1Assets());
        h.scenes().registerScene(SceneNames::Cap3Game1, buildCap3Game1Scene, cap3Game1Assets());
        h.scenes().registerScene(SceneNames::Outro, buildOutroScene, outroSceneAssets());
    }
    ArithmeticGame& game(const char* scene) { return *object(scene).getComponent<ArithmeticGame>(); }
    // The difficulty has to be chosen before the load. A failed ASSERT_TRUE leaves this helper
    // only, not the test that called it.
    void open(const char* scene, int difficulty) {
        DificultyLevel::SelectedDifficulty(difficulty);
        ASSERT_TRUE(h.loadScene(scene));
        h.step(2);
    }
    void type(int number) {
        // Sends the digits from left to right, 42 as '4' and then '2'. The cast relies on the
        // digit keys having their character codes.
        for (char c : std::to_string(number)) h.pressKey(static_cast<KeyCode>(c));
    }
    void answer(const char* /*scene*/, int number) {
        type(number);
        h.pressKey(KeyCode::Return);
    }
    // Answers each question right (or wrong first where asked), waiting for the next one.
    void play(const char* scene, const std::vector<bool>& firstRight) {
        for (bool right : firstRight) {
            // A copy, so that the wrong and the right answer both belong to the same exercise
            // whatever the game does in between.
            const SimpleCalc calc = *game(scene).current();
            if (!right) answer(scene, calc.getResult() + 1);
            answer(scene, calc.getResult());
            h.advanceSeconds(1.5);
        }
    }
};

} // namespace

TEST_F(Sums, TheExercisesFollowTheChapterAndTheDifficulty) {
    struct Case {
        const char* scene;
        int difficulty;
        bool carries;
        int secondMax;
    };
    // 89 is the largest second term of a carrying sum that stays within 99: 9 + 89 = 98 carries,
    // 90 has no units to carry with, and 91 + 9 is already 100.
    for (Case c : {Case{SceneNames::Cap2Game1, DificultyLevel::MEDIUM, false, 9},
                   Case{SceneNames::Cap2Game1, DificultyLevel::HIGH, false, 99},
                   Case{SceneNames::Cap3Game1, DificultyLevel::MEDIUM, true, 9},
                   Case{SceneNames::Cap3Game1, DificultyLevel::HIGH, true, 89}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.difficulty));
        open(c.scene, c.difficulty);
        // The upper bounds would also hold if HIGH gave one-digit terms only. This flag makes sure
        // that a two-digit second term turns up among the eight questions at HIGH, and none at
        // MEDIUM.
        bool anyTwoDigitSecond = false;
        for (int q = 0; q < 8; ++q) {
            const SimpleCalc calc = *game(c.scene).current();
            std::vector<bool> spots;
            EXPECT_TRUE(calc.operation() == MathOperation::ADDITION || calc.operation() == MathOperation::SUBTRACTION);
            // The call needs a vector to fill; only the returned flag matters here.
            EXPECT_EQ(calc.HasTrecere(spots), c.carries) << calc.ToString();
            EXPECT_LE(calc.SecondTerm(), c.secondMax) << calc.ToString();
            EXPECT_GE(calc.getResult(), 10);
            EXPECT_LE(calc.getResult(), 99);
            anyTwoDigitSecond |= calc.SecondTerm() >= 10;
            answer(c.scene, calc.getResult());
            h.advanceSeconds(1.5);
            if (q == 7) break;
        }
        EXPECT_EQ(anyTwoDigitSecond, c.difficulty == DificultyLevel::HIGH);
    }
}

TEST_F(Sums, OnlyRightFirstAnswersCountAndTheStarsGoToTheOutroAndTheScoreFile) {
    open(SceneNames::Cap3Game1, DificultyLevel::MEDIUM);
    // Used only while the game's scene is loaded; after the outro has opened, the test no longer
    // touches it.
    auto& g = game(SceneNames::Cap3Game1);
    // The first answer by the keypad's keys: its digits, then =.
    const int result = g.current()->getResult();
    for (char c : std::to_string(result)) click("cap3game1/Keypad/Key" + std::string(1, c));
    click("cap3game1/Keypad/Equal");
    EXPECT_EQ(g.goodAnswerCount, 1);
    h.advanceSeconds(1.5);
    // Two wrong answers show the result and go on; a wrong then a right one does not count.
    const int second = g.current()->getResult();
    answer(SceneNames::Cap3Game1, second + 1);
    EXPECT_NE(object("cap3game1/Feedback").getComponent<TextMesh>()->text().find("Mai încearcă!"), std::string::npos);
    answer(SceneNames::Cap3Game1, second + 2);
    EXPECT_NE(object("cap3game1/Feedback").getComponent<TextMesh>()->text().find("Rezultatul este " + std::to_string(second)),
              std::string::npos);
    h.advanceSeconds(2.5);
    play(SceneNames::Cap3Game1, {false, true, true, true, true, true}); // 6 of 8 right at once
    EXPECT_EQ(active(), SceneNames::Outro);
    // The keypad answer counts, the second question does not, and of the last six the first is
    // missed: 1 + 0 + 5 = 6, and 6 / 8 is 75 percent.
    EXPECT_EQ(StarsScoreHelper::LastScore(), 75); // 6 of 8
    EXPECT_EQ(StarsScoreHelper::GetScore(), 75);
    EXPECT_EQ(GameScores::keeper().getScore("cap3game1"), 75.0f);
    h.step();
    click("Outro/Restart");
    h.step(2);
    EXPECT_EQ(active(), SceneNames::Cap3Game1);
}

TEST_F(Sums, SettingsNoExerciseCanMeetTellTheChildInsteadOfHanging) {
    // The stock scene is built under another scene name and its result range replaced before the
    // game runs. The root object is still called cap2game1, which is why the lookups below use
    // that name and not cap9game1.
    h.scenes().registerScene("cap9game1", [](Scene& s) {
        buildCap2Game1Scene(s);
        auto* g = s.findIncludingInactive("cap2game1")->getComponent<KivUtils::MathUtil::SimpleCalcGenerator>();
        g->resultRange = KivUtils::GameUtil::NumberRange::fromSettings(500, 600, "result");
    });
    ASSERT_TRUE(h.loadScene("cap9game1"));
    h.step(2);
    auto& g = game(SceneNames::Cap2Game1);
    EXPECT_TRUE(g.cannotStart());
    EXPECT_TRUE(h.hasLog(LogKind::Error, "MAX_GEN_ITTERATIONS reached, invalid config?"));
    EXPECT_NE(object("cap2game1/Feedback").getComponent<TextMesh>()->text().find(ArithmeticGame::CANNOT_START),
              std::string::npos);
    answer(SceneNames::Cap2Game1, 12); // nothing to answer
    EXPECT_EQ(g.totalAskedQuestions, 0);
    h.pressKey(KeyCode::Escape);
    h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
}
