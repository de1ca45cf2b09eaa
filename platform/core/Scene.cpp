/*
 * Keeps the root objects of a scene, each owning its own subtree, and creates, finds, hands over
 * and destroys them. While `_building` is set, new roots start inactive; finishBuilding clears the
 * flag and activates them in one pass. takeRoot and addRoot are the two halves of moving a root:
 * ownership travels in the pointer between them, and neither runs any hooks.
 */
#include "core/Scene.h"

#include "core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Scene::~Scene() { clear(); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    if (parent) {
        // It would be freed with the parent without ever being told.
        if (parent->isDestroying())
            throw std::logic_error("Cannot create an object under one that is being destroyed.");
        std::unique_ptr<SceneObject> o(new SceneObject(std::move(name), parent->_scene));
        o->_parent = parent;
        o->_activeInHierarchy = parent->_activeInHierarchy;
        // The reference outlives the move: the object stays where it is on the heap even when the
        // list reallocates.
        SceneObject& ref = *o;
        parent->_children.push_back(std::move(o));
        return ref;
    }
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name), this));
    o->_activeInHierarchy = !_building;
    SceneObject& ref = *o;
    _roots.push_back(std::move(o));
    return ref;
}

void Scene::finishBuilding() {
    // Cleared before the pass, so that a root created or switched by a waking component already
    // counts as being in a live scene.
    _building = false;
    // Handles: a waking component may destroy objects or move them to another scene.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(_roots.size());
    for (auto& r : _roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r && r->_scene == this && !r->_parent) r->updateActiveInHierarchy(true);
}

void Scene::wakeRoot(SceneObject& root) {
    if (!root._parent && root._scene == this) root.updateActiveInHierarchy(!_building);
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots) out.push_back(r.get());
    return out;
}

namespace {
SceneObject* findIn(const std::vector<SceneObject*>& roots, std::string_view name, bool activeOnly) {
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = name.substr(0, slash);
        for (auto* r : roots) {
            if (r->name() != head) continue;
            auto* o = r->findChild(name.substr(slash + 1));
            if (o && (!activeOnly || o->activeInHierarchy())) return o;
        }
        return nullptr;
    }
    // Depth first in child order.
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    // Pushing in reverse makes the first sibling come off first: children a, b go on as b, a.
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        // Drops the whole subtree, since nothing below an inactive object is active.
        if (activeOnly && !o->activeInHierarchy()) continue;
        if (o->name() == name) return o;
        for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(&o->child(i));
    }
    return nullptr;
}
} // namespace

SceneObject* Scene::find(std::string_view name) const { return findIn(roots(), name, true); }
SceneObject* Scene::findIncludingInactive(std::string_view name) const { return findIn(roots(), name, false); }

void Scene::clear() {
    auto* engine = Engine::currentOrNull();
    // The list is read afresh on each pass, because destroy hooks may add or remove roots.
    while (!_roots.empty()) {
        SceneObject& last = *_roots.back();
        if (engine && !last.isDestroying()) {
            engine->destroyImmediate(last);
        } else {
            // No engine, or a destruction further up the stack is still running its hooks:
            // free it here, or this loop would never end.
            auto owned = std::move(_roots.back());
            // The object dies when `owned` leaves its block, after the emptied slot has gone, so
            // its destructors never meet a null root.
            _roots.pop_back();
        }
    }
}

// Returns null when the object is not a root here. Its `_scene` still names this scene until
// addRoot or setScene changes it.
std::unique_ptr<SceneObject> Scene::takeRoot(SceneObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == &object; });
    if (it == _roots.end()) return nullptr;
    auto o = std::move(*it);
    _roots.erase(it);
    return o;
}

// A negative or too large index appends: with three roots, 1 inserts before the second and 3 goes
// last.
void Scene::addRoot(std::unique_ptr<SceneObject> object, int index) {
    object->_parent = nullptr;
    object->setScene(this);
    if (index < 0 || index >= int(_roots.size()))
        _roots.push_back(std::move(object));
    else
        _roots.insert(_roots.begin() + index, std::move(object));
}

} // namespace platform
