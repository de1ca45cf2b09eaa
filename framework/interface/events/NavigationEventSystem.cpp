/*
 * Keeps the current navigation event system in one static slot and ties it to a manager object in
 * the scene. getInstance creates system and manager on demand; a manager's destruction calls
 * reset, which empties the system, retires it and installs a new one. Handlers must then subscribe
 * again, and the new system gets its manager at the next getInstance call.
 */
#include "interface/events/NavigationEventSystem.h"

#include "common/StaticSlot.h"
#include "core/SceneObject.h"
#include "interface/events/NavigationEventManager.h"
#include "interface/navigation/Navigator.h"

namespace KivUtils::Interface::Events {

namespace {
struct SystemSlot {
    std::unique_ptr<NavigationEventSystem> system;
    // Systems replaced by reset stay alive until the slot goes: a handler may still be
    // running on the old one when its manager is destroyed.
    std::vector<std::unique_ptr<NavigationEventSystem>> retired;
    platform::Ref<NavigationEventManager> lastManager;
};
SystemSlot& slot() { return Common::staticSlot<SystemSlot>(); }
} // namespace

NavigationEventSystem& NavigationEventSystem::getInstance() {
    auto& s = slot();
    if (!s.system) s.system = std::make_unique<NavigationEventSystem>();
    s.system->checkOrCreateManager();
    return *s.system;
}

NavigationEventSystem* NavigationEventSystem::instance() { return slot().system.get(); }

void NavigationEventSystem::reset() {
    auto& s = slot();
    if (s.system) {
        s.system->NavigationStartEvent.clear();
        s.system->NavigationCompleteEvent.clear();
        s.system->_manager.reset();
        s.retired.push_back(std::move(s.system));
    }
    // The slot is refilled at once, so instance() does not return null after a reset.
    s.system = std::make_unique<NavigationEventSystem>();
}

void NavigationEventSystem::checkOrCreateManager() {
    if (_manager) return;
    auto& object = platform::SceneObject::create(MANAGER_OBJECT_NAME);
    // Constructing the component also records it in lastManager, which is what
    // NavigationEventManager::Instance returns.
    _manager = &object.addComponent<NavigationEventManager>();
}

void NavigationEventSystem::dispatchNavivigationStartEvent(const NavigationParamsPtr& param) {
    // Called for its side effect: the navigator must be attached before the empty check below, or
    // a request with no other handler would be dropped.
    Navigation::Navigator::getInstance();
    if (!NavigationStartEvent.empty()) NavigationStartEvent.raise(param);
}

void NavigationEventSystem::dispatchNavivigationCompleteEvent(const NavigationParamsPtr& param) {
    if (!NavigationCompleteEvent.empty()) NavigationCompleteEvent.raise(param);
}

NavigationEventManager::NavigationEventManager() { slot().lastManager = this; }

NavigationEventManager* NavigationEventManager::Instance() { return slot().lastManager.get(); }

void NavigationEventManager::onDestroy() { NavigationEventSystem::reset(); }

} // namespace KivUtils::Interface::Events
