#pragma once
// A rectangle collider: `size` in the object's local units, centred on `offset`.

#include "physics/Collider2D.h"

namespace platform {

class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {});

    Vec2 size() const { return _size; }
    // Throws on a negative width or height; a zero size takes no part.
    void size(Vec2 value);
};

} // namespace platform
