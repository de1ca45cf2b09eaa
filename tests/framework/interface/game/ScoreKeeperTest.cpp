// A profile's score file: one member per game, written at each change, read back by chapter.

#include "data/Crypto.h"
#include "interface/scorekeeping/ScoreKeeper.h"
#include "io/Files.h"
#include "io/Preferences.h"
#include "testing/Harness.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace KivUtils::Interface::Scorekeeping;
using platform::LogKind;

namespace {

// Stands in for a player's profile folder. Scores go in through a ScoreKeeper, and the tests
// compare both what a keeper returns and the decrypted text on disk, so a change of the stored
// format shows up here as well as a change of behaviour.
class Scores : public ::testing::Test {
protected:
    // Declared before the harness, so the variable is set before the harness starts and stays set
    // until after it is gone.
    testsupport::ScopedEnv key{"KIV_SAVEFILE_KEY", "TestKey1"};
    platform::Harness h;
    // The extension is doubled on disk: profile "ana" has the preferences key "ana_points.sav" and
    // the file "ana_points.sav.sav".
    std::filesystem::path file(const std::string& profile) { return h.dataDir() / (profile + "_points.sav.sav"); }
    // Goes round the keeper and decrypts the file itself, so it shows what was really written and
    // not what a keeper holds in memory.
    std::string stored(const std::string& profile) {
        return KivUtils::Data::Crypto().Decrypt(platform::readTextFile(file(profile)).valueOr(""));
    }
};

} // namespace

TEST_F(Scores, WithoutAKeeperGetInstanceFails) {
    // The two accessors differ when there is no keeper: instance() gives a null pointer,
    // getInstance() throws.
    EXPECT_EQ(ScoreKeeper::instance(), nullptr);
    try {
        ScoreKeeper::getInstance();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ScoreKeeper not initalized!");
    }
}

TEST_F(Scores, TheFileIsWrittenAtOnceAndAtEachChangeAndReadBackByANewKeeper) {
    auto& keeper = ScoreKeeper::createInstance("ana", false);
    // Creating a keeper already writes the file, before any score is set, with the profile as its
    // only member.
    EXPECT_EQ(stored("ana"), R"({"profile":"ana"})");
    EXPECT_TRUE(platform::Preferences::instance().hasKey("ana_points.sav"));
    keeper.setScore("cap1game1", 75);
    keeper.setScore("cap2game1", 50.5f);
    // Scores are stored as strings, 75 as "75" and 50.5f as "50.5". Member order and spacing are
    // compared too.
    EXPECT_EQ(stored("ana"), R"({"profile":"ana", "cap1game1":"75", "cap2game1":"50.5"})");
    // With the first keeper dropped, the scores read below have to come from storage.
    ScoreKeeper::CleanUp();
    auto& again = ScoreKeeper::createInstance("ana", true);
    EXPECT_EQ(&ScoreKeeper::getInstance(), &again);
    EXPECT_FLOAT_EQ(again.getScore("cap2game1"), 50.5f);
    EXPECT_EQ(again.getScore("cap9game9"), 0.0f);
    EXPECT_FALSE(again.saveFile->HasFlag("cap9game9")); // reading adds nothing
    // Another child has a file of its own.
    ScoreKeeper::createInstance("ion", true);
    // ana's file has 75 for this game, so a 0 proves that createInstance made ion's keeper the
    // current one without a CleanUp between.
    EXPECT_EQ(ScoreKeeper::getInstance().getScore("cap1game1"), 0.0f);
}

TEST_F(Scores, HighScoreOnlyKeepsTheBestScore) {
    for (bool highOnly : {true, false}) {
        SCOPED_TRACE(highOnly);
        // Each mode has its own profile; with a shared one the second round would start from the
        // scores the first had saved.
        auto& keeper = ScoreKeeper::createInstance(highOnly ? "high" : "last", highOnly);
        keeper.setScore("cap1game2", 60);
        keeper.setScore("cap1game2", 40);
        // After 60 and then 40, the high-score mode keeps 60 and the other takes the later 40. The
        // 100 below beats both, so there the modes agree.
        EXPECT_EQ(keeper.getScore("cap1game2"), highOnly ? 60.0f : 40.0f);
        keeper.setScore("cap1game2", 100);
        EXPECT_EQ(keeper.getScore("cap1game2"), 100.0f);
    }
}

