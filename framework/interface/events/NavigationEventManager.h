#pragma once
// Ties the navigation event system to the current scene: when this component goes with
// its scene, the system is reset. It also hosts the navigator's frame routines.

#include "core/Component.h"

namespace KivUtils::Interface::Events {

class NavigationEventManager : public platform::Component {
public:
    NavigationEventManager();
    // The most recently created manager, or none.
    static NavigationEventManager* Instance();

protected:
    void onDestroy() override;
};

} // namespace KivUtils::Interface::Events
