/*
 * Implements the object tree: a parent owns its children and components, and children point back
 * to parent and scene without owning them. `_activeInHierarchy` caches whether an object and
 * everything above it are active, a scene under construction counting as inactive. When that
 * changes, updateActiveInHierarchy walks down the tree, waking components the first time and
 * enabling or disabling them. Those hooks may destroy or move almost anything, so the walks hold
 * `Ref` handles and check them again after each call.
 */
#include "core/SceneObject.h"

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

SceneObject::SceneObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    _children.clear();
    _components.clear();
}

// Without a parent the object joins the active scene, so one created by a running builder starts
// inactive like the scene's other roots.
SceneObject& SceneObject::create(std::string name, SceneObject* parent) {
    if (parent) return parent->scene()->createObject(std::move(name), parent);
    return Engine::current().scenes().activeScene().createObject(std::move(name));
}

SceneObject* SceneObject::find(std::string_view name) {
    for (Scene* s : Engine::current().scenes().loadedScenes())
        if (auto* o = s->find(name)) return o;
    return nullptr;
}

// A component whose destruction has begun but which still has its object does not count as gone.
bool SceneObject::isGone(const Component& c) { return c._destroying && !c._object; }

void SceneObject::attach(std::unique_ptr<Component> component) {
    if (_destroying) throw std::logic_error("Cannot add a component to an object that is being destroyed.");
    Component& c = *component;
    c._object = this;
    _components.push_back(std::move(component));
    Engine& engine = Engine::current();
    engine.registerComponent(c);
    // On an inactive object no hook runs now; updateActiveInHierarchy wakes the component when the
    // object first becomes active.
    if (_activeInHierarchy) {
        Ref<Component> alive(c); // a hook may destroy it (or its object)
        // Set before the hook: if awake switches its own object off and on, the nested walk must
        // not wake the component twice.
        c._awoken = true;
        ComponentCalls::guarded(c, ComponentCalls::awake);
        // Awake may have destroyed or disabled the component, or deactivated its object; in each
        // case it must not be enabled here.
        if (alive && c._enabled && !c._destroying && c._object->_activeInHierarchy) {
            c.enterEnabled();
            if (alive) engine.queueStart(c);
        }
    }
}

void SceneObject::destroyComponent(Component& component) { Engine::current().destroyImmediate(component); }

// Under an inactive parent only the flag changes; the hooks wait until the parent becomes active.
void SceneObject::setActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    updateActiveInHierarchy(activeAbove());
}

bool SceneObject::activeAbove() const {
    if (_parent) return _parent->_activeInHierarchy;
    return !_scene || !_scene->building();
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // An unchanged result ends the walk for the whole subtree, since the children depend only on
    // this value. An object switched off by itself thus stays off, children included, when its
    // parent activates.
    if (now == _activeInHierarchy) return;
    // Stored before any hook runs, so a component added by a hook is woken by attach, although it
    // is absent from the list copied below.
    _activeInHierarchy = now;
    Engine& engine = Engine::current();
    // Handles: hooks may add components, or destroy them, this object or its children.
    Ref<SceneObject> self(this);
    std::vector<Ref<Component>> comps;
    comps.reserve(_components.size());
    for (auto& c : _components) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!self) return;
        if (!c || c->_destroying) continue;
        if (now) {
            if (!c->_awoken) {
                c->_awoken = true;
                ComponentCalls::guarded(*c, ComponentCalls::awake);
            }
            // The member is read again because a hook may have called setActive(false); the
            // remaining components are then woken but not enabled.
            if (ref && c->_enabled && _activeInHierarchy) {
                c->enterEnabled();
                if (ref) engine.queueStart(*c);
            }
        } else {
            engine.routines().stopAll(c);
            c->leaveEnabled();
        }
    }
    if (!self) return;
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(_children.size());
    for (auto& ch : _children) kids.emplace_back(ch.get());
    for (auto& ch : kids) {
        if (!self) return;
        // Passes the current state, not `now`: if a hook has deactivated this object meanwhile,
        // the children must not wake under it.
        if (ch) ch->updateActiveInHierarchy(_activeInHierarchy);
    }
}

void SceneObject::setScene(Scene* scene) {
    _scene = scene;
    for (auto& ch : _children) ch->setScene(scene);
}

SceneObject& SceneObject::child(std::size_t index) const {
    if (index >= _children.size()) throw std::out_of_range("Transform child out of bounds");
    return *_children[index];
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    auto slash = name.find('/');
    // Without a slash the length is npos, so `head` is the whole name.
    std::string_view head = name.substr(0, slash);
    for (auto& ch : _children) {
        if (ch->_name == head) {
            if (slash == std::string_view::npos) return ch.get();
            // A failed branch moves on to the next child of the same name: with two children
            // "Slot" of which only the second has "Icon", "Slot/Icon" is still found.
            if (auto* deeper = ch->findChild(name.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (auto* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Such a link would make the tree own itself in a loop, cut off from every root.
    if (parent == this || (parent && parent->isChildOf(*this)))
        throw std::logic_error("Cannot make an object a child of itself or of its own descendant.");
    // Moving into or out of a tree that is being torn down would leave half-destroyed objects.
    if (_destroying || (parent && parent->_destroying))
        throw std::logic_error("Cannot move an object into or out of one that is being destroyed.");
    // Read before the relinking, because world values depend on the parents the object has now.
    Vec3 worldPos = _transform.position();
    Vec3 worldEuler = _transform.eulerAngles();
    Vec3 worldScale = _transform.lossyScale();

    // Owns the object while it is in neither list; the checks that throw come before this point.
    std::unique_ptr<SceneObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        // Relies on a child being in its parent's list; the result of the search is not tested.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = _scene->takeRoot(*this);
    }
    _parent = parent;
    Transform::noteChange(); // the world pose of the whole subtree may have changed
    if (parent) {
        if (parent->_scene != _scene) setScene(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->addRoot(std::move(self));
    }
    if (worldPositionStays) {
        _transform.position(worldPos);
        _transform.eulerAngles(worldEuler);
        // Local scale is world scale divided by the parent's: world 6 under a parent of 2 gives 3.
        // On an axis where the parent's scale is 0, the world value is taken as it is.
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3::one();
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform.localScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Comes last, so that hooks find the object already in its new place with its final pose.
    updateActiveInHierarchy(activeAbove());
}

int SceneObject::siblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void SceneObject::siblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int from = siblingIndex();
    // With four siblings, 10 becomes 3 and -1 becomes 0.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[std::size_t(from)]);
    list.erase(list.begin() + from);
    // `to` is the final position, as the object has already been taken out: moving A to 2 in A, B,
    // C, D leaves B, C, D and then gives B, C, A, D.
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::setAsLastSibling() {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    siblingIndex(int(list.size()) - 1);
}

} // namespace platform