TEST_F(Scores, AChaptersScoresFillTheirGamesPlaces) {
    auto& keeper = ScoreKeeper::createInstance("ana", false);
    keeper.setScore("cap1game3", 50);
    keeper.setScore("cap1game1", 100);
    keeper.setScore("cap2game1", 75);
    // The place is the game number less one: game 1 puts 100 at index 0, game 3 puts 50 at index
    // 2, and the unplayed game 2 leaves a 0. Chapter 2's 75 stays out.
    EXPECT_EQ(keeper.getScoresForCap(1, 3), (std::vector<float>{100, 0, 50}));
    // Two scores for three expected games is no mismatch: a gap inside the expected count gives no
    // warning.
    EXPECT_FALSE(h.hasLog(LogKind::Warning, "Saved scores count and expectedCount do not match!"));
    // A chapter without scores still gives a list of the expected length.
    EXPECT_EQ(keeper.getScoresForCap(3, 2), (std::vector<float>{0, 0}));

    ScoreKeeper::createInstance("ion", false).setScore("cap1game5", 75);
    // Game 5 lies beyond the expected 3, so the list grows to five places and a warning is logged.
    // A caller can't rely on the result having expectedCount entries.
    EXPECT_EQ(ScoreKeeper::getInstance().getScoresForCap(1, 3), (std::vector<float>{0, 0, 0, 0, 75}));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Saved scores count and expectedCount do not match!"));
    // A plain prefix: chapter 1 also takes chapter 10's games.
    ScoreKeeper::getInstance().setScore("cap10game1", 50);
    // Only the number after "game" sets the place, so cap10game1 lands at index 0.
    EXPECT_EQ(ScoreKeeper::getInstance().getScoresForCap(1, 5), (std::vector<float>{50, 0, 0, 0, 75}));
    // A member that names no game is passed over.
    ScoreKeeper::getInstance().setScore("cap1gamex", 100);
    EXPECT_EQ(ScoreKeeper::getInstance().getScoresForCap(1, 5), (std::vector<float>{50, 0, 0, 0, 75}));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Score member cap1gamex names no game"));
}

TEST_F(Scores, ClearSavedDataForgetsEveryScore) {
    auto& keeper = ScoreKeeper::createInstance("ana", false);
    keeper.setScore("cap1game1", 100);
    keeper.ClearSavedData();
    EXPECT_EQ(stored("ana"), R"({"profile":"ana"})");
    // A new keeper for the same profile shows that the score is gone from storage too, not just
    // from the first keeper's memory.
    ScoreKeeper::createInstance("ana", false);
    EXPECT_EQ(ScoreKeeper::getInstance().getScore("cap1game1"), 0.0f);
}

TEST_F(Scores, ACorruptFileIsReadFromItsMirrorOrStartedAgainWithTheCopyKeptAside) {
    ScoreKeeper::createInstance("ana", true).setScore("cap1game1", 75);
    ScoreKeeper::CleanUp();
    // The unnamed stream closes at the end of this statement, so the damaged text is on disk
    // before the next keeper reads it.
    std::ofstream(file("ana"), std::ios::trunc) << "not a score file";
    // The preferences mirror still holds the scores.
    EXPECT_EQ(ScoreKeeper::createInstance("ana", true).getScore("cap1game1"), 75.0f);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to read SaveFile ana_points.sav using AndroidSaveFileIO."));
    // Loading from the mirror also writes the good content back to the file.
    EXPECT_EQ(stored("ana"), R"({"profile":"ana", "cap1game1":"75"})"); // repaired
    ScoreKeeper::CleanUp();
    // Both copies broken: a new file, the broken one kept, and scores are stored again.
    std::ofstream(file("ana"), std::ios::trunc) << "garbage";
    // The mirror has to be broken too, or the scores would come back from it as they did above.
    platform::Preferences::instance().setString("ana_points.sav", "garbage too");
    auto& keeper = ScoreKeeper::createInstance("ana", true);
    EXPECT_EQ(keeper.getScore("cap1game1"), 0.0f);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "using any available method. Will create new file!"));
    // The unreadable text is kept unchanged under the file's name with ".unreadable" added, so
    // starting afresh doesn't destroy it.
    EXPECT_EQ(platform::readTextFile(h.dataDir() / "ana_points.sav.sav.unreadable").valueOr(""), "garbage");
    keeper.setScore("cap1game1", 50);
    EXPECT_EQ(stored("ana"), R"({"profile":"ana", "cap1game1":"50"})");
}

TEST(SceneNames, AGameSceneNameIsMadeAndReadBack) {
    DefaultSceneNameHandler names;
    EXPECT_EQ(names.contruct(3, 2), "cap3game2");
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(names.parse("cap3game2"), (std::pair{3, 2}));
    // Numbers are read to their last digit: chapter 12 and game 10, not 1 and 1.
    EXPECT_EQ(names.parse("cap12game10"), (std::pair{12, 10}));
    // In order: no game part, no chapter number, no game number, neither part, and a letter where
    // the game number belongs.
    for (const char* bad : {"cap3", "capgame2", "cap3game", "Interface", "cap3gamex"})
        EXPECT_THROW(names.parse(bad), std::invalid_argument) << bad;
}
