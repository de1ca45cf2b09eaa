#pragma once
// A scene object: a name, an active flag, a transform, components and ordered children.

#include "core/ComponentCast.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class Component;
class Scene;

class SceneObject final : public Object {
public:
    // Creates an object in the active scene, or under `parent` when given.
    static SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // The first active object with this name in any loaded scene; a name with '/' is a path.
    static SceneObject* find(std::string_view name);

    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void name(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void tag(std::string t) { _tag = std::move(t); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool isDestroying() const { return _destroying; }

    // Hierarchy.
    SceneObject* parent() const { return _parent; }
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return _children.size(); }
    SceneObject& child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const; // direct child by name, or a path "a/b"
    int siblingIndex() const;
    void siblingIndex(int index);
    void setAsFirstSibling() { siblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const SceneObject& ancestor) const;

    // Components.
    template <class T, class... A> T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (auto& c : _components)
            if (auto* t = componentCast<T>(c.get()); t && !isGone(*c)) return t;
        return nullptr;
    }
    template <class T> T& getOrAddComponent() {
        if (auto* t = getComponent<T>()) return *t;
        return addComponent<T>();
    }
    template <class T> bool removeComponent() {
        if (auto* t = getComponent<T>()) {
            destroyComponent(*t);
            return true;
        }
        return false;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = componentCast<T>(c.get()); t && !isGone(*c)) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth first in child order.
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return _components.size(); }
    Component& componentAt(std::size_t i) const { return *_components[i]; }

    // Destroys a component at once (its hooks run before it goes).
    void destroyComponent(Component& component);

private:
    friend class Scene;
    friend class Engine;
    SceneObject(std::string name, Scene* scene);

    void attach(std::unique_ptr<Component> component);
    static bool isGone(const Component& c);
    void updateActiveInHierarchy(bool parentActive);
    // The parent's activity; for a root, whether its scene lets it be active (not while building).
    bool activeAbove() const;
    void setScene(Scene* scene);
    template <class T> void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = componentCast<T>(c.get()); t && !isGone(*c)) out.push_back(t);
        for (auto& ch : _children) ch->template collect<T>(out, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    Transform _transform{*this};
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
};

} // namespace platform
