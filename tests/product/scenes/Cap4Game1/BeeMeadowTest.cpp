// The bee's meadow as the app builds it: the bee flown by the arrow keys and the on-screen
// arrows to the flowers, a wrong flower going gray, no way past a row before its right answer,
// the counter, the way-home bar, the camera following, and the stars on "Outro" at the end.

#include "../SceneFixture.h"

#include "common/ArrayUtils.h"
#include "games/ArrowKeyMover.h"
#include "games/BeeMeadowGame.h"
#include "games/GameScores.h"
#include "interface/game/GameControl.h"
#include "interface/game/StarsScoreHelper.h"
#include "scenes/Cap4Game1/Cap4Game1Scene.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"
#include "visual/KIVGrayscale.h"
#include "visual/ObjectSequence.h"

#include "ScopedEnv.h"

#include <cmath>
#include <vector>

using namespace product_scenes_test;
using KivUtils::Visual::KIVGrayscale;

namespace {

// Flies the bee by holding keys until a condition on the game's state is met, so the tests name
// flowers and rows and not frame counts. Call open() first: the other helpers need the loaded
// scene, and flower() also reads the game pointer.
class BeeMeadow : public ProductScene {
protected:
    testsupport::ScopedEnv key{"KIV_SAVEFILE_KEY", "TestKey1"};
    BeeMeadow() {
        h.scenes().registerScene(SceneNames::Cap4Game1, buildCap4Game1Scene, cap4Game1Assets());
        // The end of the game needs a scene to go to. One empty object is enough, because only the
        // active scene's name and the stored scores are checked.
        h.scenes().registerScene(SceneNames::Outro, [](Scene& s) { s.createObject("Outro_root"); });
    }
    void open(unsigned seed = 4) {
        // Seeding comes before the load, so that whatever ArrayUtils draws while the meadow is
        // built comes out the same on each run.
        KivUtils::Common::ArrayUtils::seed(seed);
        ASSERT_TRUE(h.loadScene(SceneNames::Cap4Game1));
        game = object("Cap4Game1").getComponent<BeeMeadowGame>();
        ASSERT_NE(game, nullptr);
    }
    Vec3 bee() { return object("Cap4Game1/Bee").transform().position(); }
    // Holds a key until `done` holds (at most `frames` frames).
    template <class F> bool holdUntil(KeyCode key, F done, int frames = 600) {
        // The condition is tested before each frame, so one that already holds adds no frames to
        // the loop. A condition that stays false simply holds the key for the full frame count.
        // The result is read again one frame after the release.
        h.keyDown(key);
        for (int i = 0; i < frames && !done(); ++i)
            h.step();
        h.keyUp(key);
        h.step();
        return done();
    }
    // Backs off the row a little, lines up with the flower, then flies right until it is touched.
    void flyTo(BeeMeadowGame::Flower& f) {
        const Vec3 target = f.object->transform().position();
        const float from = bee().x;
        // Moving away by 0.6 first keeps the climb or descent from brushing a flower of the row.
        // The limit at x = -7 and the cap of 30 frames end this early when there is no room to
        // back off.
        holdUntil(
            KeyCode::LeftArrow, [&] { return bee().x < from - 0.6f || bee().x < -7; }, 30);
        // Being within 0.1 is close enough to skip this step. Otherwise the direction is chosen
        // once and the key is held until the gap is under 0.07, tighter than the entry check.
        if (std::fabs(bee().y - target.y) > 0.1f)
            holdUntil(bee().y < target.y ? KeyCode::UpArrow : KeyCode::DownArrow,
                      [&] { return std::fabs(bee().y - target.y) < 0.07f; });
        // Touching the flower takes it out of play, and that ends the flight. The result isn't
        // returned, so a test has to check what the flight led to.
        holdUntil(KeyCode::RightArrow, [&] { return !f.inPlay; });
    }
    BeeMeadowGame::Flower& flower(int row, bool right, int skip = 0) {
        auto& r = game->rows[std::size_t(row)];
        // A flower matches when being the right answer agrees with the flag. The skip count drops
        // only on a match, because && stops earlier otherwise: flower(0, false, 1) passes over the
        // first wrong flower and returns the second.
        for (auto& f : r.flowers)
            if ((f.value == r.question.right()) == right && skip-- == 0) return f;
        throw std::runtime_error("no such flower");
    }
    // Gives -1 when the flower has no grayscale component, so it fails a check for full colour (0)
    // as well as one for gray (1).
    static float gray(const BeeMeadowGame::Flower& f) {
        auto* g = f.object->getComponent<KIVGrayscale>();
        return g ? g->Intensity() : -1;
    }
    // Rebuilds the number from the digit pictures, whose current child index is the digit. Tens
    // hidden and Units on 7 gives 7; Tens on 1 and Units on 2 gives 1 * 10 + 2 = 12.
    int shownNumber() {
        int value = 0;
        for (const char* digit : {"Tens", "Units"}) {
            SceneObject& d = *object("Cap4Game1/Hud/Score/Collected").findChild(digit);
            if (!d.activeSelf()) continue; // a leading zero is hidden
            value = value * 10 + int(d.getComponent<KivUtils::Visual::ObjectSequence>()->CurrentChildIndex());
        }
        return value;
    }
    BeeMeadowGame* game = nullptr;
};

} // namespace

