#pragma once
// A template object: a stored builder that makes a subtree on demand, the way an author's
// prefab would. The whole subtree is built before any of its components wakes up.

#include "core/Math.h"

#include <functional>
#include <string>

namespace platform {

class SceneObject;

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    explicit operator bool() const { return bool(_builder); }
    const std::string& name() const { return _name; }

    // Under `parent` (keeping the local placement the builder gave), or as a root of the
    // active scene. Throws std::logic_error for an empty template.
    SceneObject& instantiate(SceneObject* parent = nullptr) const;
    // At a world position.
    SceneObject& instantiate(Vec3 position, SceneObject* parent = nullptr) const;

private:
    std::string _name;
    Builder _builder;
};

} // namespace platform
