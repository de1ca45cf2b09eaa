#pragma once
// The 2D physics back-end: owns the world, steps it at the fixed step, moves the objects of
// rigid bodies and delivers trigger and collision notifications after each step.

#include "core/Subsystem.h"

#include <memory>

namespace platform {

namespace internal {
class PhysicsWorld;
}

class PhysicsSubsystem final : public Subsystem {
public:
    PhysicsSubsystem();
    ~PhysicsSubsystem() override;

    void physicsStep(double dt) override;
    // Physics steps run so far (each one physicsStep call).
    long long stepCount() const { return _steps; }

private:
    std::unique_ptr<internal::PhysicsWorld> _world;
    long long _steps = 0;
};

} // namespace platform
