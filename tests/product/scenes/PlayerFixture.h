#pragma once
// The player scene as the application builds it, in a harness whose other scenes are
// stand-ins (the main interface, the chapter screen, the difficulty selector, a game), behind
// the product's loading screen. Movies come from the assets given (the repository's by default).

#include "scenes/SceneNames.h"
#include "scenes/VideoPlayer/VideoPlayerScene.h"

#include "ImageCompare.h"
#include "StepUntil.h"
#include "TempDir.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventSystem.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SortingLayers.h"
#include "interface/ActionList.h"
#include "interface/LoadingScreen.h"
#include "interface/ProductConfig.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "media/VideoPlayer.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "testing/Harness.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <iostream>
#include <string>
#include <vector>

namespace playertest {

using namespace platform;
using KivUtils::Interface::InterfacePlayList::ActionList;
using KivUtils::Interface::InterfacePlayList::ActionSubType;
using KivUtils::Interface::InterfacePlayList::ActionType;
using KivUtils::Interface::InterfacePlayList::InterfaceAction;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::FullscreenPlayer;
using KivUtils::Interface::Video::MovieConfig;

inline const std::vector<std::string> StandIns{"Start", "Interface", "Interface_Capitol", "DifficultySelector",
                                               "cap1game1", "cap1game2"};

// An assets folder: the repository's resources, and streaming assets made of test movies
// under the names the configurations ask for.
class TestAssets {
public:
    using Movies = std::vector<std::pair<std::string, std::string>>;
    explicit TestAssets(Movies movies) {
        namespace fs = std::filesystem;
        fs::create_directories(root() / "StreamingAssets");
        fs::create_directory_symlink(fs::path(KIV_SOURCE_DIR) / "assets/Resources", root() / "Resources");
        for (auto& [name, source] : movies)
            fs::copy_file(fs::path(KIV_TEST_DATA_DIR) / "media" / source, root() / "StreamingAssets" / name);
    }
    std::filesystem::path root() const { return _dir.path() / "assets"; }
    HarnessOptions options(bool simulated = true) const {
        HarnessOptions o;
        o.assetsDir = root();
        o.simulatedMedia = simulated;
        return o;
    }

private:
    testsupport::TempDir _dir;
};


// Three-second movies for everything the tests play.
inline TestAssets lessonAssets() {
    return TestAssets({{"logo.mp4", "tone_3s_320x180.mp4"},
                       {"intro.mp4", "tone_3s_320x180.mp4"},
                       {"c1p1.mp4", "tone_3s_320x180.mp4"},
                       {"c1p2.mp4", "tone_3s_320x180.mp4"},
                       {"c1o1g.mp4", "tone_3s_320x180.mp4"},
                       {"broken.mp4", "not_a_movie.mp4"}});
}

struct PlayerFixture {
    Harness h;
    explicit PlayerFixture(HarnessOptions options = {}) : h(options) {
        FullscreenPlayer::isDebug(false); // as after the start-up
        SortingLayers::set({"Default", "Foreground"});
        // The settings need the product configuration's file names; its chapters come from the tests.
        auto& config = SceneObject::create("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>();
        config.SAVEFILE_FOLDER_NAME = "KivWorkbook";
        config.SETTINGS_FILE_NAME = "settings";
        config.saveFileKeyFromFile("test-key");
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        h.scenes().registerScene(SceneNames::VideoPlayer, buildVideoPlayerScene, videoPlayerSceneAssets());
        for (const std::string& name : StandIns)
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(name + "_root"); });
        h.loadScene("Start");
        Navigator::getInstance().setLoadingScreenTemplate<KivUtils::Interface::LoadingScreen>(loadingScreenPrefab());
    }

    // A failing test shows the warnings and errors the run logged.
    ~PlayerFixture() {
        if (!::testing::Test::HasFailure()) return;
        for (auto& m : h.logs())
            if (m.kind == LogKind::Warning || m.kind == LogKind::Error) std::cerr << "  logged: " << m.text << '\n';
    }

    std::string active() { return h.scenes().activeSceneName(); }
    Navigator& nav() { return Navigator::getInstance(); }
    FullscreenPlayer* player() { return h.scenes().activeScene().componentOfType<FullscreenPlayer>(true); }
    VideoPlayer* video() {
        auto* p = player();
        return p ? p->video.get() : nullptr;
    }

    // Frames until `done` (at most `seconds` of frame time). A scene decoding on its worker
    // thread takes wall time, not frames (cheap frames can run out before it is done): frames
    // while a load is under way wait a millisecond and do not count, for 20 s of wall time at most.
    template <class F> bool stepUntil(F done, double seconds = 10) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) {
            h.step();
            if (h.scenes().isLoading() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --i;
            }
        }
        return done();
    }
    // Through the navigator and its loading screen, as the parts that record movies do; true
    // once the player's movie is playing and the loading screen has gone.
    bool openPlayer() {
        nav().LoadLevel("VideoPlayer");
        return stepUntil([&] { return active() == "VideoPlayer" && !nav().isLoading(); });
    }
    bool playing() {
        auto* v = video();
        return v && v->isPlaying();
    }
    static void lessonConfig(const std::string& movie, bool controls = true) {
        MovieConfig::Create(movie, std::string(), std::string(), true, true, controls, false, true,
                            MovieConfig::MovieType::NORMAL, false);
    }
    static void logoConfig() {
        MovieConfig::Create("logo.mp4", std::string("Interface"), std::string("Interface"), false, false, false, false,
                            false, MovieConfig::MovieType::FORCED_TEMP_FILE, true);
    }
    // A chapter made the current one.
    static ActionList& chapter(std::vector<InterfaceAction> actions) {
        int index = ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(std::move(actions)));
        ActionList::currentChapterIndex(index);
        return *ActionList::currentChapter();
    }

    // Screen point of a world object, of a UI element's centre.
    static Vec2 screenOf(SceneObject& o) {
        Vec3 p = Camera::main()->worldToScreenPoint(o.transform().position());
        return {p.x, p.y};
    }
    static Vec2 centreOf(Component& c) {
        Rect r = c.sceneObject().getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The frame drawn now against tests/product/golden/<name>.png (KIV_UPDATE_GOLDEN=1 rewrites it).
    void checkGolden(const std::string& name) {
        auto* g = h.runtime().backend<GraphicsSystem>();
        g->drawFrame();
        const PixelImage image = g->readPixels();
        const auto reference = std::filesystem::path(KIV_SOURCE_DIR) / "tests/product/golden" / (name + ".png");
        const char* update = std::getenv("KIV_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            ASSERT_TRUE(GraphicsSystem::writePng(image, reference));
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(reference)) << reference << ": run with KIV_UPDATE_GOLDEN=1 to make it";
        const auto d = testsupport::compareImages(GraphicsSystem::readPng(reference), image, 24);
        if (d.fraction() > 0.0005) {
            const auto actual = std::filesystem::temp_directory_path() / (name + "-actual.png");
            GraphicsSystem::writePng(image, actual);
            ADD_FAILURE() << d.differing << " of " << d.total << " pixels differ from " << reference
                          << "; this run's picture: " << actual;
        }
    }
    bool hasTempFiles() const {
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(h.dataDir(), ec))
            if (e.path().filename().string().rfind("kiv_tmp", 0) == 0) return true;
        return false;
    }
};

} // namespace playertest
