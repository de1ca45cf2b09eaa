#pragma once
// The navigation start and complete events of the current scene. The system lives as long
// as its scene's manager object; a fresh one (with no handlers) takes over after that.

#include "core/Event.h"
#include "core/Ref.h"
#include "interface/events/NavigationEventParams.h"

#include <memory>

namespace KivUtils::Interface::Events {

class NavigationEventManager;

using NavigationParamsPtr = std::shared_ptr<NavigationEventParams>;

class NavigationEventSystem {
public:
    static constexpr const char* MANAGER_OBJECT_NAME = "NAVIGATION_EVENT_MANAGER";

    // Creates the system when there is none, makes sure the current scene has its
    // manager object, and returns it.
    static NavigationEventSystem& getInstance();
    // The current system or none; creates nothing.
    static NavigationEventSystem* instance();
    // Clears both events and the manager of the current system; a fresh system takes over.
    static void reset();

    void checkOrCreateManager();
    NavigationEventManager* manager() const { return _manager.get(); }

    // Attaches the navigator to this system first.
    void dispatchNavivigationStartEvent(const NavigationParamsPtr& param);
    void dispatchNavivigationCompleteEvent(const NavigationParamsPtr& param);

    platform::Event<const NavigationParamsPtr&> NavigationStartEvent;
    platform::Event<const NavigationParamsPtr&> NavigationCompleteEvent;

private:
    platform::Ref<NavigationEventManager> _manager;
};

} // namespace KivUtils::Interface::Events
