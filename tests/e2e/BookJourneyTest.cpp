// A child's journey through the school book, replayed into the real executable by object path
// (sessions/book_<edition>.jsonl, written by sessions/book_journey.py): from the main interface it
// opens one edition's book, takes a Romanian, a maths and a writing test to their results (through
// the chapter buttons and the table of contents), going home after each. The question, the
// feedback and the result of each, and the book's moments, match their references
// (reference/book_<moment>.png; KIV_UPDATE_GOLDEN=1 rewrites them). Then the app starts again on
// the same data folder: the same book is open, and its table of contents shows the three results,
// which the history file, read through the product's own API, holds too.

#include "Journey.h"
#include "ReferencePicture.h"
#include "TempDir.h"
#include "data/SaveDataManager.h"
#include "gfx/GraphicsSystem.h"
#include "interface/ProductConfig.h"
#include "scenes/Startup/StartupScene.h"
#include "testing/Harness.h"
#include "tests/TestProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Data::SaveDataManager;

constexpr const char* SEED = "7";
constexpr const char* NOW = "2026-03-14 09:30";

// Each session's moments (reference/book_<name>.png) are listed in sessions/<session>.moments.
e2e::Moments momentsOf(const std::string& session) {
    e2e::Moments moments;
    std::ifstream in(fs::path(KIV_E2E_DIR) / "sessions" / (session + ".moments"));
    for (std::pair<int, std::string> m; in >> m.first >> m.second;) moments.push_back(m);
    return moments;
}

// In a harness on the data folder, with the product configuration (whose key the save files use).
struct OnData {
    explicit OnData(const fs::path& data) : h(options(data)) {
        SaveDataManager::reset();
        platform::SceneObject::create("ProductConfig").addComponent<ProductConfig>(ProductConfigResource);
    }
    ~OnData() { SaveDataManager::reset(); }
    static platform::HarnessOptions options(const fs::path& data) {
        platform::HarnessOptions o;
        o.dataDir = data;
        return o;
    }
    platform::Harness h;
};

class BookJourney : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { e2e::headlessEnvironment(); }

    // Replays the session from the main interface; every moment's picture matches its reference.
    void replay(const std::string& session) {
        SCOPED_TRACE(session);
        const auto moments = momentsOf(session);
        ASSERT_FALSE(moments.empty()) << "no moments for " << session;
        // Half the usual size: the same layout, at half the drawing cost.
        const auto args = e2e::replayArgs({"--headless", "--fixed-step", "--scene", "Interface", "--width", "640",
                                           "--height", "360", "--seed", SEED, "--now", NOW},
                                          session + ".jsonl", moments.back().first + 1, data(), work.path(), moments);
        const fs::path log = work.path() / (session + ".log");
        ASSERT_EQ(e2e::runApp(args, log), 0) << "a recorded element was missing; see " << log;
        EXPECT_EQ(e2e::errorLines(log), std::vector<std::string>{});
        e2e::expectMoments(work.path(), moments, "book_");
    }

    fs::path data() const { return work.path() / "data"; }

    testsupport::TempDir work;
};

} // namespace

TEST_P(BookJourney, EveryTestOfTheEditionToItsResultAndTheBookShowsThemAfterARestart) {
    const std::string edition = GetParam();
    {
        // A child who has seen the intro already: the main interface opens on its chapters.
        OnData on(data());
        SaveDataManager::getInstance().playedIntro(true);
    }
    replay("book_" + edition);
    if (HasFatalFailure()) return;
    replay("book_" + edition + "_restart");

    OnData on(data());
    struct Expected {
        const char* test;
        int score, questions;
    };
    const std::vector<Expected> expected =
        edition == "2025" ? std::vector<Expected>{{"Cap3Test1", 8, 9}, {"Cap5Test2", 7, 9}, {"Cap4Test3", 7, 8}}
                          : std::vector<Expected>{{"Cap6Test1", 7, 9}, {"Cap2Test2", 8, 9}, {"Cap4Test3", 7, 8}};
    const auto history = TestProgress::history();
    ASSERT_EQ(history.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].test);
        EXPECT_EQ(history[i], (TestResult{NOW, expected[i].test, edition, expected[i].score, expected[i].questions}));
        EXPECT_EQ(TestProgress::best(expected[i].test, edition), history[i]);
    }
    const std::string other = edition == "2025" ? "2026" : "2025";
    EXPECT_FALSE(TestProgress::last(expected[0].test, other)); // each edition's results are its own
}

// One session per edition, so that CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(Editions, BookJourney, ::testing::Values("2025", "2026"),
                         [](const auto& info) { return std::string("edition_") + info.param; });
