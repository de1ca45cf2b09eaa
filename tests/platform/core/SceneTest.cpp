// Scenes by name: loading at once, during a frame, in the background; survivors; events.

#include "CoreFixture.h"

#include "core/SceneManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <thread>

using namespace platform;
using coretest::Probe;
using ::testing::ElementsAre;

namespace {

using namespace std::chrono_literals;

// Decodes nothing, but holds the worker until the test lets it finish.
class GatedPreloader : public ScenePreloader {
public:
    // Runs on the loading worker. It reports that it started, then stays here until the test opens
    // the gate, so a test can look at a load in mid-decoding without guessing at times.
    void preload(const SceneAssets& assets, std::atomic<float>& progress) override {
        std::unique_lock lock(_mutex);
        _workerThread = std::this_thread::get_id();
        _seen = assets;
        _started = true;
        ++_calls;
        // Half way is above 0 and below the 0.9 that marks finished decoding, so a test can tell
        // this state from both ends.
        progress = 0.5f;
        _changed.notify_all();
        // Waiting releases the mutex, without which open() could never get in. The time limit lets
        // a broken test fail in the end instead of hanging.
        _changed.wait_for(lock, 30s, [this] { return _open; });
        _finished = true;
    }
    void commit() override {
        std::lock_guard lock(_mutex);
        // Records the calling thread so that a test can check that commits happen on the main
        // thread and not on the worker.
        _commitThreads.push_back(std::this_thread::get_id());
    }

