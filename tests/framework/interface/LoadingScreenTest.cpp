/*
 * Follows a loading screen from Navigator::LoadLevel() until it is destroyed: fade in, scene load,
 * an optional wait for the scene's SceneInitMonitor, fade out. Fixture opens "Old" and gives the
 * navigator a screen template; its load() starts a change and records each FadeDone with its frame
 * number. The tests then step time and read the sprites' alpha, the active scene and the click
 * counters. Those counters are shared by the whole file and zeroed by each Fixture, so what one
 * test counted is gone when the next begins.
 */
#include "ScreensSupport.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TweenManager.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventSystem.h"
#include "gfx/Camera.h"
#include "interface/ProductConfig.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/EventSystem.h"
#include "ui/TextMesh.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace screens_test;
using KivUtils::Interface::ILoadingScreen;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Navigation::SceneInitMonitor;

namespace {

// At file scope because the handlers inside the scenes write to them and must not depend on the
// life of a local.
int clicksOld = 0, clicksNew = 0, spriteClicks = 0, timeOuts = 0;

// A scene with a camera, a clickable sprite in the middle and a big UI button over it: a
// click in the middle reaches both, unless something holds the pointer.
void sceneWithButton(Scene& s, int* clicks) {
    auto& camera = s.createObject("Main Camera");
    camera.tag("MainCamera");
    camera.addComponent<Camera>();
    auto& sprite = s.createObject("Clickable");
    sprite.addComponent<SpriteRenderer>();
    sprite.addComponent<BoxCollider2D>(Vec2{4, 4});
    // The same event also carries other pointer event types, so only CLICK is counted.
    sprite.addComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
        [](SceneObject*, KivUtils::Events::MouseEventType t) {
            if (t == KivUtils::Events::MouseEventType::CLICK) ++spriteClicks;
        });
    auto& canvas = ui::createCanvas("Canvas");
    // The handler copies the pointer and outlives this function, so `clicks` must point to
    // something that lasts, such as the counters above.
    ui::createButton(canvas.sceneObject(), "Go", nullptr, {600, 400}).onClick.subscribe([clicks] {
        ++*clicks;
    });
}

struct Fixture {
    Harness h;
    // State 1 is a finished fade-in and 0 a finished fade-out, so a complete change leaves two
    // entries, 1 and then 0.
    std::vector<std::pair<std::int64_t, int>> fades; // frame, FadeDone state

    Fixture() {
        clicksOld = clicksNew = spriteClicks = timeOuts = 0;
        auto& scenes = h.scenes();
        scenes.registerScene("Old", [](Scene& s) { sceneWithButton(s, &clicksOld); });
        scenes.registerScene("New", [](Scene& s) { sceneWithButton(s, &clicksNew); });
        // The monitor takes a fixed delay and a time-out, in seconds. "Ready2s" counts as
        // initialised after 2 seconds; "Stuck" below has no delay, does not get its initialisation
        // done and times out after 5.
        scenes.registerScene("Ready2s", [](Scene& s) {
            sceneWithButton(s, &clicksNew);
            s.createObject("Init").addComponent<SceneInitMonitor>(2.0f, 0.0f);
        });
        scenes.registerScene("Stuck", [](Scene& s) {
            sceneWithButton(s, &clicksNew);
            s.createObject("Init").addComponent<SceneInitMonitor>(0.0f, 5.0f).TimedOut.subscribe([] {
                ++timeOuts;
            });
        });
        scenes.registerScene("Interface", [](Scene& s) { sceneWithButton(s, &clicksNew); });
        // Opened through the harness before the navigator has its template, so the first loading
        // screen of a test is the one the test asks for.
        h.loadScene("Old");
        Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(screenTemplate());
    }
    LoadingScreen* screen() {
        auto* s = Navigator::getInstance().loadingScreen();
        // The cast holds because the templates installed in these tests are all made for
        // LoadingScreen.
        return s ? static_cast<LoadingScreen*>(s) : nullptr;
    }
    // The subscription is made in the frame of the request, before a normal fade can finish, so
    // both fades are recorded. The returned reference is good only until the screen is destroyed;
    // tests that go on past that point watch the object through a Ref.
    LoadingScreen& load(const std::string& name) {
        EXPECT_TRUE(Navigator::getInstance().LoadLevel(name));
        LoadingScreen* s = screen();
        EXPECT_NE(s, nullptr);
        s->FadeDone().subscribe(
            [this](ILoadingScreen&, int state) { fades.emplace_back(Time::frameCount(), state); });
        return *s;
    }
    // Needs a screen with a background sprite. The test whose screen has none counts fades
    // instead.
    float alpha(LoadingScreen& s) { return s.bg->color().a; }
    // Frames until the navigator is idle (the screen has faded out), at most `limit`.
    int stepUntilIdle(int limit = 600) {
        // A result below `limit` proves that the navigator became idle; it is 0 if nothing was
        // loading.
        int frames = 0;
        while (Navigator::getInstance().isLoading() && frames < limit)
            h.step(), ++frames;
        return frames;
    }
    void clickMiddle() { h.click({640, 360}); }
};

} // namespace

