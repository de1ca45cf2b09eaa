#pragma once
// The usual pointer-event receiver: subscribers get the clicked scene object itself.

#include "core/SceneObject.h"
#include "events/GenericMouseEvent.h"

namespace KivUtils::Events {

class MouseEventSystem : public GenericMouseEvent<platform::SceneObject> {};

} // namespace KivUtils::Events
