#pragma once
// Extension operations on scene objects.

#include "core/Component.h"
#include "core/SceneObject.h"

namespace KivUtils::Common {

class SceneObjectExtension {
public:
    // The target's component of type T, added when it has none.
    template <class T> static T& GetOrAddComponent(platform::SceneObject& target) { return target.getOrAddComponent<T>(); }
};

} // namespace KivUtils::Common
