/*
 * Forwards 2D physics callbacks to this component's events within the same call. Trigger callbacks
 * pass their collider straight on, while collision callbacks first resolve the collider handle and
 * raise nothing when it is empty.
 */
#include "events/ColliderEventSystem.h"

#include "physics/Collider2D.h"
#include "physics/Collision2D.h"

namespace KivUtils::Events {

void ColliderEventSystem::onTriggerEnter2D(platform::Collider2D& other) { TriggerEntered.raise(*this, other); }

void ColliderEventSystem::onTriggerExit2D(platform::Collider2D& other) { TriggerExited.raise(*this, other); }

void ColliderEventSystem::onCollisionEnter2D(const platform::Collision2D& collision) {
    if (auto* other = collision.collider.get()) ColliderEntered.raise(*this, *other);
}

void ColliderEventSystem::onCollisionExit2D(const platform::Collision2D& collision) {
    if (auto* other = collision.collider.get()) ColliderExited.raise(*this, *other);
}

} // namespace KivUtils::Events