    bool finished() {
        std::lock_guard lock(_mutex);
        return _finished;
    }
    // The gate is never shut again, so later preloads with the same object pass straight through.
    void open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    bool waitStarted() {
        std::unique_lock lock(_mutex);
        // Returns false if no worker turned up in time. The flag stays set after the first
        // preload, so this can't be used to wait for a second one.
        return _changed.wait_for(lock, 30s, [this] { return _started; });
    }
    std::thread::id workerThread() {
        std::lock_guard lock(_mutex);
        return _workerThread;
    }
    std::vector<std::thread::id> commitThreads() {
        std::lock_guard lock(_mutex);
        return _commitThreads;
    }
    // Hands out a copy made under the lock, since the worker may write to the original.
    SceneAssets seen() {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    int calls() {
        std::lock_guard lock(_mutex);
        return _calls;
    }

private:
    std::mutex _mutex;
    // Serves both directions, the worker's start and the opening of the gate. That is why
    // notify_all is used and each wait has its own predicate.
    std::condition_variable _changed;
    bool _open = false;
    bool _started = false;
    bool _finished = false;
    int _calls = 0;
    std::thread::id _workerThread;
    std::vector<std::thread::id> _commitThreads;
    SceneAssets _seen;
};

// Waits (bounded) for a background condition, stepping no frames.
template <class F> bool eventually(F condition) {
    // The steady clock can't be set back or forward, so the limit holds even if the system time
    // changes.
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Two scenes are ready in each test: Menu without assets and Game with one picture and one sound.
// The journal records component hooks, while events records scenes coming and going.
class SceneTest : public coretest::EngineTest {
protected:
    void SetUp() override {
        scenes().registerScene("Menu", [this](Scene& s) {
            s.createObject("MenuRoot").addComponent<Probe>(journal, "menu");
        });
        scenes().registerScene("Game", [this](Scene& s) {
            SceneObject& root = s.createObject("GameRoot");
            s.createObject("Child", &root).addComponent<Probe>(journal, "game");
        },
                               SceneAssets{{"Pictures/board.png"}, {"Sounds/start.wav"}});
        scenes().sceneLoaded.subscribe([this](Scene& s) { events.push_back("loaded " + s.name()); });
        // The event passes a name and not a Scene, so this listener depends on nothing that
        // belongs to the old scene.
        scenes().sceneUnloaded.subscribe([this](const std::string& n) { events.push_back("unloaded " + n); });
    }
    SceneManager& scenes() { return engine.scenes(); }
    std::vector<std::string> events;
};

TEST_F(SceneTest, LoadingAtOnceReplacesTheScene) {
    EXPECT_TRUE(scenes().loadScene("Menu"));
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    ASSERT_NE(SceneObject::find("MenuRoot"), nullptr);
    // A Ref turns false once its object is destroyed, so it can be asked after the swap, when a
    // plain pointer would dangle.
    Ref<SceneObject> menuRoot(SceneObject::find("MenuRoot"));

    EXPECT_TRUE(scenes().loadScene("Game"));
    EXPECT_EQ(scenes().activeSceneName(), "Game");
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(SceneObject::find("GameRoot/Child"), nullptr);
    // The load of Menu reports no unloading before it, so the scene active at the start goes
    // without an event.
    EXPECT_THAT(events, ElementsAre("loaded Menu", "unloaded Menu", "loaded Game"));
    // The old scene is disabled and destroyed in full before the builder of the new one makes
    // anything.
    EXPECT_THAT(takeJournal(), ElementsAre("menu.awake", "menu.onEnable", "menu.onDisable", "menu.onDestroy",
                                           "game.awake", "game.onEnable"));
    // Menu was registered first, so the names come back sorted and not in order of registration.
    EXPECT_THAT(scenes().registeredScenes(), ElementsAre("Game", "Menu"));
}

TEST_F(SceneTest, UnregisteredNameIsRefusedAndTheSceneStays) {
    scenes().loadScene("Menu");
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_NE(SceneObject::find("MenuRoot"), nullptr);
    EXPECT_EQ(logs.count(LogKind::Error, "Scene 'Nowhere' couldn't be loaded because it is not registered."), 1);
    EXPECT_EQ(scenes().loadSceneAsync("Elsewhere"), nullptr);
    EXPECT_EQ(logs.count(LogKind::Error, "'Elsewhere'"), 1);
    // Gives a load wrongly put off to the frame boundary the chance to show itself.
    stepFrames(1);
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
}

TEST_F(SceneTest, LoadDuringAFrameSwapsAtTheFrameBoundary) {
    scenes().loadScene("Menu");
    Probe& menu = *SceneObject::find("MenuRoot")->getComponent<Probe>();
    menu.onUpdate = [this](Probe&) {
        scenes().loadScene("Game");
        // The request is made in the middle of the frame, so the old scene must still be the
        // active one.
        EXPECT_EQ(scenes().activeSceneName(), "Menu");
    };
    // Drops the entries from loading the menu, so that the list below begins with the frame
    // itself.
    takeJournal();
    stepFrames(1);
    EXPECT_EQ(scenes().activeSceneName(), "Game");
    // The old scene finished its frame; the new one starts with the next.
    EXPECT_THAT(takeJournal(), ElementsAre("menu.start", "menu.update", "menu.lateUpdate", "menu.onDisable",
                                           "menu.onDestroy", "game.awake", "game.onEnable"));
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("game.start", "game.update", "game.lateUpdate"));
}

TEST_F(SceneTest, DontDestroyOnLoadObjectsSurvive) {
    scenes().loadScene("Menu");
    SceneObject& keeper = SceneObject::create("Keeper");
    SceneObject& child = SceneObject::create("KeeperChild", &keeper);
    child.addComponent<Probe>(journal, "keeper");
    dontDestroyOnLoad(child); // its root goes along
    Ref<SceneObject> keeperRef(keeper);
    scenes().loadScene("Game");
    scenes().loadScene("Menu");
    ASSERT_TRUE(keeperRef);
    EXPECT_EQ(keeper.scene(), &scenes().persistentScene());
    EXPECT_EQ(child.scene(), &scenes().persistentScene());
    EXPECT_EQ(SceneObject::find("KeeperChild"), &child);
    stepFrames(1);
    // One step, one update: moving to the persistent scene must not leave the component registered
    // twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper.update"), 1);
}

TEST_F(SceneTest, BackgroundLoadWithoutAssetsSwapsAtTheNextBoundary) {
    scenes().loadScene("Menu");
    auto load = scenes().loadSceneAsync("Menu");
    ASSERT_NE(load, nullptr);
    // With nothing to decode, the swap still waits for a frame boundary and does not happen inside
    // the call.
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(scenes().isLoading());
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_FALSE(scenes().isLoading());
}

TEST_F(SceneTest, BackgroundLoadDecodesOnAWorkerAndSwapsWhenAllowed) {
    GatedPreloader preloader;
    scenes().addPreloader(&preloader);
    scenes().loadScene("Menu");

    auto load = scenes().loadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(preloader.waitStarted());
    EXPECT_NE(preloader.workerThread(), std::this_thread::get_id());
    EXPECT_THAT(preloader.seen().pictures, ElementsAre("Pictures/board.png"));
    EXPECT_THAT(preloader.seen().sounds, ElementsAre("Sounds/start.wav"));
    // The worker writes the progress on its own thread, so the test polls for it.
    ASSERT_TRUE(eventually([&] { return load->progress() > 0; }));

    stepFrames(3); // still decoding: the menu stays
    EXPECT_FALSE(load->isDone());
    EXPECT_LT(load->progress(), 0.9f);
    EXPECT_EQ(scenes().activeSceneName(), "Menu");

    // Permission is withdrawn while the gate is still shut, so no frame boundary can meet a
    // decoded scene that is allowed to swap.
    load->allowSceneActivation = false;
    preloader.open();
    // Decoding alone brings the progress to 0.9; the value 1 is kept for the finished swap.
    ASSERT_TRUE(eventually([&] { return load->progress() >= 0.9f; }));
    stepFrames(3); // decoded, but held
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "Menu");

