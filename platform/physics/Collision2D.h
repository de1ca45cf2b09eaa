#pragma once
// What a component learns when its object's collider starts or stops touching another one.

#include "core/Math.h"
#include "core/Ref.h"

#include <vector>

namespace platform {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vec2 point;       // world position
    Vec2 normal;      // unit vector pointing away from the other collider, into this one
    float separation; // negative while the shapes overlap
};

struct Collision2D {
    Ref<Collider2D> collider;         // the other object's collider
    Ref<Collider2D> otherCollider;    // this object's collider
    Ref<Rigidbody2D> rigidbody;       // the other collider's body, empty without one
    Ref<Rigidbody2D> otherRigidbody;  // this collider's body, empty without one
    std::vector<ContactPoint2D> contacts; // empty when the contact ends
    Vec2 relativeVelocity;            // this body's velocity minus the other's, before the impact

    // The other collider's object, or none once it is destroyed.
    SceneObject* sceneObject() const;
};

} // namespace platform
