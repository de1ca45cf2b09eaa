#pragma once
// A 2D rigid body: moves its object (and the colliders on it and its children) by the
// simulation. Dynamic bodies fall and are pushed; kinematic ones move only by their velocity;
// static ones stay put. A body that is disabled, on an inactive object or not `simulated`
// takes no part, nor do its colliders. Collisions need a dynamic body on one side: a
// kinematic body passes through static and kinematic colliders without a contact, but it
// does enter and leave triggers (and a kinematic trigger notices what it passes over).
// Colliders without a rigid body never touch each other.

#include "core/Component.h"
#include "core/Math.h"

#include <memory>

namespace platform {

namespace internal {
struct BodyState;
class PhysicsWorld;
} // namespace internal

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    void bodyType(RigidbodyType2D type);
    bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }
    void isKinematic(bool value); // kinematic, or dynamic
    bool simulated() const { return _simulated; }
    void simulated(bool value);

    Vec2 velocity() const;
    void velocity(Vec2 value);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void angularVelocity(float degreesPerSecond);
    float mass() const { return _mass; }
    void mass(float value); // throws unless greater than zero
    float gravityScale() const { return _gravityScale; }
    void gravityScale(float value);
    float drag() const { return _drag; }
    void drag(float value);
    float angularDrag() const { return _angularDrag; }
    void angularDrag(float value);
    bool freezeRotation() const { return _freezeRotation; }
    void freezeRotation(bool value);

    // The body's world pose; setting it moves the object at once.
    Vec2 position() const;
    void position(Vec2 value);
    float rotation() const; // degrees
    void rotation(float degrees);

    // Applied during the next physics step (forces are cleared after each step); an impulse
    // changes the velocity at once. Only dynamic bodies respond.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

private:
    friend class internal::PhysicsWorld;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void applySettings();

    RigidbodyType2D _type;
    bool _simulated = true;
    float _mass = 1;
    float _gravityScale = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    Vec2 _velocity;          // kept while there is no body
    float _angularVelocity = 0;
    std::unique_ptr<internal::BodyState> _state;
};

} // namespace platform
