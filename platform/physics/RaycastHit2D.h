#pragma once
// One collider met by a ray.

#include "core/Math.h"
#include "core/Ref.h"

namespace platform {

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider; // empty: no hit
    Vec2 point;               // where the ray enters the collider (the origin when it starts inside)
    Vec2 normal;              // surface normal there (against the ray when it starts inside)
    float distance = 0;       // from the origin along the ray
    float fraction = 0;       // distance / the ray's length (0 for an unbounded ray)

    explicit operator bool() const { return collider.get() != nullptr; }
};

} // namespace platform
