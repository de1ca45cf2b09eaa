// The history of finished tests: kept per profile in an encrypted save file of its own, read
// back after a restart, with the best and the latest result of each test and edition.

#include "tests/TestProgress.h"
#include "TempDir.h"
#include "io/Files.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// The product configuration's key is not there without the start-up: the tests bring their own.
struct Key {
    Key() { setenv("KIV_SAVEFILE_KEY", "T3st_k3y", 1); }
    ~Key() { unsetenv("KIV_SAVEFILE_KEY"); }
};

HarnessOptions in(const std::filesystem::path& dir) {
    HarnessOptions o;
    o.dataDir = dir;
    return o;
}

} // namespace

TEST(TestProgress, KeepsEachFinishedTestAcrossARestartEncrypted) {
    Key key;
    testsupport::TempDir data;
    {
        Harness h(in(data.path()));
        int minute = 0;
        TestProgress::clock([&minute] { return "2025-05-0" + std::to_string(++minute) + " 10:00"; });
        TestProgress::record("Cap1Test2", "2026", 7, 9);
        TestProgress::record("Cap1Test2", "2025", 9, 9);
        TestProgress::record("Cap1Test2", "2026", 5, 9);
        TestProgress::record("Cap3Test1", "2026", 9, 10);
    }
    Harness h(in(data.path()));
    const auto history = TestProgress::history();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0], (TestResult{"2025-05-01 10:00", "Cap1Test2", "2026", 7, 9}));
    EXPECT_EQ(TestProgress::best("Cap1Test2", "2026")->score, 7);
    EXPECT_EQ(TestProgress::last("Cap1Test2", "2026")->score, 5);
    EXPECT_EQ(TestProgress::last("Cap1Test2", "2026")->date, "2025-05-03 10:00");
    EXPECT_EQ(TestProgress::best("Cap1Test2", "2025")->score, 9); // each edition on its own
    EXPECT_FALSE(TestProgress::best("Cap2Test2", "2026"));
    EXPECT_FALSE(TestProgress::last("Cap1Test2", "2024"));
    // The file of the profile, never in the clear.
    const auto file = data.path() / (TestProgress::fileName(TestProgress::profile()) + ".sav");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(readTextFile(file).value().find("Cap1Test2"), std::string::npos);
    EXPECT_EQ(TestProgress::fileName("ana_maria"), "ana_maria_tests");
}

TEST(TestProgress, TheBestIsTheHighestShareAndTheLaterOfEquals) {
    Key key;
    Harness h;
    int minute = 0;
    TestProgress::clock([&minute] { return "2025-06-01 09:0" + std::to_string(minute++); });
    TestProgress::record("Cap2Test3", "2025", 6, 8);   // 0.75, when the test had 8 questions
    TestProgress::record("Cap2Test3", "2025", 7, 9);   // 0.78
    TestProgress::record("Cap2Test3", "2025", 14, 18); // 0.78 again, later
    TestProgress::record("Cap2Test3", "2025", 2, 9);
    const auto best = TestProgress::best("Cap2Test3", "2025");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, 14);
    EXPECT_EQ(best->date, "2025-06-01 09:02");
    EXPECT_EQ(TestProgress::last("Cap2Test3", "2025")->score, 2);
}

TEST(TestProgress, AnImpossibleResultIsRefusedAndNothingIsLost) {
    Key key;
    Harness h;
    TestProgress::record("Cap1Test1", "2026", 3, 9);
    for (auto [score, questions] : {std::pair{10, 9}, {-1, 9}, {0, 0}})
        TestProgress::record("Cap1Test1", "2026", score, questions);
    TestProgress::record("", "2026", 1, 9);
    EXPECT_EQ(h.countLogs(LogKind::Error), 4);
    EXPECT_TRUE(
        h.hasLog(LogKind::Error, "Test progress: a result of 10 of 9 for 'Cap1Test1' is not recorded."));
    ASSERT_EQ(TestProgress::history().size(), 1u);
    EXPECT_EQ(TestProgress::history()[0].score, 3);
    EXPECT_FALSE(TestProgress::history()[0].date.empty());
}

// What --now accepts: a real day and time in the history's own form.
TEST(TestProgress, TellsATimeInTheHistorysFormFromAnythingElse) {
    for (const char* good : {"2026-03-14 09:30", "2024-02-29 00:00", "2000-02-29 23:59", "2025-12-31 12:05"})
        EXPECT_TRUE(TestProgress::isTime(good)) << good;
    for (const char* bad : {"", "2026-03-14", "2026-03-14 9:30", "2026-3-14 09:30", "2026-03-14T09:30",
                            "2026-03-14 09:30 ", "2026-13-01 10:00", "2026-00-10 10:00", "2026-04-31 10:00",
                            "2025-02-29 10:00", "1900-02-29 10:00", "2026-03-14 24:00", "2026-03-14 10:60",
                            "2026-03-1a 10:00"})
        EXPECT_FALSE(TestProgress::isTime(bad)) << bad;
}