    load->allowSceneActivation = true;
    journal.clear();
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(scenes().activeSceneName(), "Game");
    // The swap came after the menu's whole frame.
    EXPECT_THAT(journal, ElementsAre("menu.update", "menu.lateUpdate", "menu.onDisable", "menu.onDestroy",
                                     "game.awake", "game.onEnable"));
    EXPECT_THAT(preloader.commitThreads(), ::testing::Each(std::this_thread::get_id()));
    // Each also accepts an empty list, so this makes sure that a commit took place at all.
    EXPECT_FALSE(preloader.commitThreads().empty());
    // The preloader is a local and is destroyed before the fixture's engine, so the manager has to
    // forget it first.
    scenes().removePreloader(&preloader);
}

// Awaiting the decoding, the first boundary that may swap waits for the worker, however slow
// it is; a held load still waits for its permission.
TEST_F(SceneTest, AwaitingTheDecodingTheSceneArrivesAtTheFirstBoundary) {
    GatedPreloader preloader;
    scenes().addPreloader(&preloader);
    scenes().awaitDecoding(true);
    scenes().loadScene("Menu");

    auto held = scenes().loadSceneAsync("Game");
    ASSERT_TRUE(preloader.waitStarted());
    held->allowSceneActivation = false;
    // The gate is still shut, so a boundary that waited here would hang until the preloader's 30 s
    // limit.
    stepFrames(2); // held: the boundary does not wait for it
    EXPECT_FALSE(held->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "Menu");

    held->allowSceneActivation = true;
    // The step below blocks this thread until decoding is done, so the gate has to be opened from
    // another one.
    std::thread opener([&] {
        std::this_thread::sleep_for(50ms); // a slow decoding: still busy when the frame ends
        preloader.open();
    });
    stepFrames(1);
    opener.join();
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(preloader.finished());
    EXPECT_EQ(scenes().activeSceneName(), "Game");
    scenes().removePreloader(&preloader);
}

TEST_F(SceneTest, APreparedSceneIsDecodedWhileTheOldOneRunsAndItsLoadTakesTheWorkOver) {
    GatedPreloader preloader;
    scenes().addPreloader(&preloader);
    scenes().awaitDecoding(true);
    scenes().loadScene("Menu");
    scenes().prepareScene("Nowhere"); // ignored, no error
    scenes().prepareScene("Game");
    scenes().prepareScene("Game"); // already under way
    ASSERT_TRUE(preloader.waitStarted());
    EXPECT_THAT(preloader.seen().pictures, ElementsAre("Pictures/board.png"));
    stepFrames(3); // preparing swaps nothing in
    EXPECT_EQ(scenes().activeSceneName(), "Menu");

    auto load = scenes().loadSceneAsync("Game");
    // Opened before the step, because with awaitDecoding the boundary would otherwise wait on a
    // gate that nobody opens.
    preloader.open();
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "Game");
    // Two prepare calls and the load itself led to a single decoding.
    EXPECT_EQ(preloader.calls(), 1);
    EXPECT_EQ(logs.count(LogKind::Error, ""), 0);
    scenes().removePreloader(&preloader);
}

