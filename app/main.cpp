// The application's entry point: reads the command line, builds the runtime and its
// scenes, and runs the frame loop.

#include "ContentChecks.h"
#include "Scenes.h"
#include "StartupReport.h"

#include "common/ArrayUtils.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "games/RandomSource.h"
#include "interface/ActionList.h"
#include "interface/LoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/FullscreenPlayer.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "core/Log.h"
#include "io/Crypto.h"
#include "io/Paths.h"
#include "runtime/Runtime.h"
#include "scenes/SceneNames.h"
#include "tests/TestHandOver.h"
#include "tests/TestProgress.h"

#include <CLI/CLI.hpp>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Number formatting and parsing must not follow the user's locale.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // Each movie's decoder threads would otherwise leave a fresh malloc arena behind, and the
    // resident size would creep up with every movie opened and closed.
    mallopt(M_ARENA_MAX, 2);

    platform::RuntimeOptions options;
    std::string scene = FirstScene;
    std::int64_t frames = -1;
    double seconds = -1;
    bool listScenes = false;
    bool validateContent = false;
    bool startupReport = false;
    std::vector<std::string> screenshotsAt;
    std::string test;
    int chapter = 0;
    std::int64_t seed = -1;
    std::string now;

    CLI::App cli{"Grade-2 workbook: tests, the school book, the virtual magazine, lessons and games."};
    cli.add_option("--data-dir", options.dataDir, "Folder for save files, logs and preferences (default: XDG data folder)");
    cli.add_option("--assets", options.assetsDir, "Folder holding Resources/ and StreamingAssets/")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", scene, "Scene to start in")->capture_default_str();
    cli.add_flag("--headless", options.headless, "Run without a window (drawing goes to an off-screen surface)");
    cli.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", seconds, "Stop after this many seconds of frame-loop time")->check(CLI::NonNegativeNumber);
    cli.add_flag("--fixed-step", options.fixedStep,
                 "Advance time by exactly 1/60 s per frame and run as fast as possible (deterministic: movies, silent, and scene loads follow the frames)");
    cli.add_flag("--simulated-media", options.simulatedMedia,
                 "Play sound and movies on simulated players that follow the frame clock (silent, no pictures), "
                 "so that a replay with --fixed-step reaches a movie's end at the same frame every run");
    cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame to this file");
    cli.add_option("--screenshot-at", screenshotsAt,
                   "Write a PNG of frame FRAME (counted from 1) to FILE right after it is drawn; repeatable")
        ->type_name("FRAME=FILE")
        ->check(CLI::Validator(
            [](std::string& value) {
                return platform::parseFrameScreenshot(value)
                           ? std::string{}
                           : "expected FRAME=FILE with FRAME a whole number from 1";
            },
            "FRAME=FILE"));
    cli.add_option("--record", options.recordPath, "Record the run's input to this file (JSON lines)");
    cli.add_option("--replay", options.replayPath, "Feed the input recorded in this file")->check(CLI::ExistingFile);
    cli.add_option("--test", test,
                   "Start the grade-2 test scene on this test, as the book hands it over: <edition>/<test>, "
                   "e.g. 2026/Cap3Test2 (without it the scene runs 2026/Cap1Test1)");
    cli.add_option("--chapter", chapter,
                   "Start on the chapter screen of chapter N (from 1), as the main interface's chapter button "
                   "opens it after the start-up: its lessons play and its games end in their outros")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed the shuffles (the order of a test's answers, the games' boards and exercises) for a repeatable run")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--now", now,
                   "Take this local time, \"YYYY-MM-DD HH:MM\", as now for the dates of the finished tests it "
                   "records (a replay's results get the same date every run)")
        ->check(CLI::Validator(
            [](std::string& value) {
                return TestProgress::isTime(value) ? std::string{} : "expected YYYY-MM-DD HH:MM";
            },
            "TIME"));
    cli.add_flag("--startup-report", startupReport,
                 "On each first frame of the main interface that takes input, print the seconds since the process "
                 "started (less the logo's length) and the resident memory");
    cli.add_flag("--list-scenes", listScenes, "Print the name of every registered scene, one a line, and exit");
    cli.add_flag("--validate-content", validateContent,
                 "Check every layout, prefab, theme and content file without starting a scene; exit 1 on any problem");
    CLI11_PARSE(cli, argc, argv);
    // A run at fixed steps repeats exactly: movies, scene loads and copies follow its frames.
    options.repeatable = options.fixedStep;
    for (const auto& value : screenshotsAt)
        options.screenshotsAt.push_back(*platform::parseFrameScreenshot(value));

    if (seed >= 0) {
        KivUtils::Common::ArrayUtils::seed(static_cast<unsigned>(seed));
        KivUtils::GameUtil::RandomSource::seed(static_cast<unsigned>(seed));
    }
    if (!now.empty()) TestProgress::clock([now] { return now; });
    if (!test.empty()) {
        std::string error;
        if (!handOverTest(test, error)) {
            std::cerr << "--test " << test << ": " << error << '\n';
            return 2;
        }
        if (cli.count("--scene") == 0) scene = SceneNames::Tests;
    }
    if (chapter > 0) {
        // What the start-up and the chapter button would have left: the chosen chapter, the
        // player out of its debug mode (it plays what it is asked for).
        KivUtils::Interface::InterfacePlayList::ActionList::currentChapterIndex(chapter - 1);
        KivUtils::Interface::Video::FullscreenPlayer::isDebug(false);
        if (cli.count("--scene") == 0) scene = SceneNames::InterfaceCapitol;
    }
    if (options.assetsDir.empty()) {
        auto beside = std::filesystem::path(argv[0]).parent_path() / "assets";
        options.assetsDir = std::filesystem::exists(beside) ? beside : std::filesystem::path(KIV_ASSETS_DIR);
    }

    if (listScenes || validateContent) {
        // Neither needs a window, a sound card or the data folder: only the assets.
        platform::PathsConfig paths;
        paths.productName = options.productName;
        paths.assetsRoot = options.assetsDir;
        platform::Paths::configure(paths);
    }
    if (listScenes) {
        platform::SceneManager scenes;
        registerScenes(scenes);
        for (auto& name : scenes.registeredScenes()) std::cout << name << '\n';
        return 0;
    }
    if (validateContent) {
        // Every problem is printed below with its file and position; the console would repeat them.
        platform::Console::stderrEnabled(false);
        platform::ContentValidator validator;
        addContentChecks(validator);
        return validator.run(std::cout) == 0 ? 0 : 1;
    }

    try {
        // The save files' cipher is a module of its own: loaded before the movie decoder's
        // library starts loading in the background, it does not wait for that load.
        platform::prepareDesCbc();
        platform::Runtime runtime(options);
        registerScenes(runtime.scenes());
        if (startupReport) installStartupReport(runtime.scenes());
        if (!runtime.scenes().isRegistered(scene)) {
            std::cerr << "Unknown scene '" << scene << "'. Known scenes:";
            for (auto& name : runtime.scenes().registeredScenes()) std::cerr << ' ' << name;
            std::cerr << '\n';
            return 2;
        }
        runtime.scenes().loadScene(scene);
        if (chapter > 0) {
            // The scene has made the product configuration: the settings and the loading screen
            // the start-up would have set.
            KivUtils::Data::SettingsFactory::SetSettingsReference(
                &KivUtils::Interface::Data::SaveDataManager::getInstance());
            KivUtils::Interface::Navigation::Navigator::getInstance()
                .setLoadingScreenTemplate<KivUtils::Interface::LoadingScreen>(loadingScreenPrefab());
        }
        platform::RunLimits limits;
        if (frames >= 0) limits.frames = frames;
        if (seconds >= 0) limits.seconds = seconds;
        return runtime.run(limits);
    } catch (const std::exception& e) {
        platform::Console::logError(std::string("Fatal: ") + e.what());
        return 1;
    }
}
