#pragma once
// Queries on the running 2D physics world and its settings. Colliders moved by code are
// brought up to date before every query. Without a running world (no runtime) these throw.

#include "core/Math.h"
#include "physics/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace platform {

class Collider2D;

class Physics2D {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // World gravity in units per second squared; (0, -9.81) at start. Changed while a scene
    // is loaded, it goes back to what it was when that scene goes.
    static Vec2 gravity();
    static void gravity(Vec2 value);

    // Every collider that contains the point, lowest z first (then oldest first).
    static std::vector<Collider2D*> overlapPointAll(Vec2 point);
    static Collider2D* overlapPoint(Vec2 point);

    // Every collider the ray meets within `distance`, nearest first; colliders that contain
    // the origin are hits at distance 0. A zero direction finds only those.
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = Infinity);
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = Infinity);

    // Applies transform changes made by code now (queries and steps do this themselves).
    static void syncTransforms();
};

} // namespace platform