TEST(LoadingScreen, IsCreatedTransparentAndKeptAcrossTheSceneChange) {
    Fixture f;
    auto& s = f.load("New");
    EXPECT_EQ(s.getDuration(), 0.5f);
    for (auto& c : s.characters)
        EXPECT_EQ(c->color().a, 0.0f);
    EXPECT_EQ(s.animObject->getComponent<SpriteRenderer>()->color().a, 0.0f);
    // The persistent scene is not replaced by the load, so the screen survives the end of "Old".
    EXPECT_EQ(s.sceneObject().scene(), &f.h.scenes().persistentScene());
}

TEST(LoadingScreen, FadesInLoadsTheSceneThenFadesOutAndGoes) {
    Fixture f;
    auto& s = f.load("New");
    // Turns false once the object is destroyed, when `s` itself may no longer be used.
    Ref<SceneObject> object(s.sceneObject());
    // Half of the 0.5 second fade, so alpha should be about 0.5. A frame changes it by 1/30, about
    // 0.033, which the tolerance of 0.05 allows for.
    f.h.advanceSeconds(0.25);
    EXPECT_NEAR(f.alpha(s), 0.5f, 0.05f);
    EXPECT_NEAR(s.characters[1]->color().a, 0.5f, 0.05f);
    // The old scene has to stay until the screen covers it completely.
    EXPECT_EQ(f.h.scenes().activeSceneName(), "Old");
    // 0.52 seconds in total, just past the end of the fade, so the first FadeDone has arrived.
    f.h.advanceSeconds(0.27);
    ASSERT_EQ(f.fades.size(), 1u);
    EXPECT_EQ(f.fades[0].second, 1);
    EXPECT_EQ(f.alpha(s), 1.0f);
    f.stepUntilIdle();
    EXPECT_EQ(f.h.scenes().activeSceneName(), "New");
    ASSERT_EQ(f.fades.size(), 2u);
    EXPECT_EQ(f.fades[1].second, 0);
    // Without a monitor the fade-out starts right after the frame the load is seen done:
    // the whole change is two fades and a few frames.
    EXPECT_LE(f.fades[1].first - f.fades[0].first, 30 + 4);
    // The object's disappearance is checked one frame after the navigator reports idle.
    f.h.step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST(LoadingScreen, WaitsForTheNewScenesFixedDelay) {
    Fixture f;
    auto& s = f.load("Ready2s");
    // The limit of 120 frames, 2 seconds, leaves ample room for the fade-in and turns a load that
    // never happens into a failure instead of an endless loop.
    for (int i = 0; i < 120 && f.h.scenes().activeSceneName() != "Ready2s"; ++i)
        f.h.step();
    ASSERT_EQ(f.h.scenes().activeSceneName(), "Ready2s");
    f.h.step(3);
    EXPECT_TRUE(f.h.hasLog("Waiting for scene to initialize (Init)"));
    // With the 3 frames above this makes about 1.95 seconds, just short of the delay of 2, so the
    // screen is still opaque.
    f.h.advanceSeconds(1.9);
    EXPECT_EQ(f.alpha(s), 1.0f);
    EXPECT_EQ(f.fades.size(), 1u);
    // About 2.35 seconds now. The fade-out is some 0.35 seconds into its 0.5, so alpha has dropped
    // but the screen still exists and can be read.
    f.h.advanceSeconds(0.4);
    EXPECT_LT(f.alpha(s), 1.0f);
    f.stepUntilIdle(60);
    EXPECT_EQ(f.fades.size(), 2u);
}

TEST(LoadingScreen, LeavesAfterTheMonitorsTimeOut) {
    Fixture f;
    auto& s = f.load("Stuck");
    for (int i = 0; i < 120 && f.h.scenes().activeSceneName() != "Stuck"; ++i)
        f.h.step();
    f.h.advanceSeconds(4.8);
    EXPECT_EQ(f.alpha(s), 1.0f);
    EXPECT_EQ(timeOuts, 0);
    // From 4.8 to 5.1 seconds, across the time-out of 5.
    f.h.advanceSeconds(0.3);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "SceneInit timed out!"));
    EXPECT_EQ(timeOuts, 1);
    f.stepUntilIdle(60);
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    // Timing out does not count as being initialised; the screen leaves although the monitor still
    // says no.
    EXPECT_FALSE(SceneInitMonitor::Instance()->IsInitDone());
}

