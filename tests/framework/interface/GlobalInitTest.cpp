#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Template.h"
#include "data/SaveDataManager.h"
#include "data/ServerConfig.h"
#include "data/connectivity/ConnectivityChecker.h"
#include "interface/GlobalInit.h"
#include "interface/ILoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/ProductConfig.h"
#include "interface/ServicesInit.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/MovieConfig.h"
#include "logging/KIVLogger.h"
#include "logging/online/InternalOnlineLogger.h"
#include "logging/online/OnlineLogger.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include "LoopbackServer.h"
#include "StepUntil.h"
#include "TempDir.h"
#include "TestLoadingScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include "PlaylistStandIns.h"

using namespace platform;
using KivUtils::Interface::GlobalInit;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::MovieConfig;
using KivUtils::Data::ServerConfig;
using KivUtils::Data::ServerSettings;
using KivUtils::Data::Connectivity::ConnectivityChecker;
using KivUtils::Data::Connectivity::ConnectivityStatus;
using KivUtils::Interface::Navigation::Navigator;
using namespace std::chrono_literals;

namespace {

// Online services that fail to start, or leave the initialising state without success.
class FailingServices : public ServicesInit {
public:
    // Static because the start-up creates the component itself, out of the test's reach. It
    // outlives a harness, so each pass has to set it before the scene loads.
    static inline bool throwOnStart = false;

protected:
    void beginInitialization() override {
        if (throwOnStart) throw std::runtime_error("online services unavailable");
        _frames = 3;
    }
    // Each query counts down, hence the mutable counter: from 3, the first two answer Initializing
    // and the third Uninitialized. After a throw the counter is still 0, so the first query
    // already answers Uninitialized.
    OnlineServicesState servicesState() const override {
        return --_frames > 0 ? OnlineServicesState::Initializing : OnlineServicesState::Uninitialized;
    }

private:
    mutable int _frames = 0;
};

// Replaces just the services component; the rest of the start-up is GlobalInit's own.
class StartupWithFailingServices : public GlobalInit {
protected:
    ServicesInit& addServicesInit() override { return sceneObject().addComponent<FailingServices>(); }
};

// A loading screen that never finishes fading in: enough to see it made.
class StillLoadingScreen : public Component, public KivUtils::Interface::ILoadingScreen {
public:
    Event<ILoadingScreen&, int>& FadeDone() override { return _fadeDone; }
    void startFadeIn() override {}
    void startFadeOut(std::shared_ptr<SceneLoad>) override {}
    void ShowLoadingText() override {}
    float getDuration() const override { return 0; }
    void forceVisible(bool) override {}
    void CleanupTweens() override {}

private:
    // Nothing here raises this event, so a listener waiting for the fade is not called.
    Event<ILoadingScreen&, int> _fadeDone;
};

} // namespace

// The template given to the start-up is the one the navigator instantiates when the start-up
// loads the player scene; without one the navigator loads at once.
TEST(GlobalInit, HandsItsLoadingScreenTemplateToTheNavigator) {
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate);
        Harness h;
        int made = 0;
        GlobalInit* init = nullptr;
        h.scenes().registerScene("First", [&](Scene& s) {
            s.createObject("CONFIG_DEBUG").addComponent<ProductConfig>("ProductConfig.json");
            init = &s.createObject("init").addComponent<GlobalInit>();
            if (!withTemplate) return;
            init->setLoadingScreenTemplate<StillLoadingScreen>(Template("LoadingScreen", [&made](SceneObject& root) {
                // Runs once for each instantiation, so the count tells whether the navigator
                // really used the template.
                ++made;
                root.addComponent<StillLoadingScreen>();
            }));
        });
        h.loadScene("First");
        EXPECT_EQ(bool(init->loadingScreenTemplate()), withTemplate);
        // The index is negative until the message exists. No player scene is registered here, so
        // the wait ends at the message that announces its load.
        for (int i = 0; i < 300 && h.logIndex("Loading:VideoPlayer") < 0; ++i) h.step();
        auto* navigator = Navigator::instance();
        ASSERT_TRUE(navigator);
        EXPECT_EQ(navigator->hasLoadingScreenTemplate(), withTemplate);
        EXPECT_EQ(made, withTemplate ? 1 : 0);
    }
}

