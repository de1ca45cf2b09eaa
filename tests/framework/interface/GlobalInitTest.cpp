#include "core/SceneObject.h"
#include "interface/GlobalInit.h"
#include "interface/ILoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/ProductConfig.h"
#include "interface/ServicesInit.h"
#include "interface/video/MovieConfig.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace platform;
using KivUtils::Interface::GlobalInit;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::MovieConfig;

namespace {

// Online services that fail to start, or leave the initialising state without success.
class FailingServices : public ServicesInit {
public:
    static inline bool throwOnStart = false;

protected:
    void beginInitialization() override {
        if (throwOnStart) throw std::runtime_error("online services unavailable");
        _frames = 3;
    }
    OnlineServicesState servicesState() const override {
        return --_frames > 0 ? OnlineServicesState::Initializing : OnlineServicesState::Uninitialized;
    }

private:
    mutable int _frames = 0;
};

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
            init->setLoadingScreenTemplate<StillLoadingScreen>([&made](SceneObject* parent) -> SceneObject& {
                ++made;
                auto& o = SceneObject::create("LoadingScreen", parent);
                o.addComponent<StillLoadingScreen>();
                return o;
            });
        });
        h.loadScene("First");
        EXPECT_EQ(bool(init->loadingScreenTemplate()), withTemplate);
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
        s.createObject("svc").addComponent<ServicesInit>().ServicesInitComplete.subscribe([&](bool ok) {
            EXPECT_TRUE(ok);
            ++reports;
        });
    });
    h.loadScene("First");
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
        Harness h;
        h.scenes().registerScene("Empty", [](Scene& s) { s.createObject("root"); });
        h.loadScene("Empty");
        // A bare component: its own start-up is not under test here.
        auto& o = SceneObject::create("init");
        o.setActive(false);
        auto& init = o.addComponent<GlobalInit>();
        init.versionCheckDone(state);
        EXPECT_TRUE(h.hasLog(LogKind::Info, text));
        EXPECT_TRUE(MovieConfig::Exists());
        EXPECT_TRUE(h.hasLog(LogKind::Info, "Loading:VideoPlayer"));
    }
}