TEST(LoadingScreen, AnUnregisteredSceneLeavesTheErrorAndNoScreen) {
    Fixture f;
    auto& s = f.load("VideoPlayer");
    Ref<SceneObject> object(s.sceneObject());
    // Fewer steps than the limit means that the failed load released the navigator too.
    EXPECT_EQ(f.stepUntilIdle(120) < 120, true);
    EXPECT_TRUE(
        f.h.hasLog(LogKind::Error, "Scene 'VideoPlayer' couldn't be loaded because it is not registered."));
    EXPECT_EQ(f.h.scenes().activeSceneName(), "Old");
    f.h.step();
    EXPECT_FALSE(object);
    // What was switched off for the fade is back.
    EXPECT_TRUE(capturing());
    EXPECT_TRUE(EventSystem::pointerInputEnabled());
    f.clickMiddle();
    EXPECT_EQ(clicksOld, 1);
    EXPECT_EQ(spriteClicks, 1);
}

TEST(LoadingScreen, NothingUnderItReactsWhileItFades) {
    Fixture f;
    // Taken before the load, while current() still means the processor of "Old".
    auto* oldProcessor = MouseEventProccessor::current();
    f.load("New");
    // Two switches are held: the processor's capture for sprites and the event system's pointer
    // input for UI. Holding only one would let either the sprite or the button react.
    EXPECT_FALSE(oldProcessor->captureEvents());
    EXPECT_FALSE(EventSystem::pointerInputEnabled());
    for (int i = 0; i < 10; ++i)
        f.clickMiddle(); // the old scene, while fading in
    EXPECT_EQ(clicksOld, 0);
    EXPECT_EQ(spriteClicks, 0);
    while (f.h.scenes().activeSceneName() != "New")
        f.h.step();
    // The new scene's own processor is held too until the screen is gone.
    EXPECT_FALSE(capturing());
    for (int i = 0; i < 6; ++i)
        f.clickMiddle(); // the new scene, under the fading-out screen
    EXPECT_EQ(clicksNew, 0);
    EXPECT_EQ(spriteClicks, 0);
    f.stepUntilIdle();
    f.h.step();
    EXPECT_TRUE(capturing());
    EXPECT_TRUE(EventSystem::pointerInputEnabled());
    f.clickMiddle();
    EXPECT_EQ(clicksNew, 1);
    EXPECT_EQ(spriteClicks, 1);
}

TEST(LoadingScreen, InTheMainInterfaceOnlyWhatItSwitchedOffComesBack) {
    // A fresh processor it held comes back on.
    {
        Fixture f;
        f.load("Interface");
        f.stepUntilIdle();
        EXPECT_TRUE(capturing());
    }
    // One the scene itself switched off (a message at its start) stays off.
    {
        Fixture f;
        // Registers the name again before the load, so this builder runs in place of the
        // fixture's.
        f.h.scenes().registerScene("Interface", [](Scene& s) {
            sceneWithButton(s, &clicksNew);
            MouseEventProccessor::Instance().captureEvents(false);
        });
        f.load("Interface");
        f.stepUntilIdle();
        EXPECT_FALSE(capturing());
        // The UI switch comes back even here; only the capture that the scene turned off itself is
        // left alone.
        EXPECT_TRUE(EventSystem::pointerInputEnabled());
    }
}

TEST(LoadingScreen, WithOfflineVideoStorageCaptureIsLeftToTheScene) {
    // Set before the save data manager is first asked for, and removed at the end so that later
    // tests do not inherit it.
    setenv("KIV_SAVEFILE_KEY", "TestKey1", 1);
    Fixture f;
    SceneObject::create("ProductConfig").addComponent<KivUtils::Interface::ProductConfig>("ProductConfig");
    auto& settings = KivUtils::Interface::Data::SaveDataManager::getInstance();
    KivUtils::Data::SettingsFactory::SetSettingsReference(&settings);
    settings.OfflineVideoStorage(true);
    // "New" turns capture off while it is built, and with the setting on it must still be off when
    // the screen has gone.
    f.h.scenes().registerScene("New", [](Scene& s) {
        sceneWithButton(s, &clicksNew);
        MouseEventProccessor::Instance().captureEvents(false);
    });
    f.load("New");
    f.stepUntilIdle();
    EXPECT_FALSE(capturing());
    unsetenv("KIV_SAVEFILE_KEY");
}