TEST(GlobalInit, FailedServicesReportFalseAndTheLogoStillOpens) {
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        FailingServices::throwOnStart = throws;
        Harness h;
        h.scenes().registerScene("First", [](Scene& s) {
            s.createObject("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>("ProductConfig.json");
            s.createObject("init").addComponent<StartupWithFailingServices>();
        });
        h.loadScene("First");
        h.step(10);
        if (throws) {
            EXPECT_TRUE(h.hasLog(LogKind::Exception, "online services unavailable"));
        }
        // Needed besides the order check below: a missing message has a negative index and would
        // pass as the earlier one.
        EXPECT_GE(h.logIndex("Online services initialised: false"), 0);
        EXPECT_LT(h.logIndex("Online services initialised: false"), h.logIndex("Client has right version."));
        EXPECT_TRUE(MovieConfig::Exists());
        EXPECT_GE(h.logIndex("Loading:VideoPlayer"), 0);
    }
}

TEST(GlobalInit, ServicesReportExactlyOnce) {
    Harness h;
    int reports = 0;
    h.scenes().registerScene("First", [&](Scene& s) {
        // Subscribed while the scene is being built, so that a report made during the load is not
        // missed.
        s.createObject("svc").addComponent<ServicesInit>().ServicesInitComplete.subscribe([&](bool ok) {
            EXPECT_TRUE(ok);
            ++reports;
        });
    });
    h.loadScene("First");
    // Ten steps give a repeated report the chance to show.
    h.step(10);
    EXPECT_EQ(reports, 1);
}

TEST(GlobalInit, VersionOutcomesAllOpenTheLogo) {
    using KivUtils::Interface::Standalone::VersionCheckState;
    struct Case {
        VersionCheckState state;
        const char* text;
    };
    for (auto [state, text] : {Case{VersionCheckState::OK, "Client has right version."},
                               Case{VersionCheckState::NEWER_ON_SERVER, "Server has newer version!"},
                               Case{VersionCheckState::ERROR, "Version check failed, move on!"},
                               Case{VersionCheckState::NOT_CHECKED, "Version check failed, move on!"}}) {
        // A fresh harness for each state keeps the messages of an earlier pass from satisfying the
        // checks.
        Harness h;
        h.scenes().registerScene("Empty", [](Scene& s) { s.createObject("root"); });
        h.loadScene("Empty");
        // A bare component: its own start-up is not under test here.
        auto& o = SceneObject::create("init");
        // Has to come before addComponent, so that the component is added to an inactive object
        // and only the direct call below is tested.
        o.setActive(false);
        auto& init = o.addComponent<GlobalInit>();
        init.versionCheckDone(state);
        EXPECT_TRUE(h.hasLog(LogKind::Info, text));
        EXPECT_TRUE(MovieConfig::Exists());
        EXPECT_TRUE(h.hasLog(LogKind::Info, "Loading:VideoPlayer"));
    }
}

namespace {

// The first scene of the product, with stand-ins for the player scene and the main interface.
void registerScenes(Harness& h) {
    h.scenes().registerScene("First", [](Scene& s) {
        s.createObject("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>("ProductConfig.json");
        s.createObject("init").addComponent<GlobalInit>().setLoadingScreenTemplate<interfacetest::TestLoadingScreen>(
            interfacetest::makeLoadingScreen);
    });
    h.scenes().registerScene("VideoPlayer", [](Scene& s) { s.createObject("player"); });
    h.scenes().registerScene("Interface", [](Scene& s) { s.createObject("main"); });
}

// Points six probes at one address. It has to run before the scene load or CheckInternet call that
// starts a check.
void useProbes(const std::string& url, std::chrono::milliseconds timeout = 10s) {
    ServerSettings s;
    s.connectivityProbes.assign(6, url);
    s.probeTimeout = timeout;
    ServerConfig::Use(s);
}

} // namespace

TEST(GlobalInit, StartsTheCheckAndRegistersTheOnlineLoggerThird) {
    Harness h;
    registerScenes(h);
    testsupport::registerPlaylistStandIns(h.scenes());
    // Nothing listens on this port, so the probes are refused and the check can end as not
    // connected without waiting for a time-out.
    useProbes("http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/");
    h.loadScene("First");
    using namespace KivUtils::Common::Logging;
    auto loggers = KIVLogger::Instance().Loggers();
    ASSERT_EQ(loggers.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultLogger>(loggers[0]));
    EXPECT_EQ(loggers[1], KIVLogger::Instance().FileLogger());
    EXPECT_TRUE(std::dynamic_pointer_cast<Online::OnlineLogger>(loggers[2]));
    EXPECT_TRUE(Online::OnlineLogger::InternalLoggerInitialized());
    EXPECT_NE(Online::InternalOnlineLogger::Host(), nullptr);
    EXPECT_TRUE(h.hasLog(LogKind::Info, "Online logging is off: ")); // nothing configured here

    ASSERT_TRUE(testsupport::stepUntil(h, [] { return ConnectivityChecker::Status() == ConnectivityStatus::NOT_CONNECTED; }));
    // The log gives the order: the check starts after the services have reported and before the
    // navigator is created.
    int checking = h.logIndex("ConnectivityChecker complete, status: CHECKING");
    EXPECT_GT(checking, h.logIndex("Online services initialised: true"));
    EXPECT_LT(checking, h.logIndex("Created Navigator instance!"));
    // One error for each failed probe makes six. An error naming VideoPlayer is taken out of the
    // count if there is one.
    EXPECT_EQ(h.countLogs(LogKind::Error) - (h.hasLog(LogKind::Error, "VideoPlayer") ? 1 : 0), 6);
}

TEST(GlobalInit, OfflineVideoStorageSkipsTheCheck) {
    testsupport::TempDir data;
    HarnessOptions options;
    // Both harnesses use this folder, which is how the setting saved under the first reaches the
    // second. The folder is declared before them and is therefore destroyed last.
    options.dataDir = data.path();
    {
        // Lives in its own block so that it is gone before the second harness starts.
        Harness h(options);
        registerScenes(h);
        useProbes("http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/");
        h.loadScene("First");
        h.step(5);
        KivUtils::Interface::Data::SaveDataManager::getInstance().OfflineVideoStorage(true);
    }
    Harness h(options);
    registerScenes(h);
    h.loadScene("First");
    h.step(30);
    EXPECT_TRUE(h.hasLog(LogKind::Info, "Client has right version."));
    // A check would log its status and have a host object in the scene, so both must be missing.
    EXPECT_FALSE(h.hasLog("ConnectivityChecker"));
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CHECKED);
    EXPECT_EQ(SceneObject::find(ConnectivityChecker::HOST_NAME), nullptr);
}

