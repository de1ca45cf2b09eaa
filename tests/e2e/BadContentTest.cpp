// The test scene on broken content, run as the executable (a copy of the assets, broken in one
// place per case): an unknown test, a subject's data set missing from one edition, a data file that
// is not JSON, a missing picture and a missing reading text. Each is reported on the console (a file
// by its path and position), nothing crashes, and the child is never stuck: a test that cannot
// start says so and its OK goes home; the others are answered. --validate-content reports the same
// problems. The child's screen matches reference/bad_<case>.png (KIV_UPDATE_GOLDEN=1 rewrites it).

#include "AppRun.h"
#include "ReferencePicture.h"
#include "TempDir.h"
#include "gfx/GraphicsSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One copy for every case: each breaks a different test.
fs::path brokenAssets(const fs::path& into) {
    const fs::path assets = into / "assets";
    fs::create_directories(assets / "StreamingAssets");
    fs::copy(fs::path(KIV_SOURCE_DIR) / "assets" / "Resources", assets / "Resources", fs::copy_options::recursive);
    const fs::path tests = assets / "Resources" / "Tests";
    fs::remove_all(tests / "2025" / "MATE");                     // the older edition has no maths
    fs::remove(tests / "2026" / "Pictures" / "clock_8_30.png");   // an answer picture of 2026/Cap4Test2
    fs::remove(tests / "2025" / "Texts" / "cap3.png");            // the reading page of 2025/Cap3Test1
    const fs::path writing = tests / "2026" / "SCRIS" / "Tests.json";
    std::string text;
    {
        std::ifstream in(writing);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(writing) << text.substr(0, 300); // cut in the middle of a question
    return assets;
}

struct BadInput {
    const char* name; // reference/bad_<name>.png
    const char* test; // as --test takes it
    std::vector<std::string> reported;
    bool starts; // false: the child is told and goes home
    friend void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }
};

class BadContent : public ::testing::TestWithParam<BadInput> {
protected:
    void SetUp() override { e2e::headlessEnvironment(); }
    testsupport::TempDir work;
};

const std::string OK = "MessageBox/Panel/Ok";
const std::string ANSWER = "Clasa2Tests/TestCanvas/SpawnContainer/QuestionScreen/Root/Answers/Text/Answer1";
constexpr int SHOWN = 125; // the message, or the first question typed and its answers grown in

} // namespace

TEST_P(BadContent, IsReportedAndTheChildIsNeverStuck) {
    const BadInput c = GetParam();
    const fs::path assets = brokenAssets(work.path());
    // The child's click once the screen is shown: the message's OK, or the first text answer.
    const fs::path session = work.path() / "click.jsonl";
    const std::string target = c.starts ? ANSWER : OK;
    std::ofstream(session) << R"({"frame":)" << SHOWN + 5 << R"(,"type":"PointerDown","button":0,"path":")" << target
                           << "\"}\n"
                           << R"({"frame":)" << SHOWN + 7 << R"(,"type":"PointerUp","button":0,"path":")" << target
                           << "\"}\n";
    const fs::path shot = work.path() / "shown.png";
    const fs::path log = work.path() / "app.log";
    ASSERT_EQ(e2e::runApp({"--headless", "--fixed-step", "--assets", assets.string(), "--test", c.test, "--seed", "7",
                           "--frames", std::to_string(SHOWN + 120), "--width", "640", "--height", "360",
                           "--replay", session.string(), "--screenshot-at", std::to_string(SHOWN) + "=" + shot.string(),
                           "--data-dir", (work.path() / "data").string()},
                          log),
              0)
        << "see " << log;
    const auto lines = e2e::linesOf(log);
    for (const std::string& line : c.reported) EXPECT_GE(e2e::lineWith(lines, line), 0) << line;
    EXPECT_LT(e2e::lineWith(lines, "Fatal"), 0);
    if (c.starts) {
        // The question took the answer.
        EXPECT_GE(std::max(e2e::lineWith(lines, "GOOD ANSWER!"), e2e::lineWith(lines, "BAD!")), 0);
    } else {
        EXPECT_GE(e2e::lineWith(lines, "Loading:Interface"), 0) << "OK did not go home";
    }
    ASSERT_TRUE(fs::exists(shot));
    testsupport::expectMatchesReference(platform::GraphicsSystem::readPng(shot),
                                        fs::path(KIV_E2E_DIR) / "reference" / ("bad_" + std::string(c.name) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadInput{"unknown_test", "2026/Cap9Test2", {"Error: Test data is missing for ID 'Cap9Test2'."}, false},
        BadInput{"edition_without_maths",
                 "2025/Cap1Test2",
                 {"Error: Tests/2025/MATE/Tests.json: no such file", "Exception: No 2025 data is configured for MATE."},
                 false},
        BadInput{"malformed_file",
                 "2026/Cap1Test3",
                 {"Error: Tests/2026/SCRIS/Tests.json: bad JSON: JSON parse error at line 7, column 41",
                  "Exception: No 2026 data is configured for SCRIS."},
                 false},
        // The question with picture answers shows its text answers instead.
        BadInput{"missing_picture",
                 "2026/Cap4Test2",
                 {"Error: Tests/2026/MATE/Sprites.json: /spritesArrayDefintion/3/ExerciceDefinitions/0/answerSprites/0: "
                  "missing picture 'Tests/2026/Pictures/clock_8_30'"},
                 true},
        // The test opens on its first question, without the reading text's button.
        BadInput{"missing_reading_text",
                 "2025/Cap3Test1",
                 {"Error: Tests/2025/ROMANA/Texts.json: /allTexts/2/textSprite: missing picture 'Tests/2025/Texts/cap3'",
                  "Error: No reading text is configured for set 3."},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The content check names every one of these problems (the unknown test is a request, not content).
TEST(BadContentCheck, ValidateContentReportsEachProblemWithItsFile) {
    e2e::headlessEnvironment();
    testsupport::TempDir work;
    const fs::path assets = brokenAssets(work.path());
    const fs::path log = work.path() / "validate.log";
    EXPECT_EQ(e2e::runApp({"--validate-content", "--assets", assets.string()}, log), 1);
    const auto lines = e2e::linesOf(log);
    for (const char* line :
         {"  2025 MATE: tests: 0, questions: 0, pictures: 0", "Tests/2025/MATE/Tests.json: no such file",
          "Tests/2026/SCRIS/Tests.json: bad JSON: JSON parse error at line 7, column 41",
          "Tests/2026/MATE/Sprites.json: /spritesArrayDefintion/3/ExerciceDefinitions/0/answerSprites/0: missing "
          "picture 'Tests/2026/Pictures/clock_8_30'",
          "Tests/2025/ROMANA/Texts.json: /allTexts: no reading page for chapter 3 (Cap3Test1)"})
        EXPECT_GE(e2e::lineWith(lines, line), 0) << line;
}
