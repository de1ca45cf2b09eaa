/*
 * Exercises scene navigation from the request to its completion. A start event or a direct
 * LoadLevel puts up a loading screen, which reports when it covers the view; the scene is then
 * loaded beneath it, and the screen reports again when it has gone. The local loading screen does
 * this in single frames, so tests can step through it. The navigator and the event system are
 * reached through getInstance, and the event handlers belong to a scene, so the order of
 * subscribing and loading matters.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "interface/ILoadingScreen.h"
#include "interface/events/NavigationEventManager.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/navigation/ConnectivityHold.h"
#include "interface/navigation/Navigator.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace KivUtils::Interface;
using namespace KivUtils::Interface::Events;
using KivUtils::Interface::Navigation::ConnectivityHold;
using KivUtils::Interface::Navigation::Navigator;

namespace {

// A loading screen that covers the view one frame after it starts fading in and goes
// one frame after the load it waits for is done.
class TestLoadingScreen : public Component, public ILoadingScreen {
public:
    Event<ILoadingScreen&, int>& FadeDone() override { return _fadeDone; }
    void startFadeIn() override { _phase = Phase::FadingIn; }
    void startFadeOut(std::shared_ptr<SceneLoad> op) override {
        // Kept so that update() can ask each frame whether the load is done; the screen must not
        // go before that.
        _op = std::move(op);
        _phase = Phase::FadingOut;
    }
    void ShowLoadingText() override { showedText = true; }
    float getDuration() const override { return 0; }
    void forceVisible(bool visible) override { forcedVisible = visible; }
    void CleanupTweens() override {}

    // Both flags just record that the call arrived, for the forced-screen test to read.
    bool showedText = false;
    bool forcedVisible = false;

protected:
    // The screen has to outlive the scene it was created in, because it covers the change to the
    // next one.
    void awake() override { dontDestroyOnLoad(sceneObject()); }
    void update() override {
        if (_phase == Phase::FadingIn) {
            // The phase is changed before the event is raised. A handler may call startFadeOut
            // from inside it, and setting Covering afterwards would overwrite FadingOut and leave
            // the screen up for good.
            _phase = Phase::Covering;
            _fadeDone.raise(*this, 1);
        } else if (_phase == Phase::FadingOut && _op && _op->isDone()) {
            // Back to Idle before the event, so the end is reported once. The event's number tells
            // the two reports apart: 1 when the view is covered, 0 when the screen goes.
            _phase = Phase::Idle;
            destroy(sceneObject());
            _fadeDone.raise(*this, 0);
        }
    }

private:
    // Covering does nothing in update(): the screen stays until startFadeOut moves it on. Idle is
    // both the start and the end.
    enum class Phase { Idle, FadingIn, Covering, FadingOut };
    Phase _phase = Phase::Idle;
    std::shared_ptr<SceneLoad> _op;
    Event<ILoadingScreen&, int> _fadeDone;
};

const Template makeLoadingScreen("LoadingScreen", [](SceneObject& root) { root.addComponent<TestLoadingScreen>(); });

struct Fixture {
    Harness h;
    // Registers the scenes that the tests may reach. "VideoPlayer" is left out, and the refusal
    // test depends on that. The scene lambda copies the name pointer, which points at a literal
    // and so stays valid.
    Fixture() {
        for (const char* name : {"Start", "A", "B", "Interface", "cap1game2", "Interface_Capitol", "DifficultySelector"})
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "_root"); });
        h.loadScene("Start");
    }
    // With the template set, a load runs over several frames. Tests that need the direct path take
    // the navigator without it.
    Navigator& withTemplate() {
        auto& nav = Navigator::getInstance();
        nav.setLoadingScreenTemplate<TestLoadingScreen>(makeLoadingScreen);
        return nav;
    }
    // Gives up silently at the limit, so the caller still has to check the outcome.
    void stepUntilIdle(Navigator& nav, int limit = 30) {
        for (int i = 0; i < limit && nav.isLoading(); ++i) h.step();
    }
    std::string active() { return h.scenes().activeSceneName(); }
};

} // namespace

TEST(Navigator, WithoutTemplateLoadsAtOnceAndWarns) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Created Navigator instance!"));
    // A navigation already under way, so it can be seen that the load completes this very object's
    // type.
    nav.currentNavParam = std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::CAPITOL, "");
    EXPECT_TRUE(nav.LoadLevel("A"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Loading:A"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "No loading screen template found"));
    // No frame has been stepped: without a loading screen the whole navigation ends inside
    // LoadLevel.
    EXPECT_EQ(nav.currentNavParam->type, EventType::COMPLETE);
    EXPECT_FALSE(nav.isLoading());
    EXPECT_EQ(f.active(), "A");

    // The scene manager refuses an unregistered scene with its own error.
    EXPECT_FALSE(nav.LoadLevel("VideoPlayer"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Scene 'VideoPlayer' couldn't be loaded because it is not registered."));
    EXPECT_EQ(f.active(), "A");
}

TEST(Navigator, ASecondLoadIsRefusedWhileTheFirstRuns) {
    Fixture f;
    auto& nav = f.withTemplate();
    NavigationParamsPtr completed;
    NavigationEventSystem::getInstance().NavigationCompleteEvent.subscribe(
        [&](const NavigationParamsPtr& p) { completed = p; });
    EXPECT_TRUE(nav.LoadLevel("A"));
    EXPECT_TRUE(nav.isLoading());
    EXPECT_EQ(nav.sceneToLoad(), "A");
    // The refused request is dropped, not queued: "A" is the scene that is active once loading
    // ends.
    EXPECT_FALSE(nav.LoadLevel("B"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Could not load level B, because level: A is already loading."));
    f.stepUntilIdle(nav);
    EXPECT_FALSE(nav.isLoading());
    EXPECT_EQ(f.active(), "A");
    // Begun without a start event: completes with a new (COMPLETE, MAIN, "").
    ASSERT_TRUE(nav.currentNavParam);
    EXPECT_EQ(nav.currentNavParam->type, EventType::COMPLETE);
    EXPECT_EQ(nav.currentNavParam->targetType, NavigationTargetType::MAIN);
    EXPECT_EQ(nav.currentNavParam->navigationTarget, "");
    // Raised on the system the navigator was attached to: the old scene's, whose handlers
    // were cleared with it. (A new-scene listener needs getInstance first; see below.)
    EXPECT_EQ(completed, nullptr);
    EXPECT_EQ(Application::crashMetadata()["LOADED_SCENE"], "A");
}

TEST(Navigator, InterfaceWaitsForTheConnectivityCheckOtherScenesDoNot) {
    Fixture f;
    // The query captures this by reference, so the test can end the check in the middle of a load.
    bool checking = true;
    ConnectivityHold::setQuery([&] { return checking; });
    auto& nav = f.withTemplate();
    EXPECT_FALSE(nav.canLoadInterface());

    // The check is still running, yet this load goes through: the hold concerns the interface
    // scene, not navigation in general.
    EXPECT_TRUE(nav.LoadLevel("B"));
    f.stepUntilIdle(nav);
    EXPECT_EQ(f.active(), "B");

    Navigator::getInstance().LoadLevel("Interface");
    // Well beyond the few frames a load takes here, so a load that is still running is being held
    // by the check and is not just slow.
    f.h.step(20);
    EXPECT_TRUE(nav.isLoading());
    EXPECT_EQ(f.active(), "B");
    checking = false;
    f.stepUntilIdle(nav);
    EXPECT_FALSE(nav.isLoading());
    EXPECT_EQ(f.active(), "Interface");
}

TEST(Navigator, WithoutACheckerTheInterfaceIsNotHeld) {
    Fixture f;
    // With no query set, nothing counts as being checked, so a program without a checker does not
    // wait forever.
    EXPECT_FALSE(ConnectivityHold::checking());
    EXPECT_TRUE(Navigator::getInstance().canLoadInterface());
}

TEST(Navigator, StartEventsTurnIntoScenes) {
    struct Case {
        NavigationTargetType type;
        const char* target;
        const char* scene;
    };
    // A game's target is itself the scene name. The other two types leave the target empty and
    // lead to a fixed scene.
    for (auto c : {Case{NavigationTargetType::GAME, "cap1game2", "cap1game2"},
                   Case{NavigationTargetType::CAPITOL, "", "Interface_Capitol"},
                   Case{NavigationTargetType::GAME_DIFICULTY, "", "DifficultySelector"}}) {
        SCOPED_TRACE(c.scene);
        Fixture f;
        auto& nav = f.withTemplate();
        auto param = std::make_shared<NavigationEventParams>(EventType::START, c.type, c.target);
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(param);
        // The navigator keeps the dispatched object rather than a copy, which is why its type can
        // be seen turning to COMPLETE below.
        EXPECT_EQ(nav.currentNavParam, param);
        f.stepUntilIdle(nav);
        EXPECT_EQ(f.active(), c.scene);
        EXPECT_EQ(param->type, EventType::COMPLETE);
    }
}

TEST(Navigator, MainAndCompleteEventsChangeNothing) {
    Fixture f;
    auto& nav = f.withTemplate();
    auto& system = NavigationEventSystem::getInstance();
    system.dispatchNavivigationStartEvent(std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MAIN, ""));
    system.dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::COMPLETE, NavigationTargetType::GAME, "A"));
    EXPECT_FALSE(nav.isLoading());
    // The MAIN request is still recorded as the navigation under way.
    ASSERT_TRUE(nav.currentNavParam);
    // Still MAIN after both events, so the COMPLETE event for the game did not replace it.
    EXPECT_EQ(nav.currentNavParam->targetType, NavigationTargetType::MAIN);
}

namespace {
// A component of the new scene that attaches the navigator and listens for the
// completion of the navigation that brought it there.
struct CompletionListener : Component {
    // Static because the scene builds the listener itself and the test has no pointer to it. It
    // keeps its value between tests, so it has to be reset before use.
    static inline int received = 0;
    void awake() override {
        // Has to come before the subscription: asking for the navigator attaches it to this
        // scene's event system. Without that, the completion would be raised on the old scene's
        // system and not be heard here.
        Navigator::getInstance();
        NavigationEventSystem::getInstance().NavigationCompleteEvent.subscribe(
            this, [](const NavigationParamsPtr&) { ++received; });
    }
};
} // namespace

TEST(Navigator, OldSceneHandlersAreGoneNewSceneHandlersHearTheCompletion) {
    Fixture f;
    f.h.scenes().registerScene("Listening", [](Scene& s) { s.createObject("l").addComponent<CompletionListener>(); });
    CompletionListener::received = 0;
    auto& nav = f.withTemplate();
    int oldStarts = 0;
    // Subscribed on the starting scene's system, which goes away with that scene.
    NavigationEventSystem::getInstance().NavigationStartEvent.subscribe([&](const NavigationParamsPtr&) { ++oldStarts; });
    auto* oldManager = NavigationEventManager::Instance();
    ASSERT_NE(oldManager, nullptr);
    nav.LoadLevel("Listening");
    f.stepUntilIdle(nav);
    EXPECT_EQ(f.active(), "Listening");
    EXPECT_EQ(CompletionListener::received, 1);
    EXPECT_NE(NavigationEventManager::Instance(), oldManager);
    // Sent through the new scene's system. A MAIN target starts no load, so the one thing that
    // could happen is the old handler being called.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MAIN, ""));
    EXPECT_EQ(oldStarts, 0);
    ASSERT_NE(SceneObject::find("NAVIGATION_EVENT_MANAGER"), nullptr);
}

TEST(Navigator, ForcedLoadingScreenLastsUntilTheNextLoadEvenARefusedOne) {
    Fixture f;
    auto& nav = f.withTemplate();
    auto* forced = nav.ShowLoadingScreenTillNextScene(true, true);
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(static_cast<TestLoadingScreen*>(forced)->showedText);
    EXPECT_TRUE(static_cast<TestLoadingScreen*>(forced)->forcedVisible);
    EXPECT_NE(SceneObject::find("FORCED_LOADING_SCREEN"), nullptr);
    // One forced screen at a time: a second request gets null while the first is up.
    EXPECT_EQ(nav.ShowLoadingScreenTillNextScene(false, false), nullptr);

    EXPECT_TRUE(nav.LoadLevel("A"));
    // Succeeds because the load just begun has taken the first forced screen down, even though
    // that load is still running.
    auto* second = nav.ShowLoadingScreenTillNextScene(false, false);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(nav.LoadLevel("B")); // refused, but the forced screen goes all the same
    EXPECT_EQ(nav.forcedLoadingScreen(), nullptr);
    f.stepUntilIdle(nav);
    EXPECT_EQ(SceneObject::find("FORCED_LOADING_SCREEN"), nullptr);
}

TEST(Navigator, DelayedLoadNeedsTheTemplate) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    // The call returns a reference to the loading screen, so with no template it throws, having no
    // null to give back.
    EXPECT_THROW(nav.LoadScemeDelayed("A"), std::logic_error);
    EXPECT_EQ(nav.ShowLoadingScreenTillNextScene(false, false), nullptr);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Could not create loading screen!"));
    f.withTemplate();
    auto& screen = nav.LoadScemeDelayed("A");
    EXPECT_EQ(nav.sceneToLoad(), "A");
    // The returned screen is the one the navigator itself is using for this load.
    EXPECT_EQ(nav.loadingScreen(), &screen);
}

TEST(Navigator, TemplateWithoutTheComponentLoadsDirectly) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    // The template is accepted although what it builds lacks the component. That comes out when a
    // load tries to use it, and the load then goes ahead without a screen.
    nav.setLoadingScreenTemplate<TestLoadingScreen>(Template("Plain", [](SceneObject&) {}));
    EXPECT_TRUE(nav.LoadLevel("A"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "no loading screen component"));
    f.h.step();
    EXPECT_EQ(f.active(), "A");
    EXPECT_FALSE(nav.isLoading());
}
