/*
 * Owns the physics world for its whole lifetime and advances it once per physicsStep, counting the
 * calls.
 */
#include "physics/PhysicsSubsystem.h"

#include "physics/internal/PhysicsWorld.h"

namespace platform {

PhysicsSubsystem::PhysicsSubsystem() : _world(std::make_unique<internal::PhysicsWorld>()) {}
PhysicsSubsystem::~PhysicsSubsystem() = default;

void PhysicsSubsystem::physicsStep(double dt) {
    ++_steps;
    _world->step(dt);
}

} // namespace platform