// Probes that accept connections and never answer: a navigator load of the main interface
// made during the check waits for it and goes on once the probes' time-out has passed.
TEST(GlobalInit, AnInterfaceLoadDuringAStalledCheckGoesOnWithinTheTimeOut) {
    // Declared before the harness and so destroyed after it, which keeps the listeners open for as
    // long as a probe may be using them.
    std::vector<std::unique_ptr<iotest::StalledListener>> stalled;
    Harness h;
    registerScenes(h);
    ServerSettings s;
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(std::make_unique<iotest::StalledListener>());
        s.connectivityProbes.push_back(stalled.back()->url("/"));
    }
    s.probeTimeout = 400ms;
    ServerConfig::Use(s);

    // Taken before the load that starts the check, so the measured time includes the full 400 ms
    // of the probes.
    const auto began = std::chrono::steady_clock::now();
    h.loadScene("First");
    auto& nav = Navigator::getInstance();
    // The start-up's own load of the player scene is not held.
    ASSERT_TRUE(testsupport::stepUntil(h, [&] { return h.scenes().activeSceneName() == "VideoPlayer" && !nav.isLoading(); }));
    // Were the check already over, the load below would go straight through and show no hold.
    ASSERT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);

    // Through the navigator as the first scene left it: nothing in the stand-in player scene
    // has asked for the navigation event system, so the hold makes the scene's manager itself.
    EXPECT_TRUE(nav.LoadLevel("Interface"));
    // The load was accepted, yet ten steps later it is still pending with the old scene active,
    // because it waits for the check.
    h.step(10);
    EXPECT_TRUE(nav.isLoading());
    EXPECT_EQ(h.scenes().activeSceneName(), "VideoPlayer");
    ASSERT_TRUE(testsupport::stepUntil(h, [&] { return h.scenes().activeSceneName() == "Interface" && !nav.isLoading(); }));
    const auto took = std::chrono::steady_clock::now() - began;
    // The load went on although the check ended without a connection.
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CONNECTED);
    EXPECT_GE(took, s.probeTimeout);
    EXPECT_LT(took, s.probeTimeout + 5s); // loose: the machine may be busy
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "timed out"));

    // A direct load (the logo's way to the main interface) is never held.
    useProbes(stalled[0]->url("/"), 60s);
    // The probes now have 60 s, so this check is still running when the scene is loaded directly.
    ConnectivityChecker::CheckInternet();
    h.step();
    EXPECT_TRUE(SceneManager::current().loadScene("VideoPlayer"));
    // No step lies between the load and this line: a direct load switches the scene at once.
    EXPECT_EQ(h.scenes().activeSceneName(), "VideoPlayer");
}
