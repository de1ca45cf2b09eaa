#pragma once
// Finding the objects of a built layout by path ("Controls/Play", relative to the layout's
// root; "" is the root itself) and their components. A missing object or component is an
// error on the console naming the path and the layout, and the result is null, so a
// controller can check and carry on.

#include "core/SceneObject.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

// The object at `path` under `root`, or null (logged).
SceneObject* bindObject(SceneObject& root, std::string_view path);

namespace layout_detail {
void reportMissingComponent(SceneObject& root, std::string_view path, const std::type_info& type);
}

// The first component of type T on the object at `path`, or null (logged).
template <class T> T* bind(SceneObject& root, std::string_view path) {
    SceneObject* object = bindObject(root, path);
    if (!object) return nullptr;
    if (T* component = object->getComponent<T>()) return component;
    layout_detail::reportMissingComponent(root, path, typeid(T));
    return nullptr;
}

// The name of the layout a root (or an object inside it) was built from, for messages;
// "(no layout)" for an object not built from one.
std::string layoutNameOf(const SceneObject& object);

} // namespace platform