TEST_F(SceneTest, AssetListIsReadOnTheFirstBackgroundLoadOnly) {
    int listed = 0;
    // The list is given as a function, so the cost of working it out is put off until a load needs
    // it.
    scenes().registerScene("Listed", [](Scene&) {}, SceneAssetList([&listed] {
                               ++listed;
                               return SceneAssets{{"Pictures/listed.png"}, {}};
                           }));
    scenes().loadScene("Menu");
    scenes().loadScene("Listed"); // at once: nothing to decode ahead
    // A load at once has no use for the list, so it must not ask for it.
    EXPECT_EQ(listed, 0);

    GatedPreloader preloader;
    scenes().addPreloader(&preloader);
    scenes().awaitDecoding(true);
    // The first round goes back to Menu in the background; the second is the first background load
    // of Listed and the one that reads its list.
    for (int load = 0; load < 2; ++load) {
        auto op = scenes().loadSceneAsync(load == 0 ? "Menu" : "Listed");
        if (load == 1) {
            ASSERT_TRUE(preloader.waitStarted());
            EXPECT_THAT(preloader.seen().pictures, ElementsAre("Pictures/listed.png"));
        }
        preloader.open();
        stepFrames(1);
        EXPECT_TRUE(op->isDone());
    }
    scenes().loadSceneAsync("Listed");
    stepFrames(1);
    EXPECT_EQ(scenes().activeSceneName(), "Listed");
    // The second background load of Listed reuses the list read by the first.
    EXPECT_EQ(listed, 1);
    scenes().removePreloader(&preloader);
}

TEST_F(SceneTest, RemovingAPreloaderWaitsForTheWorkerUsingIt) {
    // Held by pointer so that the test can destroy it halfway, while the load is still waiting for
    // its swap.
    auto preloader = std::make_unique<GatedPreloader>();
    scenes().addPreloader(preloader.get());
    auto load = scenes().loadSceneAsync("Game");
    ASSERT_TRUE(preloader->waitStarted());
    preloader->open();
    // Must not return while the worker is inside preload, or the reset below would free an object
    // in use.
    scenes().removePreloader(preloader.get());
    EXPECT_TRUE(preloader->finished()); // nobody calls it any more: it may go
    preloader.reset();
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "Game");
}

TEST_F(SceneTest, EngineTeardownWaitsForAWorkerStillDecoding) {
    // The preloader outlives the engine; the scene manager joins its worker on the way out.
    auto preloader = std::make_unique<GatedPreloader>();
    {
        ManualClock otherClock;
        auto other = std::make_unique<Engine>(otherClock);
        other->scenes().registerScene("Heavy", [](Scene&) {}, SceneAssets{{"a.png"}, {}});
        other->scenes().addPreloader(preloader.get());
        auto load = other->scenes().loadSceneAsync("Heavy");
        ASSERT_TRUE(preloader->waitStarted());
        // Opened before the engine goes, as its teardown joins the worker and would otherwise sit
        // out the 30 s limit.
        preloader->open();
        other.reset();
        // The handle outlives its engine and can still be asked. The swap never came, so the load
        // is not done.
        EXPECT_FALSE(load->isDone());
    }
    // Once the second engine is gone, the fixture's one is current again.
    EXPECT_EQ(&Engine::current(), &engine);
}

