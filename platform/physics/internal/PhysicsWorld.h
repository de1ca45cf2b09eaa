#pragma once
// The physics world behind colliders, rigid bodies, queries and the physics back-end.
// Internal to the physics module: only its .cpp files include it.

#include "core/Math.h"
#include "core/Ref.h"
#include "core/Transform.h"
#include "physics/Collision2D.h"
#include "physics/RaycastHit2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace platform {
class Collider2D;
class Rigidbody2D;
} // namespace platform

namespace platform::internal {

class PhysicsWorld;
struct BodyState;

// Where a collider stands in the world: its fixture and the body carrying it.
struct ColliderState {
    Ref<Collider2D> owner;
    std::uint64_t id = 0;          // the collider's instance id (ordering, contact pairs)
    PhysicsWorld* world = nullptr; // set while the collider takes part
    b2Fixture* fixture = nullptr;  // none while the shape is empty
    b2Body* ownBody = nullptr;     // the static body of a collider without a rigid body
    BodyState* attached = nullptr; // the rigid body carrying the fixture, if any
    bool needsBuild = true;
    Affine2D builtShape;           // collider space -> body space, as the fixture was built
    Affine2D builtWorld;           // the collider's world transform at the last sync
    Vec3 builtBodyPose{0, 0, 0};   // the carrying body's pose at the last sync
    std::uint64_t parentChain = 0; // identity of the object's parents at the last sync
    Vec3 ownPose{0, 0, 0};         // x, y, degrees of ownBody as last placed
    float z = 0;                   // world depth, for the order of query results
};

// A rigid body's Box2D body and the transform pose it was last matched with.
struct BodyState {
    Ref<Rigidbody2D> owner;
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    Vec3 syncedPose{0, 0, 0}; // x, y, degrees as the transform read at the last match
    bool massDirty = true;
    std::vector<ColliderState*> colliders;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();
    static PhysicsWorld& require(); // throws without a running world

    Vec2 gravity() const;
    void gravity(Vec2 value);

    // Colliders take part while enabled; leaving ends their contacts at once (`notify`:
    // telling both sides, while the collider still exists).
    void addCollider(ColliderState& c);
    void removeCollider(ColliderState& c, bool notify);
    void colliderChanged(ColliderState& c);

    // A rigid body's Box2D body lives from awake to destruction, switched on and off.
    void createBody(Rigidbody2D& rb, BodyState& b);
    void destroyBody(BodyState& b);
    void bodyEnabledChanged(BodyState& b);
    void bodyTypeChanged(BodyState& b);
    void applyMass(BodyState& b);
    void syncBody(BodyState& b);

    // Brings bodies and fixtures in line with the transforms (cheap when nothing moved).
    void sync();
    void step(double dt);

    std::vector<Collider2D*> overlapPointAll(Vec2 point);
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance);
    bool contains(ColliderState& c, Vec2 point);
    Rect bounds(ColliderState& c);

private:
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct ContactEvent {
        EventKind kind;
        Ref<Collider2D> a, b;
        std::vector<ContactPoint2D> contacts; // normals point into a
        Vec2 velocityA, velocityB;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool announced = false; // its enter went out: only then does an exit follow
        std::uint64_t seen = 0;
    };
    struct Touching {
        ColliderState* a;
        ColliderState* b;
        bool trigger;
        b2Contact* contact; // none for overlaps found by hand
    };
    class Listener;

    void syncCollider(ColliderState& c);
    void buildFixture(ColliderState& c, BodyState* attachTo, b2Body& body, const Affine2D& shape);
    void dropFixture(ColliderState& c);
    void writeBack();
    void findKinematicTriggers(std::vector<Touching>& out);
    void collectContacts(std::vector<ContactEvent>& events);
    ContactEvent enterEvent(const Touching& t, bool swapped) const;
    static ContactEvent exitEvent(const Pair& p);
    void endPairsOf(const ColliderState& c, std::vector<ContactEvent>& events);
    void deliver(const std::vector<ContactEvent>& events);
    void notify(const ContactEvent& e, bool fromB);
    float reach(Vec2 origin) const;
    std::vector<ColliderState*> statesAt(Vec2 point);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    std::vector<ColliderState*> _colliders;
    std::vector<BodyState*> _bodies;
    std::map<PairKey, Pair> _pairs;
    std::uint64_t _stepId = 0;
    std::uint64_t _syncedChanges = 0;
    bool _dirty = true;
    bool _bodiesChanged = false;
    PhysicsWorld* _previous = nullptr;
};

} // namespace platform::internal
