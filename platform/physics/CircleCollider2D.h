#pragma once
// A circle collider centred on `offset`. Under a non-uniform scale the radius grows with the
// larger of the two axes.

#include "physics/Collider2D.h"

namespace platform {

class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 offset = {});

    float radius() const { return _radius; }
    // Throws on a negative radius; zero takes no part.
    void radius(float value);
};

} // namespace platform
