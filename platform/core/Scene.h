#pragma once
// A loaded scene: the root objects it owns. While its builder runs the scene is an
// inactive holder: its roots stay inactive and nothing in it wakes; once the builder
// returns, the roots wake in their order, each subtree in tree order (as a template does).

#include "core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // True while the scene's builder runs (its objects read as inactive meanwhile).
    bool building() const { return _building; }

    // A new root object of this scene, or a child of `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    std::size_t rootCount() const { return _roots.size(); }
    SceneObject& root(std::size_t i) const { return *_roots[i]; }
    std::vector<SceneObject*> roots() const;

    // By name among active objects (a path with '/' starts at a root); null when absent.
    SceneObject* find(std::string_view name) const;
    SceneObject* findIncludingInactive(std::string_view name) const;

    template <class T> std::vector<T*> componentsOfType(bool includeInactive = true) const {
        std::vector<T*> out;
        for (auto& r : _roots) {
            auto part = r->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <class T> T* componentOfType(bool includeInactive = false) const {
        for (auto& r : _roots)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Destroys every object of the scene at once.
    void clear();

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    std::unique_ptr<SceneObject> takeRoot(SceneObject& object);
    void addRoot(std::unique_ptr<SceneObject> object, int index = -1);
    std::vector<std::unique_ptr<SceneObject>>& rootList() { return _roots; }
    // Lets go of the roots: they wake in order.
    void finishBuilding();
    // A root that joined this scene while it was held elsewhere wakes as this scene's roots do.
    void wakeRoot(SceneObject& root);

    std::string _name;
    bool _building = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace platform