TEST_F(BeeMeadow, StartsOnTheFirstQuestionWithEveryFlowerInColour) {
    open();
    ASSERT_EQ(game->rows.size(), 8u);
    EXPECT_EQ(object("Cap4Game1/Hud/Banner/Question").getComponent<Label>()->text(),
              game->rows[0].question.text());
    for (auto& row : game->rows)
        for (auto& f : row.flowers) {
            EXPECT_FLOAT_EQ(gray(f), 0);
            EXPECT_EQ(f.object->getComponentInChildren<TextMesh>()->text(), std::to_string(f.value));
        }
    EXPECT_EQ(shownNumber(), 0);
    EXPECT_EQ(KivUtils::Interface::GameControl::restartScene(), "cap4game1");
    for (const char* arrow : {"Left", "Right", "Up", "Down", "Close"})
        EXPECT_GE(std::min(screenRect(object(std::string("Cap4Game1/Main Camera/") + arrow)).width,
                           screenRect(object(std::string("Cap4Game1/Main Camera/") + arrow)).height),
                  64)
            << arrow;
}

TEST_F(BeeMeadow, AWrongFlowerGoesGrayAndTheRowCannotBePassedWithoutTheRightOne) {
    open();
    auto& wrong = flower(0, false);
    flyTo(wrong);
    EXPECT_FALSE(wrong.inPlay);
    EXPECT_FLOAT_EQ(gray(wrong), 1);
    EXPECT_EQ(game->currentRow(), 0);
    // The row's own x is the barrier. The bee is held against it for 120 frames and may pass it by
    // no more than rounding.
    const float rowX = game->rows[0].object->transform().position().x;
    // Flying on to the right along the gap between the flowers stops at the row.
    holdUntil(
        KeyCode::RightArrow, [] { return false; }, 120);
    EXPECT_LE(bee().x, rowX + 1e-3f);
    EXPECT_EQ(game->currentRow(), 0);

    auto& right = flower(0, true);
    flyTo(right);
    EXPECT_FALSE(right.object->activeSelf()); // collected
    EXPECT_EQ(game->currentRow(), 1);
    EXPECT_EQ(game->collectedCount(), 1);
    h.step();
    EXPECT_EQ(shownNumber(), 1);
    // The collected flower is inactive by now and is left out; the ones still standing must all be
    // gray, including those the bee didn't touch.
    for (auto& f : game->rows[0].flowers)
        if (f.object->activeSelf()) {
            EXPECT_FLOAT_EQ(gray(f), 1); // the answered row is out of play
        }
    // The bar is scaled by the share of rows answered: one of eight is 0.125.
    EXPECT_NEAR(object("Cap4Game1/Hud/Way/Fill").transform().localScale().x, 1.0f / 8, 1e-4);
    EXPECT_EQ(object("Cap4Game1/Hud/Banner/Question").getComponent<Label>()->text(),
              game->rows[1].question.text());
    // The question now on the banner is already counted, so one answered row gives 2.
    EXPECT_EQ(game->totalAskedQuestions, 2);
    EXPECT_EQ(game->goodAnswerCount, 0); // right after a wrong one does not count
}

