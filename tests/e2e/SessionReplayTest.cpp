// Each session is a recorded input file (JSON lines with frame numbers, as --record writes
// them) played into the real executable. KIV_UPDATE_GOLDEN=1 rewrites the references.

#include "Journey.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::headlessEnvironment;
using e2e::runApp;

struct Session {
    const char* name;  // sessions/<name>.jsonl, reference/<name>.png
    const char* scene;
    int frames;
    std::vector<std::string> extra = {}; // more options for the app
};

class SessionReplay : public ::testing::TestWithParam<Session> {};

TEST_P(SessionReplay, EndsOnItsReferencePicture) {
    const Session s = GetParam();
    headlessEnvironment();
    testsupport::TempDir work;
    const fs::path input = fs::path(KIV_E2E_DIR) / "sessions" / (std::string(s.name) + ".jsonl");
    const fs::path reference = fs::path(KIV_E2E_DIR) / "reference" / (std::string(s.name) + ".png");
    const fs::path shot = work.path() / "final.png";

    std::vector<std::string> args{"--headless", "--fixed-step", "--scene", s.scene, "--frames", std::to_string(s.frames),
                                  "--replay", input.string(), "--screenshot", shot.string(), "--data-dir",
                                  (work.path() / "data").string()};
    args.insert(args.end(), s.extra.begin(), s.extra.end());
    ASSERT_EQ(runApp(args), 0);
    ASSERT_TRUE(fs::exists(shot));
    testsupport::expectMatchesReference(platform::GraphicsSystem::readPng(shot), reference);
}

