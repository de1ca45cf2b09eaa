#pragma once
// The single navigator: every scene change goes through it, by name or by a navigation
// start event. While a loading screen template is set it covers each change with a loading
// screen; without one it loads at once.

#include "common/TemplateObject.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "interface/ILoadingScreen.h"
#include "interface/events/NavigationEventSystem.h"

#include <functional>
#include <memory>
#include <string>


namespace KivUtils::Interface::Navigation {

class Navigator {
public:
    static constexpr const char* INTERFACE_SCENE = "Interface";
    static constexpr const char* CAPITOL_SCENE = "Interface_Capitol";
    static constexpr const char* DIFFICULTY_SCENE = "DifficultySelector";
    static constexpr const char* PLAYER_SCENE = "VideoPlayer";
    static constexpr const char* FORCED_LOADING_SCREEN_NAME = "FORCED_LOADING_SCREEN";
    static constexpr const char* LOADED_SCENE_KEY = "LOADED_SCENE";

    // Creates the navigator when there is none and attaches it to the current scene's
    // navigation event system.
    static Navigator& getInstance();
    // The navigator or none; creates nothing.
    static Navigator* instance();

    void registerEvents();

    // T: the component kind on each template instance that implements ILoadingScreen.
    template <class T> void setLoadingScreenTemplate(Common::TemplateObject templ) {
        setLoadingScreenTemplate(std::move(templ), [](platform::SceneObject& o) -> Found {
            T* c = o.getComponent<T>();
            return {c, c};
        });
    }

    bool LoadLevel(const std::string& levelName);
    // The next LoadLevel shows its loading screen at once instead of fading it in: for the
    // first load of the run, where the view holds nothing yet.
    void coverNextLoadAtOnce() { _coverAtOnce = true; }
    void HandleNavigationEvent(const Events::NavigationParamsPtr& param);
    void HandleFadeDone(ILoadingScreen& loadingScreen, int fState);
    ILoadingScreen* ShowLoadingScreenTillNextScene(bool showLoadingText, bool forceVisible);
    // Needs the template (std::logic_error otherwise); the caller drives the rest.
    ILoadingScreen& LoadScemeDelayed(const std::string& levelName);
    bool canLoadInterface() const;

    const std::string& sceneToLoad() const { return _sceneToLoad; }
    std::string currentScene() const;
    bool isLoading() const { return !_sceneToLoad.empty(); }
    bool hasLoadingScreenTemplate() const { return bool(loadingScreenTemplate); }
    ILoadingScreen* loadingScreen() const;
    ILoadingScreen* forcedLoadingScreen() const;
    Events::NavigationEventSystem* navigationEventSystem() const { return _navigationEventSystem; }

    // The navigation under way or last finished.
    Events::NavigationParamsPtr currentNavParam;

private:
    struct Found {
        platform::Component* component = nullptr;
        ILoadingScreen* screen = nullptr;
    };
    // A loading screen component, read as none once it is destroyed.
    struct ScreenRef {
        platform::Ref<platform::Component> component;
        ILoadingScreen* screen = nullptr;
        ILoadingScreen* get() const { return component ? screen : nullptr; }
    };
    using ComponentLookup = std::function<Found(platform::SceneObject&)>;

    void setLoadingScreenTemplate(Common::TemplateObject templ, ComponentLookup lookup);
    ScreenRef instantiateLoadingScreen();
    static platform::Routine WaitForConnectivityCheck();

    std::string _sceneToLoad;
    Events::NavigationEventSystem* _navigationEventSystem = nullptr;
    Common::TemplateObject loadingScreenTemplate;
    ComponentLookup componentType;
    ScreenRef _loadingScreen;
    ScreenRef _forcedLoadingScreen;
    platform::EventToken _fadeDoneToken = 0;
    bool _coverAtOnce = false;
};

} // namespace KivUtils::Interface::Navigation
