#pragma once
// A stored scene-object template: a builder that instantiates a subtree at run time,
// under `parent` when given, and returns its root.

#include <functional>

namespace platform {
class SceneObject;
}

namespace KivUtils::Common {

using TemplateObject = std::function<platform::SceneObject&(platform::SceneObject* parent)>;

} // namespace KivUtils::Common
