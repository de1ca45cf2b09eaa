#include "core/Template.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

#include <stdexcept>

namespace platform {

SceneObject& Template::instantiate(SceneObject* parent) const {
    if (!_builder) throw std::logic_error("The template to instantiate is empty.");
    // Built under an inactive holder so that no component wakes before the subtree is whole;
    // moving it to its place then wakes everything at once, in tree order.
    SceneObject& holder = SceneObject::create("(template holder)", parent);
    holder.setActive(false);
    SceneObject& root = SceneObject::create(_name, &holder);
    try {
        _builder(root);
    } catch (...) {
        Engine::current().destroyImmediate(holder);
        throw;
    }
    root.setParent(parent, false);
    Engine::current().destroyImmediate(holder);
    return root;
}

SceneObject& Template::instantiate(Vec3 position, SceneObject* parent) const {
    SceneObject& root = instantiate(parent);
    root.transform().position(position);
    return root;
}

} // namespace platform