TEST_F(BeeMeadow, TheCameraFollowsTheBeeAlongTheMeadow) {
    open();
    const float camera0 = Camera::main()->transform().position().x;
    flyTo(flower(0, true));
    // Gives the camera time to catch up with the bee before the distance between them is measured.
    h.advanceSeconds(2);
    const float camera1 = Camera::main()->transform().position().x;
    EXPECT_GT(camera1, camera0 + 3);
    // The camera settles ahead of the bee, between 4.9 and 6.1 units to its right.
    EXPECT_NEAR(camera1 - bee().x, 5.5f, 0.6f);
}

TEST_F(BeeMeadow, OnScreenArrowsFlyTheBee) {
    open();
    const Vec3 start = bee();
    const Rect up = screenRect(object("Cap4Game1/Main Camera/Up"));
    h.pointerDown({up.x + up.width / 2, up.y + up.height / 2});
    h.step(30);
    EXPECT_GT(bee().y, start.y + 1.5f);
    h.pointerUp({up.x + up.width / 2, up.y + up.height / 2});
    h.step();
    // Taken one frame after the release, so the ten frames that follow must show no drift at all.
    const float y = bee().y;
    h.step(10);
    EXPECT_FLOAT_EQ(bee().y, y);
}

TEST_F(BeeMeadow, PlayedToTheHiveItScoresTheRightFirstAnswersAndGoesToTheOutro) {
    open();
    // The row stays open after a wrong flower, so the loop below starts at row 0 again and answers
    // it on the second try.
    flyTo(flower(0, false)); // one mistake
    for (int row = 0; row < 8; ++row)
        flyTo(flower(row, true));
    EXPECT_EQ(game->collectedCount(), 8);
    EXPECT_EQ(object("Cap4Game1/Hud/Banner/Question").getComponent<Label>()->text(),
              "Zboară acasă, la stup!");
    // The last stretch has no flower to stop at, so the key is held until the game reports its
    // end, with a longer limit than the default 600 frames.
    holdUntil(
        KeyCode::RightArrow, [&] { return game->finished(); }, 900);
    ASSERT_TRUE(game->finished());
    h.advanceSeconds(BeeMeadowGame::END_DELAY + 0.5);
    h.step(5);
    EXPECT_EQ(active(), SceneNames::Outro);
    // 7 / 8 is 87.5 percent, rounded to 88. The score read by GetScore and kept for the chapter is
    // 100, so the two must not be used for one another.
    EXPECT_EQ(KivUtils::Interface::StarsScoreHelper::LastScore(), 88); // 7 of 8 at the first try
    EXPECT_EQ(KivUtils::Interface::StarsScoreHelper::GetScore(), 100);
    EXPECT_EQ(GameScores::forChapter(4, 1), std::vector<float>{100}); // the chapter screen's stars
}

TEST_F(BeeMeadow, TheCloseButtonGoesBackToTheChapterScreenOnTheGame) {
    using namespace KivUtils::Interface::InterfacePlayList;
    // Four chapters are added so that index 3, the fourth chapter, exists. The game is the middle
    // action of the three, which is why currentIndex is set to 1 below.
    for (int i = 0; i < 4; ++i)
        ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(
            std::vector<InterfaceAction>{{ActionType::MOVIE, "c4p1", ActionSubType::PART},
                                         {ActionType::GAME, SceneNames::Cap4Game1, ActionSubType::NONE},
                                         {ActionType::MOVIE, "c4p2", ActionSubType::PART}}));
    ActionList::currentChapterIndex(3);
    ActionList::chapters()[3]->currentIndex = 1;
    open();
    click("Cap4Game1/Main Camera/Close");
    // The change of scene may take some frames after the click, so up to 120 are allowed and the
    // loop ends as soon as the scene changes.
    for (int i = 0; i < 120 && active() == SceneNames::Cap4Game1; ++i)
        h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
}

TEST_F(BeeMeadow, ArrowKeyHeldThroughTheLoadMovesNothing) {
    // The key goes down before the meadow exists and isn't released. Thirty frames of the
    // on-screen Up arrow lift the bee by more than 1.5, so a key carried over from the last scene
    // would show clearly in the exact comparison.
    h.keyDown(KeyCode::UpArrow);
    h.step();
    open();
    const Vec3 start = bee();
    h.step(30);
    EXPECT_EQ(bee(), start);
}
