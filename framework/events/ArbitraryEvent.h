#pragma once
// A single event that animations or other code fire by hand; handlers get this object.

#include "core/Component.h"
#include "core/Event.h"

namespace KivUtils::Events {

class ArbitraryEvent : public platform::Component {
public:
    platform::Event<platform::SceneObject&> Done;

    void dispatchEvent() {
        if (!Done.empty()) Done.raise(sceneObject());
    }
};

} // namespace KivUtils::Events
