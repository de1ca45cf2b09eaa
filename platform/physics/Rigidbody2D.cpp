/*
 * Keeps a component's physics settings in its own fields and mirrors them into a Box2D body
 * whenever one exists. Creation, removal, switching on and off, mass and pose matching go through
 * the physics world, while velocities, damping and forces go straight to the body. Both routes
 * meet in the shared BodyState, whose world and body pointers are tested first, so settings can be
 * changed before awake.
 */
#include "physics/Rigidbody2D.h"

#include "core/SceneObject.h"
#include "physics/internal/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <stdexcept>

namespace platform {

using internal::PhysicsWorld;

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : _type(type), _state(std::make_unique<internal::BodyState>()) {}

// PhysicsWorld holds raw BodyState pointers, so a body still registered must leave the world
// before _state is freed.
Rigidbody2D::~Rigidbody2D() {
    if (_state->world) _state->world->destroyBody(*_state);
}

void Rigidbody2D::awake() {
    if (auto* world = PhysicsWorld::current()) world->createBody(*this, *_state);
}

void Rigidbody2D::onEnable() {
    if (_state->world) _state->world->bodyEnabledChanged(*_state);
}

void Rigidbody2D::onDisable() {
    if (_state->world) _state->world->bodyEnabledChanged(*_state);
}

void Rigidbody2D::onDestroy() {
    if (_state->world) _state->world->destroyBody(*_state);
}

void Rigidbody2D::bodyType(RigidbodyType2D type) {
    if (_type == type) return;
    _type = type;
    if (_state->world) _state->world->bodyTypeChanged(*_state);
}

// Clearing the flag on a static body changes nothing, since it already isn't kinematic. Static set
// to true and then false ends up dynamic, not static again.
void Rigidbody2D::isKinematic(bool value) {
    if (value != isKinematic()) bodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::simulated(bool value) {
    if (_simulated == value) return;
    // Stored before the call below, which passes no flag and leaves the world to look up the new
    // state.
    _simulated = value;
    if (_state->world) _state->world->bodyEnabledChanged(*_state);
}

// With a body the simulated value is read live; _velocity holds only the last value set and goes
// stale as the body moves.
Vec2 Rigidbody2D::velocity() const {
    if (!_state->body) return _velocity;
    const b2Vec2& v = _state->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::velocity(Vec2 value) {
    _velocity = value;
    if (_state->body) _state->body->SetLinearVelocity({value.x, value.y});
}

float Rigidbody2D::angularVelocity() const {
    return _state->body ? _state->body->GetAngularVelocity() * Rad2Deg : _angularVelocity;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    if (_freezeRotation) degreesPerSecond = 0; // Box2D would still turn a body with fixed rotation
    _angularVelocity = degreesPerSecond;
    if (_state->body) _state->body->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

void Rigidbody2D::mass(float value) {
    // The negated comparison also rejects NaN, which a plain value <= 0 test would let through.
    if (!(value > 0) || !std::isfinite(value)) throw std::invalid_argument("Rigidbody2D mass must be greater than zero.");
    _mass = value;
    if (_state->world) _state->world->applyMass(*_state);
}

void Rigidbody2D::gravityScale(float value) {
    _gravityScale = value;
    if (_state->body) _state->body->SetGravityScale(value);
}

void Rigidbody2D::drag(float value) {
    _drag = value;
    if (_state->body) _state->body->SetLinearDamping(value);
}

void Rigidbody2D::angularDrag(float value) {
    _angularDrag = value;
    if (_state->body) _state->body->SetAngularDamping(value);
}

void Rigidbody2D::freezeRotation(bool value) {
    _freezeRotation = value;
    // Unfreezing later therefore doesn't bring the earlier spin back.
    if (value) _angularVelocity = 0;
    if (!_state->body) return;
    _state->body->SetFixedRotation(value); // this resets the mass to the shapes' own
    _state->world->applyMass(*_state);
}

Vec2 Rigidbody2D::position() const {
    if (!_state->body) return transform().position().xy();
    _state->world->syncBody(*_state); // the transform may have been moved by code
    const b2Vec2& p = _state->body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::position(Vec2 value) {
    Transform& t = transform();
    // Depth is kept: an object at z 5 given {1, 2} lands at (1, 2, 5).
    t.position({value.x, value.y, t.position().z});
    if (_state->world) _state->world->syncBody(*_state);
}

float Rigidbody2D::rotation() const {
    if (!_state->body) return transform().eulerAngles().z;
    _state->world->syncBody(*_state);
    return _state->body->GetAngle() * Rad2Deg;
}

void Rigidbody2D::rotation(float degrees) {
    Transform& t = transform();
    Vec3 e = t.eulerAngles();
    t.eulerAngles({e.x, e.y, degrees});
    if (_state->world) _state->world->syncBody(*_state);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not queued for later.
    if (!_state->body) return;
    // With mass 2, an impulse of 4 adds 2 to the velocity at once, while a force of 4 adds 0.04
    // over a 0.02 s step. Passing true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        _state->body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        _state->body->ApplyForceToCenter({force.x, force.y}, true);
}

} // namespace platform