// The gallery session ticks a box, drags a slider, types "12a3", a backspace and "7" into the
// number field (it keeps "127"), ends the edit with Return, scrolls the list and holds a button.
// The chapter session, written by hand by object path, highlights chapter 1's second lesson
// (the screen opened on its own shows chapter 1).
// The test session runs a maths test of the older edition to its result: the first answer slot
// of every question (the seed fixes which answers those are), the continue prompt after each.
INSTANTIATE_TEST_SUITE_P(Sessions, SessionReplay,
                         ::testing::Values(Session{"gallery_widgets", "ui_gallery", 90},
                                           Session{"chapter_by_path", "Interface_Capitol", 60},
                                           Session{"test_2025_Cap2Test2", "clasa2_tests", 2520,
                                                   {"--test", "2025/Cap2Test2", "--seed", "5"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A journey recorded with object paths survives a layout change: the gallery's widget panel is
// moved in a copy of the assets, and the same session still ticks its box, drags its slider and
// holds its button there. The same journey by position only misses them.
TEST(SessionReplayHarness, ARecordedJourneyFollowsAPanelMovedInTheLayout) {
    headlessEnvironment();
    testsupport::TempDir work;
    const fs::path assets = work.path() / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(KIV_SOURCE_DIR) / "assets" / "Resources", assets / "Resources", fs::copy_options::recursive);
    fs::create_directories(assets / "StreamingAssets");
    const fs::path layout = assets / "Resources" / "Layouts" / "UiGallery.json";
    std::string text;
    {
        std::ifstream in(layout);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string from = R"("position": [6, 140], "size": [334, 240])";
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the gallery layout no longer places its widget panel this way";
    text.replace(at, from.size(), R"("position": [470, 330], "size": [334, 240])");
    std::ofstream(layout) << text;

    const fs::path reference = fs::path(KIV_E2E_DIR) / "reference" / "gallery_moved_panel.png";
    auto replay = [&](const char* session, const fs::path& shot) {
        return runApp({"--headless", "--fixed-step", "--scene", "ui_gallery", "--frames", "90", "--assets",
                       assets.string(), "--replay", (fs::path(KIV_E2E_DIR) / "sessions" / session).string(),
                       "--screenshot", shot.string(), "--data-dir", (work.path() / "data").string()});
    };
    const fs::path byPath = work.path() / "by_path.png";
    ASSERT_EQ(replay("gallery_by_path.jsonl", byPath), 0);
    testsupport::expectMatchesReference(platform::GraphicsSystem::readPng(byPath), reference);
    if (testsupport::updatingReferences()) return;

    const fs::path byPosition = work.path() / "by_position.png";
    ASSERT_EQ(replay("gallery_widgets.jsonl", byPosition), 0);
    EXPECT_GT(testsupport::compareImages(platform::GraphicsSystem::readPng(reference),
                                         platform::GraphicsSystem::readPng(byPosition), 24)
                  .fraction(),
              0.0002);
}

// The dialogs showcase, by object path (its sprite clicks by position): it clicks the balloon
// and the star, opens the countdown question and clicks every sprite under it, lets the
// countdown run out, clicks the balloon again, answers the yes/no question with Da, the
// countdown question with Da (the stars start again), the OK message with OK (a click on a
// sprite under it first), ticks the fallback box's toggle and answers it, opens and closes the
// table of contents, changes scene through the loading screen while clicking all over (a
// sprite, a menu button, the next scene's ladybug), touches the ladybug there and comes back.
// Each key moment is a frame's picture matching its reference.
TEST(SessionReplayJourney, DialogsDemoAnswersEveryDialogAndChangesSceneThroughTheLoadingScreen) {
    headlessEnvironment();
    testsupport::TempDir work;
    const e2e::Moments moments{{141, "countdown"}, {330, "timed_out"},  {370, "question"},
                               {460, "message"},   {520, "fallback"},   {570, "contents"},
                               {640, "loading"},   {800, "next_scene"}, {900, "back"}};
    const auto args = e2e::replayArgs({"--headless", "--fixed-step", "--scene", "dialogs_demo"}, "dialogs_demo.jsonl",
                                      900, work.path() / "data", work.path(), moments);
    ASSERT_EQ(runApp(args), 0); // every recorded element was there
    e2e::expectMoments(work.path(), moments, "dialogs_");
}

// The application from its start, by object path: the logo, the intro (skipped with its skip
// button), the main interface, chapter 5, its first lesson (dragged on the seek bar, paused),
// the next lesson through the skip button, back to the chapter screen (which now highlights
// the second lesson), home, the settings (the effects volume dragged down, Apply) and the
// close button, which ends the run. A second start on the same data folder plays the logo,
// arrives home without the intro, and its settings show the stored volume; Escape closes them
// and Escape quits. At fixed steps movies follow the frames, so each moment is one picture.
TEST(SessionReplayJourney, StartUpToALessonToTheSettingsAndQuitThenARestartShowsTheStoredSettings) {
    headlessEnvironment();
    testsupport::TempDir work;
    const fs::path data = work.path() / "data";
    const auto& first = e2e::startToQuitMoments();
    auto args = e2e::journeyArgs("start_to_quit.jsonl", e2e::StartToQuitFrames, data, work.path(), first);
    // Nothing after the close button is drawn.
    args.insert(args.end(), {"--screenshot-at", std::to_string(e2e::AfterQuitFrame) + "=" +
                                                    (work.path() / "after_quit.png").string()});
    ASSERT_EQ(runApp(args), 0); // every recorded element was there
    e2e::expectMoments(work.path(), first, "journey_");
    EXPECT_FALSE(fs::exists(work.path() / "after_quit.png")) << "the close button did not end the run";
    // The player removed its temporary copies.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_NE(entry.path().filename().string().rfind("kiv_tmp", 0), 0u) << entry.path();

    const fs::path again = work.path() / "restart";
    fs::create_directories(again);
    const auto& second = e2e::restartMoments();
    auto restart = e2e::journeyArgs("restart_settings.jsonl", e2e::RestartFrames, data, again, second);
    restart.insert(restart.end(), {"--screenshot-at", std::to_string(e2e::AfterRestartQuitFrame) + "=" +
                                                          (again / "after_quit.png").string()});
    ASSERT_EQ(runApp(restart), 0);
    e2e::expectMoments(again, second, "journey_");
    EXPECT_FALSE(fs::exists(again / "after_quit.png")) << "Escape on the main interface did not end the run";
    if (testsupport::updatingReferences()) return;
    // The panel shows what the first run applied: the same picture as just before Apply.
    EXPECT_LT(testsupport::compareImages(platform::GraphicsSystem::readPng(work.path() / "settings.png"),
                                         platform::GraphicsSystem::readPng(again / "restart_settings.png"), 24)
                  .fraction(),
              0.0002);
}

// --screenshot-at writes each frame as it is drawn; a frame the run never reaches is only
// warned about, and a value that is not FRAME=FILE is refused on the command line.
TEST(SessionReplayHarness, ScreenshotsOfChosenFrames) {
    headlessEnvironment();
    testsupport::TempDir work;
    auto shot = [&](const char* name) { return (work.path() / name).string(); };
    const std::vector<std::string> common{
        "--headless", "--fixed-step", "--scene",    "ui_gallery",
        "--frames",   "10",           "--data-dir", (work.path() / "data").string()};
    auto args = common;
    args.insert(args.end(),
                {"--screenshot-at", "1=" + shot("first.png"), "--screenshot-at", "10=" + shot("tenth.png"),
                 "--screenshot-at", "11=" + shot("never.png"), "--screenshot", shot("last.png")});
    ASSERT_EQ(runApp(args), 0);
    ASSERT_TRUE(fs::exists(shot("first.png")));
    ASSERT_TRUE(fs::exists(shot("tenth.png")));
    EXPECT_FALSE(fs::exists(shot("never.png")));
    const auto tenth = platform::GraphicsSystem::readPng(shot("tenth.png"));
    EXPECT_EQ(
        testsupport::compareImages(tenth, platform::GraphicsSystem::readPng(shot("last.png")), 0).differing,
        0u);
    // The gallery's sparks rise between the first frame and the tenth.
    EXPECT_GT(
        testsupport::compareImages(tenth, platform::GraphicsSystem::readPng(shot("first.png")), 0).differing,
        0u);

    for (const char* bad : {"0=x.png", "x.png", "5=", "=x.png", "2.5=x.png"}) {
        auto refused = common;
        refused.push_back("--screenshot-at");
        refused.push_back(bad);
        EXPECT_NE(runApp(refused), 0) << bad;
    }
}

TEST(SessionReplayHarness, AMissingReplayFileIsRefusedOnTheCommandLine) {
    headlessEnvironment();
    testsupport::TempDir work;
    EXPECT_NE(runApp({"--headless", "--frames", "1", "--replay", (work.path() / "none.jsonl").string(),
                      "--data-dir", (work.path() / "data").string()}),
              0);
}

TEST(SessionReplayHarness, AReplayedElementThatIsGoneFailsTheRun) {
    headlessEnvironment();
    testsupport::TempDir work;
    const fs::path input = work.path() / "gone.jsonl";
    std::ofstream(input)
        << R"({"frame":5,"type":"PointerDown","button":0,"path":"GalleryCanvas/Widgets/Nothing"})"
        << "\n";
    const std::vector<std::string> common{
        "--headless", "--fixed-step", "--scene",    "ui_gallery",
        "--frames",   "10",           "--data-dir", (work.path() / "data").string(),
        "--replay"};
    auto args = common;
    args.push_back(input.string());
    EXPECT_EQ(runApp(args), 1);
    // The same press by position replays cleanly.
    std::ofstream(input) << R"({"frame":5,"type":"PointerDown","x":1,"y":1,"button":0})"
                         << "\n";
    EXPECT_EQ(runApp(args), 0);
}

// The games from their chapter screens (--chapter N: as the main interface's chapter button
// opens it, with movies on the simulated player so that their ends fall on the same frames),
// by object path. The ladybug's way of chapter 1: a wrong cell (a heart goes), the way to the
// flower, the good outro movie with Restart and Continue, Restart plays a new board, Escape
// leaves it and the chapter screen shows the game's two stars. Socotim repede of chapter 2:
// the hard level on the difficulty selector, the first answer on the keypad's keys and the
// others with the keyboard, all right: the outro screen's three stars, and Continue to the
// chapter screen with them. The seed fixes the board and the exercises.
TEST(SessionReplayJourney, GamesPlayFromTheirChapterScreenToTheirEnds) {
    headlessEnvironment();
    struct Journey {
        const char* session;
        const char* chapter;
        int frames;
        e2e::Moments moments; // reference/<name>.png
    };
    for (const Journey& j : {Journey{"ladybug_chapter1.jsonl", "1", 1100,
                                     {{180, "ladybug_board"}, {600, "ladybug_outro_movie"},
                                      {850, "ladybug_restarted"}, {1100, "ladybug_chapter_stars"}}},
                             Journey{"sums_chapter2.jsonl", "2", 1500,
                                     {{150, "sums_difficulty"}, {375, "sums_typed"}, {1270, "sums_outro"},
                                      {1500, "sums_chapter_stars"}}}}) {
        SCOPED_TRACE(j.session);
        testsupport::TempDir work;
        const auto args = e2e::replayArgs(
            {"--headless", "--fixed-step", "--simulated-media", "--seed", "3", "--chapter", j.chapter}, j.session,
            j.frames, work.path() / "data", work.path(), j.moments);
        ASSERT_EQ(runApp(args), 0); // every recorded element was there
        e2e::expectMoments(work.path(), j.moments, "");
    }
}

} // namespace

// From the chapter screen to its song, by object path: the song button opens chapter 1's song,
// which plays at once; Pause stops it where it is; the seek bar dragged while paused moves the
// song (it stays paused); Play goes on from there. Sound is mixed by the frame clock in a
// fixed-step run, so each moment's position, and so its picture, is always the same.
TEST(SessionReplayJourney, FromTheChapterScreenASongIsPlayedPausedAndSought) {
    headlessEnvironment();
    testsupport::TempDir work;
    const e2e::Moments moments{{150, "playing"}, {220, "paused"}, {260, "sought"}, {360, "playing_on"}};
    const auto args = e2e::replayArgs({"--headless", "--fixed-step", "--scene", "Interface_Capitol"},
                                      "song_by_path.jsonl", 360, work.path() / "data", work.path(), moments);
    ASSERT_EQ(runApp(args), 0); // every recorded element was there
    e2e::expectMoments(work.path(), moments, "song_");
}
