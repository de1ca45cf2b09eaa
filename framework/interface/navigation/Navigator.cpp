/*
 * Moves the application between scenes behind a loading screen. A START event reaches
 * HandleNavigationEvent, which turns its target into a scene name for LoadLevel; LoadLevel
 * instantiates the screen and listens to its FadeDone signal. In HandleFadeDone, state 1 starts
 * the asynchronous load and the fade-out, and the later call marks the navigation COMPLETE and
 * announces it. _sceneToLoad is the shared state: while it holds a name, LoadLevel refuses further
 * loads. Without a loading screen template, scenes are loaded directly and no complete event is
 * sent from here.
 */
#include "interface/navigation/Navigator.h"

#include "common/StaticSlot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "data/connectivity/ConnectivityChecker.h"
#include "interface/events/NavigationEventManager.h"
#include "system/Application.h"

#include <stdexcept>
#include <utility>

namespace KivUtils::Interface::Navigation {

using namespace platform;
using Events::EventType;
using Events::NavigationEventParams;
using Events::NavigationEventSystem;
using Events::NavigationTargetType;

namespace {
struct NavigatorSlot {
    std::unique_ptr<Navigator> navigator;
};
NavigatorSlot& slot() { return Common::staticSlot<NavigatorSlot>(); }

bool connectivityChecking() {
    using KivUtils::Data::Connectivity::ConnectivityChecker;
    using KivUtils::Data::Connectivity::ConnectivityStatus;
    return ConnectivityChecker::Status() == ConnectivityStatus::CHECKING;
}
} // namespace

Navigator& Navigator::getInstance() {
    auto& s = slot();
    if (!s.navigator) {
        s.navigator = std::make_unique<Navigator>();
        Console::log("Created Navigator instance!");
    }
    // The event system can be a different object from the one subscribed to; without subscribing
    // again, START events would no longer reach this navigator.
    if (s.navigator->_navigationEventSystem != &NavigationEventSystem::getInstance()) s.navigator->registerEvents();
    return *s.navigator;
}

// Unlike getInstance, this creates nothing and gives null before first use.
Navigator* Navigator::instance() { return slot().navigator.get(); }

void Navigator::registerEvents() {
    _navigationEventSystem = &NavigationEventSystem::getInstance();
    _navigationEventSystem->NavigationStartEvent.subscribe(this, &Navigator::HandleNavigationEvent);
}

void Navigator::setLoadingScreenTemplate(Common::TemplateObject templ, ComponentLookup lookup) {
    Console::log("Loading screen template set.");
    loadingScreenTemplate = std::move(templ);
    componentType = std::move(lookup);
}

std::string Navigator::currentScene() const { return SceneManager::current().activeSceneName(); }

ILoadingScreen* Navigator::loadingScreen() const { return _loadingScreen.get(); }
ILoadingScreen* Navigator::forcedLoadingScreen() const { return _forcedLoadingScreen.get(); }

bool Navigator::canLoadInterface() const { return !connectivityChecking(); }

void Navigator::HandleNavigationEvent(const Events::NavigationParamsPtr& param) {
    if (!param || param->type != EventType::START) return;
    // Kept before loading, because the load later marks this same object COMPLETE.
    currentNavParam = param;
    switch (param->targetType) {
    case NavigationTargetType::CAPITOL: LoadLevel(CAPITOL_SCENE); break;
    case NavigationTargetType::GAME: LoadLevel(param->navigationTarget); break;
    case NavigationTargetType::GAME_DIFICULTY: LoadLevel(DIFFICULTY_SCENE); break;
    case NavigationTargetType::MOVIE: LoadLevel(PLAYER_SCENE); break;
    case NavigationTargetType::MAIN: break;
    }
}

Navigator::ScreenRef Navigator::instantiateLoadingScreen() {
    SceneObject& object = loadingScreenTemplate.instantiate();
    Found found = componentType(object);
    if (!found.screen) {
        // The lookup needs a live object, so a copy without the component has to be removed again.
        platform::destroy(object);
        return {};
    }
    ScreenRef ref;
    ref.component = found.component;
    ref.screen = found.screen;
    return ref;
}

bool Navigator::LoadLevel(const std::string& levelName) {
    // The forced screen lasts only until the next load request, even if that request is then
    // refused.
    if (auto* forced = _forcedLoadingScreen.component.get()) platform::destroy(forced->sceneObject());
    _forcedLoadingScreen = {};
    // (The platform has no mouse cursor of its own to reset yet.)

    if (!_sceneToLoad.empty()) {
        Console::logWarning("Could not load level " + levelName + ", because level: " + _sceneToLoad +
                            " is already loading.");
        return false;
    }
    Console::log("Loading:" + levelName);

    if (!loadingScreenTemplate) {
        if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
        // An unregistered scene is refused by the scene manager with its own error.
        bool started = SceneManager::current().loadScene(levelName);
        if (started)
            Console::logWarning("No loading screen template found, level " + levelName +
                                " was loaded without a loading screen.");
        return started;
    }

    // From here on the name blocks other loads; each path that ends this load has to clear it.
    _sceneToLoad = levelName;
    _loadingScreen = instantiateLoadingScreen();
    ILoadingScreen* screen = _loadingScreen.get();
    if (!screen) {
        // The template must carry the component; without it the load cannot go on.
        Console::logError("The loading screen template has no loading screen component; " + levelName +
                          " is loaded without one.");
        _sceneToLoad.clear();
        return SceneManager::current().loadScene(levelName);
    }
    _fadeDoneToken = screen->FadeDone().subscribe(
        _loadingScreen.component.get(), [this](ILoadingScreen& ls, int state) { HandleFadeDone(ls, state); });
    // The flag serves one load only: exchange reads it and resets it in one step.
    if (std::exchange(_coverAtOnce, false)) screen->coverAtOnce();
    else screen->startFadeIn();
    return true;
}

void Navigator::HandleFadeDone(ILoadingScreen& loadingScreen, int fState) {
    if (fState == 1) {
        // Only the main interface waits for the connectivity check. Returning here keeps the
        // screen up and _sceneToLoad set, so other loads are still refused during the wait.
        if (!canLoadInterface() && _sceneToLoad == INTERFACE_SCENE) {
            // The current scene's manager hosts the wait; it is made here when nothing in
            // this scene has asked for the event system yet, so the hold never lapses.
            NavigationEventSystem::getInstance();
            if (auto* host = Events::NavigationEventManager::Instance()) {
                host->startRoutine(WaitForConnectivityCheck());
                return;
            }
            Console::logWarning("No navigation event manager to wait on the connectivity check; loading now.");
        }
        auto op = SceneManager::current().loadSceneAsync(_sceneToLoad);
        loadingScreen.startFadeOut(op);
        return;
    }

    loadingScreen.FadeDone().unsubscribe(_fadeDoneToken);
    _fadeDoneToken = 0;
    // A load started by a direct LoadLevel call may have no parameter, so one is made and
    // subscribers get a non-null object.
    if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
    else currentNavParam = std::make_shared<NavigationEventParams>(EventType::COMPLETE, NavigationTargetType::MAIN, "");
    Application::crashMetadata(LOADED_SCENE_KEY, _sceneToLoad);
    // Cleared after the name is recorded and before the event goes out, so a subscriber may start
    // the next load from its handler.
    _sceneToLoad.clear();
    if (_navigationEventSystem) _navigationEventSystem->dispatchNavivigationCompleteEvent(currentNavParam);
}

// Static: the navigator lives for the whole application, the routine only as long as its
// host (the scene's navigation event manager).
Routine Navigator::WaitForConnectivityCheck() {
    // Looks at the status once per frame, at the end of the frame, until the check is over.
    while (true) {
        co_await EndOfFrame{};
        if (!connectivityChecking()) break;
        co_await NextFrame{};
    }
    Navigator* nav = Navigator::instance();
    if (!nav) co_return;
    // Re-enters the state 1 branch, which now finds the check finished and starts the held load.
    // If the screen has gone in the meantime, nothing is loaded.
    if (ILoadingScreen* screen = nav->loadingScreen()) nav->HandleFadeDone(*screen, 1);
}

ILoadingScreen* Navigator::ShowLoadingScreenTillNextScene(bool showLoadingText, bool forceVisible) {
    // Only one forced screen exists at a time; a second request gets null, not the screen already
    // shown.
    if (_forcedLoadingScreen.get()) return nullptr;
    if (!loadingScreenTemplate) {
        Console::logWarning("Could not create loading screen!");
        return nullptr;
    }
    _forcedLoadingScreen = instantiateLoadingScreen();
    ILoadingScreen* screen = _forcedLoadingScreen.get();
    if (!screen) {
        Console::logWarning("Could not create loading screen!");
        return nullptr;
    }
    _forcedLoadingScreen.component->sceneObject().name(FORCED_LOADING_SCREEN_NAME);
    if (showLoadingText) screen->ShowLoadingText();
    if (forceVisible) screen->forceVisible(true);
    else screen->startFadeIn();
    return screen;
}

ILoadingScreen& Navigator::LoadScemeDelayed(const std::string& levelName) {
    // LoadLevel can do without a template, but this method returns a reference and so must have a
    // screen.
    if (!loadingScreenTemplate) throw std::logic_error("LoadScemeDelayed needs the loading screen template to be set.");
    _sceneToLoad = levelName;
    _loadingScreen = instantiateLoadingScreen();
    ILoadingScreen* screen = _loadingScreen.get();
    if (!screen) throw std::logic_error("The loading screen template has no loading screen component.");
    // No FadeDone handler is attached here, unlike in LoadLevel, so the end of this fade-in does
    // not call HandleFadeDone through this method.
    screen->startFadeIn();
    return *screen;
}

} // namespace KivUtils::Interface::Navigation
