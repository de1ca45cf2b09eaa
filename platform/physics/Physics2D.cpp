/*
 * Forwards the static calls to the current PhysicsWorld, whose require() throws when there is
 * none. The single-result queries run the full query and take its first entry, so they rely on the
 * order in which the world sorts its results.
 */
#include "physics/Physics2D.h"

#include "core/SceneManager.h"
#include "physics/internal/PhysicsWorld.h"

namespace platform {

using internal::PhysicsWorld;

Vec2 Physics2D::gravity() { return PhysicsWorld::require().gravity(); }
void Physics2D::gravity(Vec2 value) {
    PhysicsWorld& world = PhysicsWorld::require();
    // A scene's gravity (a game's) is not the next scene's: the first change records the value before it.
    restoreWhenSceneGoes("physics gravity", [before = world.gravity()] {
        // The world may be gone by the time the scene goes, so this asks current() and does not
        // throw as require() would.
        if (auto* w = PhysicsWorld::current()) w->gravity(before);
    });
    world.gravity(value);
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) { return PhysicsWorld::require().overlapPointAll(point); }

Collider2D* Physics2D::overlapPoint(Vec2 point) {
    auto all = overlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    return PhysicsWorld::require().raycastAll(origin, direction, distance);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
    auto all = raycastAll(origin, direction, distance);
    return all.empty() ? RaycastHit2D{} : std::move(all.front());
}

void Physics2D::syncTransforms() { PhysicsWorld::require().sync(); }

} // namespace platform
