#pragma once
// A 2D collider: a shape that follows its object's world transform (position, z rotation,
// scale). Point and ray queries find it; touching another collider is reported to the
// components of both objects. Colliders of inactive objects and disabled colliders take no part.

#include "core/Component.h"
#include "core/Math.h"

#include <memory>

namespace platform {

class Rigidbody2D;
namespace internal {
struct ColliderState;
class PhysicsWorld;
} // namespace internal

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports overlaps (onTriggerEnter2D/Exit2D) and never pushes anything.
    bool isTrigger() const { return _isTrigger; }
    void isTrigger(bool value);
    // Centre of the shape in the object's local space.
    Vec2 offset() const { return _offset; }
    void offset(Vec2 value);

    // The rigid body that carries this collider (on its object or a parent), or none.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside; false while the collider takes no part.
    bool overlapPoint(Vec2 worldPoint) const;
    // World-space bounding box; empty while the collider takes no part.
    Rect bounds() const;

protected:
    enum class Shape { Box, Circle };
    Collider2D(Shape shape, Vec2 offset);
    // The shape's settings changed: rebuilt before the next step or query.
    void shapeChanged();

    Vec2 _size{1, 1};     // box
    float _radius = 0.5f; // circle

private:
    friend class internal::PhysicsWorld;

    void onEnable() final;
    void onDisable() final;

    Shape _shape;
    Vec2 _offset;
    bool _isTrigger = false;
    std::unique_ptr<internal::ColliderState> _state;
};

} // namespace platform
