#pragma once
// Object paths: the names from a root of the loaded scenes down to an object, joined by '/'
// ("Canvas/Menu/Play"), the form Scene::find accepts. When siblings share a name, each of
// them carries its place among those namesakes, counted from 0 in child order
// ("Canvas/Menu/Button[1]" is the second child named "Button"), so a path names one object.
// Roots count across the loaded scenes (the active one, then the persistent one).
// Names holding '/' cannot be named by a path.

#include <string>
#include <string_view>

namespace platform {

class SceneObject;

std::string objectPath(const SceneObject& object);

// The active object a path names, or null. A segment without an index takes the first
// namesake under which the rest of the path is found; a child whose name is literally
// "Item[1]" is taken before the second "Item".
SceneObject* findByObjectPath(std::string_view path);

} // namespace platform