TEST(LoadingScreen, FollowsTheCameraAndFitsItsView) {
    Fixture f;
    Camera::main()->transform().position({3, -2, -10});
    auto& s = f.load("New");
    f.h.step();
    // Only x and y follow the camera; the screen keeps z at 0 and does not take over the camera's
    // -10.
    EXPECT_EQ(s.sceneObject().transform().position(), (Vec3{3, -2, 0}));
    EXPECT_EQ(s.sceneObject().transform().localScale(), (Vec3{1, 1, 1}));
    // A camera showing half as much (orthographic size 2.5 instead of 5) gets a screen half the size.
    Camera::main()->orthographicSize(2.5f);
    Camera::main()->transform().position({0, 1, -10});
    f.h.step();
    EXPECT_EQ(s.sceneObject().transform().position(), (Vec3{0, 1, 0}));
    // 2.5 / 5 = 0.5 for x and y, with z left at 1.
    EXPECT_EQ(s.sceneObject().transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
}

TEST(LoadingScreen, ForcedVisibleAtOnceWithoutAFade) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    // Shows the screen without starting a load. No frame is stepped before the checks, so full
    // colour here cannot come from a fade.
    auto* forced = static_cast<LoadingScreen*>(nav.ShowLoadingScreenTillNextScene(true, true));
    ASSERT_NE(forced, nullptr);
    for (auto* r : forced->sceneObject().getComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(r->color(), Color::white());
    ASSERT_NE(forced->loadingText(), nullptr);
    EXPECT_EQ(forced->loadingText()->color(), Color::white());
    EXPECT_FALSE(capturing());
    forced->forceVisible(false);
    for (auto* r : forced->sceneObject().getComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(r->color().a, 0.0f);
    EXPECT_EQ(forced->loadingText()->color().a, 0.0f);
    // Hidden again, it gives back what it held.
    EXPECT_TRUE(capturing());
    f.h.step(60);
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
}

TEST(LoadingScreen, ALoadCoveredAtOnceSkipsOnlyItsFadeIn) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    // Applies to the next load only: the later load of "Old" starts at alpha 0 again.
    nav.coverNextLoadAtOnce();
    ASSERT_TRUE(nav.LoadLevel("New"));
    LoadingScreen* s = f.screen();
    ASSERT_NE(s, nullptr);
    // Covering and loading in the same frame, the pointer held as during a fade-in.
    EXPECT_EQ(f.alpha(*s), 1.0f);
    // Nothing has to fade in, so the load is already under way in the frame of the request.
    EXPECT_TRUE(f.h.scenes().isLoading());
    EXPECT_FALSE(capturing());
    f.clickMiddle();
    EXPECT_EQ(clicksOld + spriteClicks, 0);
    // What is left is the fade-out.
    EXPECT_LE(f.stepUntilIdle(), 30 + 4);
    EXPECT_EQ(f.h.scenes().activeSceneName(), "New");

    auto& next = f.load("Old");
    EXPECT_EQ(f.alpha(next), 0.0f);
    f.h.advanceSeconds(0.25);
    EXPECT_NEAR(f.alpha(next), 0.5f, 0.05f);
    f.stepUntilIdle();
    EXPECT_EQ(f.h.scenes().activeSceneName(), "Old");
}

TEST(LoadingScreen, DestroyedItKillsItsTweens) {
    Fixture f;
    auto& s = f.load("New");
    // 0.2 of 0.5 seconds, so the fade is still running when the screen is destroyed.
    f.h.advanceSeconds(0.2);
    EXPECT_GT(TweenManager::current().activeCount(), 0u);
    destroyImmediate(s.sceneObject());
    EXPECT_TRUE(f.h.hasLog("Cleaning up tweens"));
    EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST(LoadingScreen, AScreenWithoutABackgroundStillCompletesItsFades) {
    Fixture f;
    // One character, no background and no animated object. This replaces the fixture's template
    // before the load, and both FadeDone events must come without the background to fade.
    Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(screenTemplate({false, 1, false}));
    f.load("New");
    f.stepUntilIdle(120);
    EXPECT_EQ(f.h.scenes().activeSceneName(), "New");
    EXPECT_EQ(f.fades.size(), 2u);
}
