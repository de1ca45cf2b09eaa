/*
 * Connects the collider components to the physics world through a ColliderState, whose world
 * pointer is set only while the collider is registered. Enabling registers it and disabling
 * removes it. Setters store their value and mark the shape, and the world rebuilds it at its next
 * sync.
 */
#include "physics/Collider2D.h"

#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "physics/Collision2D.h"
#include "physics/Rigidbody2D.h"
#include "physics/internal/PhysicsWorld.h"

#include <stdexcept>

namespace platform {

using internal::PhysicsWorld;

Collider2D::Collider2D(Shape shape, Vec2 offset)
    : _shape(shape), _offset(offset), _state(std::make_unique<internal::ColliderState>()) {
    _state->owner = this;
    _state->id = instanceId();
}

Collider2D::~Collider2D() {
    // Normally gone already (onDisable); this covers objects freed without their hooks.
    if (_state->world) _state->world->removeCollider(*_state, false);
}

void Collider2D::onEnable() {
    if (auto* world = PhysicsWorld::current()) world->addCollider(*_state);
}

void Collider2D::onDisable() {
    if (_state->world) _state->world->removeCollider(*_state, true);
}

void Collider2D::isTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    shapeChanged();
}

void Collider2D::offset(Vec2 value) {
    _offset = value;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    // Without a world there is nothing to mark, because addCollider asks for a build anyway.
    if (_state->world) _state->world->colliderChanged(*_state);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!_state->world) return nullptr;
    // The carrying body is chosen during a sync, so a collider just enabled or moved to another
    // parent needs one before the answer is right.
    _state->world->sync();
    return _state->attached ? _state->attached->owner.get() : nullptr;
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
    return _state->world && _state->world->contains(*_state, worldPoint);
}

Rect Collider2D::bounds() const { return _state->world ? _state->world->bounds(*_state) : Rect{}; }

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : Collider2D(Shape::Box, offset) { this->size(size); }

void BoxCollider2D::size(Vec2 value) {
    // Written as a negated >= so that NaN is refused too; a plain < 0 would let it through.
    if (!(value.x >= 0) || !(value.y >= 0)) throw std::invalid_argument("Collider size must not be negative.");
    _size = value;
    shapeChanged();
}

CircleCollider2D::CircleCollider2D(float radius, Vec2 offset) : Collider2D(Shape::Circle, offset) {
    this->radius(radius);
}

void CircleCollider2D::radius(float value) {
    if (!(value >= 0)) throw std::invalid_argument("Collider radius must not be negative.");
    _radius = value;
    shapeChanged();
}

SceneObject* Collision2D::sceneObject() const {
    auto* c = collider.get();
    return c ? &c->sceneObject() : nullptr;
}

} // namespace platform