TEST_F(SceneTest, ExceptionInABuilderIsLoggedAndTheSceneStillLoads) {
    scenes().registerScene("Broken", [](Scene& s) {
        s.createObject("Partial");
        throw std::runtime_error("builder broke");
    });
    EXPECT_TRUE(scenes().loadScene("Broken"));
    EXPECT_EQ(scenes().activeSceneName(), "Broken");
    // What the builder made before it threw stays in the scene.
    EXPECT_NE(SceneObject::find("Partial"), nullptr);
    EXPECT_EQ(logs.count(LogKind::Exception, "builder broke"), 1);
}

TEST_F(SceneTest, LoadingASceneFromOnDestroyIsSafe) {
    // Outside a frame the load happens at once, while the destruction that asked for it
    // is still running its hooks.
    class LoadsOnDestroy : public Component {
    protected:
        void onDestroy() override { SceneManager::current().loadScene("Game"); }
    };
    scenes().loadScene("Menu");
    SceneObject& root = *SceneObject::find("MenuRoot");
    SceneObject::create("inner", &root).addComponent<LoadsOnDestroy>();
    // Destroying the root reaches the inner object, whose hook replaces the very scene that both
    // belong to. The outer destruction then goes on with objects that the scene change also wants
    // to remove.
    destroy(root);
    EXPECT_EQ(scenes().activeSceneName(), "Game");
    EXPECT_EQ(SceneObject::find("MenuRoot"), nullptr);
    // The menu's probe and the inner component are both gone, so nothing was left behind by the
    // nested destruction.
    EXPECT_EQ(engine.componentCount(), 1u); // the game's probe
    stepFrames(2);
    // One update per step shows that the new scene's probe is registered once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "game.update"), 2);
}

TEST(SceneTeardown, DestroyHooksCanStillReachTheScenesWhenTheEngineGoes) {
    // The usual pairing: subscribe when enabled, unsubscribe when disabled.
    class Watcher : public Component {
    public:
        int* found = nullptr;

    protected:
        void onEnable() override { _token = SceneManager::current().sceneLoaded.subscribe([](Scene&) {}); }
        // Adds 1 if the token was still known, so the count proves that the event was alive and
        // held this subscription.
        void onDisable() override { *found += SceneManager::current().sceneLoaded.unsubscribe(_token); }
        // Adds 1 if a search by name still leads to the object being destroyed.
        void onDestroy() override { *found += SceneObject::find(name()) == &sceneObject(); }

    private:
        EventToken _token = 0;
    };
    coretest::LogCapture quiet;
    int found = 0;
    {
        ManualClock clock;
        Engine engine(clock);
        // The pointer is set after onEnable has already run, which is fine because only the two
        // later hooks use it.
        SceneObject::create("Watched").addComponent<Watcher>().found = &found;
        SceneObject& keeper = SceneObject::create("Keeper");
        keeper.addComponent<Watcher>().found = &found;
        // One watcher is in the active scene and one in the persistent scene, so the teardown of
        // both is covered.
        dontDestroyOnLoad(keeper);
        clock.advanceSeconds(1.0 / 60);
        engine.step();
    }
    // Two watchers add 1 in each of two hooks, which makes 4.
    EXPECT_EQ(found, 4); // both hooks of both watchers ran against a whole engine
    EXPECT_EQ(quiet.count(LogKind::Exception), 0);
}

TEST_F(SceneTest, ObjectsAreMadeInTheActiveScene) {
    scenes().loadScene("Menu");
    SceneObject& o = SceneObject::create("Loose");
    EXPECT_EQ(o.scene(), &scenes().activeScene());
    EXPECT_EQ(o.scene()->name(), "Menu");
    scenes().loadScene("Game");
    // An object made by hand belongs to the scene active at that time and goes with it, just like
    // those from the builder.
    EXPECT_EQ(SceneObject::find("Loose"), nullptr);
}

} // namespace
