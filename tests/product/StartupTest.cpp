#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"

#include "TempDir.h"
#include "common/MainThreadTracker.h"
#include "data/SaveDataManager.h"
#include "gfx/SpriteRenderer.h"
#include "interface/ActionList.h"
#include "interface/LoadingScreen.h"
#include "interface/ProductConfig.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/MovieConfig.h"
#include "sound/SoundManager.h"
#include "system/Application.h"
#include "testing/Harness.h"
#include "ui/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "PlaylistStandIns.h"

using namespace platform;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::MovieConfig;
using KivUtils::Sound::SoundManager;

TEST(Startup, RunsItsStepsInOrderAndEndsAtThePlayerScene) {
    Harness h;
    h.scenes().registerScene(SceneNames::Startup, buildStartupScene);
    testsupport::registerPlaylistStandIns(h.scenes());
    EXPECT_TRUE(Application::analyticsEnabled());
    h.loadScene(SceneNames::Startup);
    EXPECT_FALSE(Application::analyticsEnabled());
    EXPECT_TRUE(Application::runInBackground());
    h.step(300);

    const char* steps[] = {"VERSION:0.1.0",
                           "Online services initialised: true",
                           "Created Navigator instance!",
                           "Loading screen template set.",
                           "Sound Manager recreated aplying volume!",
                           "Client has right version.",
                           "Loading:VideoPlayer",
                           "Scene 'VideoPlayer' couldn't be loaded because it is not registered."};
    int previous = -1;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        int at = h.logIndex(step);
        EXPECT_GT(at, previous);
        previous = at;
    }
    // The repository's configuration is complete: no UNDEFINED warning, no read error.
    EXPECT_EQ(h.logIndex("UNDEFINED"), -1);
    EXPECT_EQ(h.logIndex("Product configuration"), -1);

    auto* config = ProductConfig::getInstance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->SETTINGS_FILE_NAME, "settings");
    // The configured chapters reached the action list, in order.
    auto& chapters = KivUtils::Interface::InterfacePlayList::ActionList::chapters();
    ASSERT_EQ(chapters.size(), config->chapters.size());
    ASSERT_FALSE(chapters.empty());
    EXPECT_EQ(chapters[0]->actions->front().target, config->chapters[0].elements.front().target);
    EXPECT_TRUE(KivUtils::Common::ThreadTracker::MainThreadTracker::MainThread().has_value());
    EXPECT_EQ(Application::sleepTimeout(), SleepNever);
    EXPECT_EQ(Application::onlineServicesState(), OnlineServicesState::Initialized);

    // The logo request waits for the player scene.
    auto logo = MovieConfig::lastInstance();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->targetMovie, "logo.mp4");
    EXPECT_EQ(logo->targetScene, "Interface");
    EXPECT_EQ(logo->prevScene, "Interface");
    EXPECT_FALSE(logo->skipable);
    EXPECT_FALSE(logo->useLoadingScreen || logo->showControlUI || logo->showRestartAndContinue ||
                 logo->useActionListForNavigation);
    EXPECT_EQ(logo->type, MovieConfig::MovieType::FORCED_TEMP_FILE);
    EXPECT_TRUE(logo->hideBackButton);

    // The stored volumes of a new settings file reached the layers.
    auto& sound = SoundManager::getInstance();
    EXPECT_FLOAT_EQ(sound.getLayerByName(SoundManager::BACKGROUND)->Volume(), 0.126f);
    EXPECT_FLOAT_EQ(sound.getLayerByName(SoundManager::SFX)->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(sound.getLayerByName(SoundManager::VOICE)->Volume(), 1.0f);

    // Still in the first scene: the player scene does not exist yet.
    EXPECT_EQ(h.scenes().activeSceneName(), SceneNames::Startup);
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "settings.sav"));
}

TEST(Startup, TheLoadOfThePlayerSceneGoesThroughTheLoadingScreenWhichDoesNotStayUp) {
    Harness h;
    h.scenes().registerScene(SceneNames::Startup, buildStartupScene);
    testsupport::registerPlaylistStandIns(h.scenes());
    h.loadScene(SceneNames::Startup);
    for (int i = 0; i < 120 && !h.hasLog("Loading:VideoPlayer"); ++i) h.step();
    ASSERT_TRUE(h.hasLog("Loading:VideoPlayer"));
    auto& nav = Navigator::getInstance();
    auto* screen = dynamic_cast<LoadingScreen*>(nav.loadingScreen());
    ASSERT_NE(screen, nullptr);
    Ref<SceneObject> object(screen->sceneObject());
    EXPECT_EQ(screen->characters.size(), 2u);
    EXPECT_TRUE(screen->animObject);
    EXPECT_TRUE(screen->bg && screen->bg->sprite());
    // Over the empty start-up scene it covers the view at once, without a fade-in. The
    // player scene does not exist here: the load fails right away ...
    EXPECT_EQ(screen->bg->color().a, 1.0f);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Scene 'VideoPlayer' couldn't be loaded because it is not registered."));
    // ... and the screen fades out and goes instead of covering the view for good.
    h.advanceSeconds(0.6);
    EXPECT_FALSE(object);
    EXPECT_FALSE(nav.isLoading());
    EXPECT_EQ(h.scenes().activeSceneName(), SceneNames::Startup);
    // The only error besides the connectivity probes' (the harness lets them reach no address).
    int errors = 0;
    for (const auto& l : h.logs())
        errors += l.kind == LogKind::Error && l.text.rfind("Test for ", 0) != 0 &&
                  l.text.find("ConnectionError") == std::string::npos &&
                  l.text.find("No address is configured") == std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(EventSystem::pointerInputEnabled());
}

TEST(Startup, AppliesTheStoredQualityLevelOnlyWhenItDiffers) {
    testsupport::TempDir data;
    HarnessOptions options;
    options.dataDir = data.path();
    struct Run {
        int changes = 0;
        int level = 0;
    };
    auto run = [&](int storeAfterwards) {
        Run r;
        Harness h(options);
        h.scenes().registerScene(SceneNames::Startup, buildStartupScene);
        testsupport::registerPlaylistStandIns(h.scenes());
        Application::qualityChanged().subscribe([&](int) { ++r.changes; });
        h.loadScene(SceneNames::Startup);
        h.step(30);
        r.level = Application::qualityLevel();
        if (storeAfterwards >= 0) KivUtils::Interface::Data::SaveDataManager::getInstance().QualityLevel(storeAfterwards);
        return r;
    };
    const int startLevel = Application::qualityLevel();
    // A new settings file stores the current level: nothing to switch.
    Run first = run(startLevel == 0 ? 1 : 0);
    EXPECT_EQ(first.changes, 0);
    EXPECT_EQ(first.level, startLevel);
    // The next launch finds a different stored level and switches to it once.
    Run second = run(-1);
    EXPECT_EQ(second.changes, 1);
    EXPECT_EQ(second.level, startLevel == 0 ? 1 : 0);
}
