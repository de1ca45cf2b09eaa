/*
 * Keeps a Box2D world in line with the scene's transforms and turns its contacts into component
 * calls. Changes only set dirty marks; sync later moves bodies and rebuilds fixtures, and runs
 * before each step and each point, ray or bounds query. A step then simulates, writes the body
 * poses back to the transforms, compares the touching pairs with the known ones and delivers the
 * differences. A collider hangs on the nearest rigid body's b2Body or on a static one of its own.
 * The table _pairs is shared by stepping, removal and delivery, because handlers may change the
 * world while events go out.
 */
#include "physics/internal/PhysicsWorld.h"

#include "core/Component.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::internal {

namespace {
// The world that current() and require() give out: a new world puts itself here and remembers the
// one before.
PhysicsWorld* gCurrent = nullptr;

constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
constexpr float DefaultFriction = 0.4f;

// Reads the pointer that buildFixture stored, so a fixture must be dropped before its
// ColliderState is freed.
ColliderState* stateFrom(b2Fixture* f) { return reinterpret_cast<ColliderState*>(f->GetUserData().pointer); }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// An object's world pose as the physics sees it: x, y and the z rotation in degrees.
Vec3 poseOf(const Transform& t) {
    Vec3 p = t.position();
    return {p.x, p.y, t.eulerAngles().z};
}

bool near(float a, float b) {
    // The tolerance is 1e-5 for values up to 1 and grows with them beyond that, for example 0.001
    // at 100.
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}
bool near(const Affine2D& x, const Affine2D& y) {
    // The z translation is left out because it has no part in the flat shape.
    return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) &&
           near(x.ty, y.ty);
}

bool same(const Affine2D& x, const Affine2D& y) {
    // Exact, and with z included, so that a change of z alone still reaches the sort order of the
    // queries.
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty && x.tz == y.tz;
}

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}

Vec2 velocityOf(const ColliderState& c) {
    // A collider on its own static body counts as resting.
    if (c.fixture && c.attached) return fromB2(c.fixture->GetBody()->GetLinearVelocity());
    return {};
}

bool wantsEnabled(const Rigidbody2D& rb) { return rb.isActiveAndEnabled() && rb.simulated() && !rb.isDestroying(); }

// Sorted query results: lowest z first, then the oldest collider.
bool before(const ColliderState* x, const ColliderState* y) {
    if (x->z != y->z) return x->z < y->z;
    return x->id < y->id;
}
} // namespace

// Box2D calls this inside the step: it only records the velocities just before an impact,
// which the end of the step has already changed.
class PhysicsWorld::Listener final : public b2ContactListener {
public:
    struct Impact {
        const b2Contact* contact;
        Vec2 velocityA, velocityB;
    };
    void BeginContact(b2Contact* contact) override {
        // Sensors cause no impact, and trigger notifications carry no velocity.
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
        impacts.push_back({contact, fromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity()),
                           fromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity())});
    }
    void EndContact(b2Contact* contact) override {
        // Box2D frees an ended contact and may reuse its memory, so a leftover entry could be
        // taken for a later contact at the same address.
        std::erase_if(impacts, [contact](const Impact& i) { return i.contact == contact; });
    }
    const Impact* find(const b2Contact* contact) const {
        for (auto& i : impacts)
            if (i.contact == contact) return &i;
        return nullptr;
    }
    std::vector<Impact> impacts;
};

PhysicsWorld::PhysicsWorld()
    : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), _listener(std::make_unique<Listener>()),
      _previous(gCurrent) {
    // Sleeping bodies skip contact updates, so a collider moved onto a resting body would go
    // unnoticed; the scenes are small enough to keep every body awake.
    _world->SetAllowSleeping(false);
    _world->SetContactListener(_listener.get());
    gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
    // The states belong to the components and can outlive this world. Clearing their pointers
    // keeps later destructors and setters from calling into it, and needsBuild lets another world
    // start afresh.
    for (auto* c : _colliders) {
        c->world = nullptr;
        c->fixture = nullptr;
        c->ownBody = nullptr;
        c->attached = nullptr;
        c->needsBuild = true;
    }
    for (auto* b : _bodies) {
        b->world = nullptr;
        b->body = nullptr;
        b->colliders.clear();
    }
    _world->SetContactListener(nullptr);
    _world.reset();
    if (gCurrent == this) gCurrent = _previous;
}

PhysicsWorld* PhysicsWorld::current() { return gCurrent; }

PhysicsWorld& PhysicsWorld::require() {
    if (!gCurrent) throw std::logic_error("No physics world is running.");
    return *gCurrent;
}

Vec2 PhysicsWorld::gravity() const { return fromB2(_world->GetGravity()); }
void PhysicsWorld::gravity(Vec2 value) { _world->SetGravity(toB2(value)); }

// ---- colliders ----

void PhysicsWorld::addCollider(ColliderState& c) {
    // A second call must not list the collider twice.
    if (c.world) return;
    c.world = this;
    c.needsBuild = true;
    _colliders.push_back(&c);
    // The fixture itself is made at the next sync, so many colliders enabled together share a
    // single pass.
    _dirty = true;
}

void PhysicsWorld::removeCollider(ColliderState& c, bool notify) {
    if (c.world != this) return;
    std::vector<ContactEvent> events;
    // The exits are gathered first and delivered last, when the collider is completely out of the
    // world, because handlers may enable, disable or destroy colliders themselves. Without notify
    // the pairs simply vanish.
    endPairsOf(c, events);
    dropFixture(c);
    if (c.ownBody) {
        _world->DestroyBody(c.ownBody);
        c.ownBody = nullptr;
    }
    std::erase(_colliders, &c);
    c.world = nullptr;
    c.needsBuild = true;
    if (notify) deliver(events);
}

void PhysicsWorld::colliderChanged(ColliderState& c) {
    c.needsBuild = true;
    _dirty = true;
}

void PhysicsWorld::dropFixture(ColliderState& c) {
    if (c.fixture) {
        c.fixture->GetBody()->DestroyFixture(c.fixture);
        c.fixture = nullptr;
    }
    // Handled apart from the fixture, since a collider with an empty shape is attached without
    // having one. The mass is marked because Box2D works it out from the remaining shapes when a
    // fixture goes, which overwrites the body's own setting.
    if (c.attached) {
        std::erase(c.attached->colliders, &c);
        c.attached->massDirty = true;
        c.attached = nullptr;
    }
}

void PhysicsWorld::buildFixture(ColliderState& c, BodyState* attachTo, b2Body& body, const Affine2D& shape) {
    dropFixture(c);
    c.needsBuild = false;
    c.builtShape = shape;
    // Attached before the shape is judged: a collider of zero size still belongs to its body, so
    // attachedRigidbody finds it and syncCollider need not look it up each time.
    if (attachTo) {
        c.attached = attachTo;
        attachTo->colliders.push_back(&c);
        attachTo->massDirty = true;
    }
    const Collider2D& col = *c.owner;

    // The images of the local x and y axes: scale, rotation relative to the body, shear.
    Vec2 ax{shape.a, shape.b}, ay{shape.c, shape.d};
    // The axis lengths are the scale factors. With a scale of (2, 3), a box of size (1, 1) gets
    // the half extents 1 and 1.5, and a circle of radius 0.5 gets 1.5.
    float lx = ax.length(), ly = ay.length();
    Vec2 centre = shape.apply(Vec3(col._offset)).xy();

    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (col._shape == Collider2D::Shape::Circle) {
        circle.m_p = toB2(centre);
        circle.m_radius = col._radius * std::max(lx, ly);
        if (!(circle.m_radius > 0)) return; // an empty shape takes no part
        def.shape = &circle;
    } else {
        float hx = col._size.x * 0.5f * lx, hy = col._size.y * 0.5f * ly;
        if (!(hx > 0) || !(hy > 0)) return;
        // The dot product measured against both lengths is the cosine of the angle between the
        // axes, so this asks for a right angle whatever the scale. A mirrored axis needs no extra
        // care because a box is symmetric.
        bool rectangular = std::fabs(ax.x * ay.x + ax.y * ay.y) <= 1e-5f * lx * ly;
        if (rectangular) {
            polygon.SetAsBox(hx, hy, toB2(centre), std::atan2(ax.y, ax.x));
        } else {
            // A sheared box (rotated child under a non-uniformly scaled parent).
            Vec2 h = col._size * 0.5f, o = col._offset;
            b2Vec2 corners[4];
            // The corners go round the box, so 1 and 3 are the neighbours of 0 and their distances
            // to it are the two side lengths.
            const Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i)
                corners[i] = toB2(shape.apply(Vec3(o + Vec2::scale(h, signs[i]))).xy());
            // Box2D welds points closer than this and falls back to a unit box below three.
            float minSide = std::min((fromB2(corners[1]) - fromB2(corners[0])).length(),
                                     (fromB2(corners[3]) - fromB2(corners[0])).length());
            // The determinant of the axes times the local size. A strongly sheared box can have
            // long sides and still almost no area, which the side test alone would miss.
            float area = std::fabs(ax.x * ay.y - ax.y * ay.x) * col._size.x * col._size.y;
            if (!(minSide > b2_linearSlop) || !(area > b2_linearSlop * b2_linearSlop)) return;
            polygon.Set(corners, 4);
        }
        def.shape = &polygon;
    }
    // With an equal density each shape weighs in by its area; applyMass then scales the total to
    // the body's mass.
    def.density = 1.0f;
    def.friction = DefaultFriction;
    def.restitution = 0.0f;
    def.isSensor = col._isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture = body.CreateFixture(&def);
}

// ---- rigid bodies ----

void PhysicsWorld::createBody(Rigidbody2D& rb, BodyState& b) {
    if (b.body) return;
    b.owner = &rb;
    b.world = this;
    Vec3 pose = poseOf(rb.transform());
    b2BodyDef def;
    def.type = toB2(rb._type);
    def.position = {pose.x, pose.y};
    // The component keeps angles and angular velocity in degrees, while Box2D takes radians.
    def.angle = pose.z * Deg2Rad;
    def.linearVelocity = toB2(rb._velocity);
    def.angularVelocity = rb._angularVelocity * Deg2Rad;
    def.gravityScale = rb._gravityScale;
    def.linearDamping = rb._drag;
    def.angularDamping = rb._angularDrag;
    def.fixedRotation = rb._freezeRotation;
    def.enabled = wantsEnabled(rb);
    b.body = _world->CreateBody(&def);
    b.syncedPose = pose;
    b.massDirty = true;
    _bodies.push_back(&b);
    _dirty = _bodiesChanged = true; // colliders on the object and below now ride on it
    // No fixture rides on the body yet. Those attached by the next sync mark the mass dirty again,
    // and it is then worked out with their shapes.
    applyMass(b);
}

void PhysicsWorld::destroyBody(BodyState& b) {
    if (b.world != this || !b.body) return;
    // A copy, because dropFixture erases each collider from b.colliders while the loop runs.
    std::vector<ColliderState*> riders = b.colliders;
    for (auto* c : riders) {
        dropFixture(*c);
        c->needsBuild = true; // back on a static body of its own at the next sync
    }
    // The fixtures had to go first: Box2D frees them together with the body and would leave the
    // colliders with dangling pointers. No exits are sent here; the pairs stay, and the next step
    // ends those that no longer touch.
    _world->DestroyBody(b.body);
    b.body = nullptr;
    b.world = nullptr;
    std::erase(_bodies, &b);
    _dirty = _bodiesChanged = true;
}

void PhysicsWorld::bodyEnabledChanged(BodyState& b) {
    auto* rb = b.owner.get();
    if (!b.body || !rb) return;
    bool enabled = wantsEnabled(*rb);
    // Several conditions decide the state, so a change of one may leave the result as it was.
    if (b.body->IsEnabled() == enabled) return;
    b.body->SetEnabled(enabled);
    if (enabled) {
        _dirty = true;
        syncBody(b);
        return;
    }
    // Box2D drops the contacts of a disabled body, so the pairs end now and not at the next step.
    // All riders are gathered before any handler runs, since a handler may change b.colliders.
    std::vector<ContactEvent> events;
    for (auto* c : b.colliders) endPairsOf(*c, events);
    deliver(events);
}

void PhysicsWorld::bodyTypeChanged(BodyState& b) {
    auto* rb = b.owner.get();
    if (!b.body || !rb || b.body->GetType() == toB2(rb->_type)) return;
    b.body->SetType(toB2(rb->_type));
    // SetType drops the body's contacts; fresh fixtures make Box2D look for them again at the
    // start of the next step instead of one step later (which would read as exit + enter).
    for (auto* c : b.colliders) c->needsBuild = true;
    applyMass(b); // Box2D just put back the shapes' own mass
    _dirty = true;
}

void PhysicsWorld::applyMass(BodyState& b) {
    auto* rb = b.owner.get();
    b.massDirty = false;
    // Box2D takes mass data for dynamic bodies only; bodyTypeChanged calls this again when the
    // type changes.
    if (!b.body || !rb || b.body->GetType() != b2_dynamicBody) return;
    // The mass is a setting of the body, not of its shapes: keep the shapes' centre and
    // inertia, scaled to that mass.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float m = rb->_mass;
    if (md.mass > 0) {
        // Box2D gives the inertia about the body's origin, so the share of the offset centre is
        // taken off, the rest scaled, and the share added for the new mass. With mass 2, centre
        // (1, 0) and inertia 5, the inertia at the centre is 3; for m = 4 the result is 3 * 2 + 4
        // * 1 = 10.
        float centreSq = b2Dot(md.center, md.center);
        float inertiaAtCentre = md.I - md.mass * centreSq;
        md.I = inertiaAtCentre * (m / md.mass) + m * centreSq;
    } else {
        // Without any shape the mass sits at the origin, and zero inertia means that torque does
        // not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b.body->SetMassData(&md);
}

void PhysicsWorld::syncBody(BodyState& b) {
    auto* rb = b.owner.get();
    if (!rb || !b.body) return;
    Vec3 pose = poseOf(rb->transform());
    // Only a pose that code has changed since the last sync or writeBack is pushed. Otherwise the
    // transform's rounded values would overwrite the simulated ones.
    if (pose == b.syncedPose) return;
    b.body->SetTransform({pose.x, pose.y}, pose.z * Deg2Rad);
    b.syncedPose = pose;
}

// ---- keeping up with the transforms ----

void PhysicsWorld::sync() {
    // Costs next to nothing when no transform changed and nothing was marked, so queries can call
    // it freely.
    if (!_dirty && Transform::changeCount() == _syncedChanges) return;
    _dirty = false;
    _syncedChanges = Transform::changeCount();
    // Bodies go first because the shapes of the colliders are worked out relative to the bodies'
    // synced poses. Masses come last, as building or dropping fixtures marks them.
    for (auto* b : _bodies) syncBody(*b);
    for (auto* c : _colliders) syncCollider(*c);
    _bodiesChanged = false;
    for (auto* b : _bodies)
        if (b->massDirty) applyMass(*b);
}

void PhysicsWorld::syncCollider(ColliderState& c) {
    Collider2D* col = c.owner.get();
    if (!col) return;
    // Which body carries it: looked up again only when bodies came or went or its chain of
    // parents changed (the lookup is the costly part of a sync).
    std::uint64_t chain = 0;
    // Folds the ids of all parents into one number. Multiplying after each one makes the order
    // count, so two parents that trade places are noticed as well. The object's own body needs no
    // entry here, as its coming or going sets _bodiesChanged.
    for (const SceneObject* p = col->sceneObject().parent(); p; p = p->parent())
        chain = (chain ^ p->instanceId()) * 0x100000001b3ull;
    BodyState* carrier = c.attached;
    if (_bodiesChanged || c.needsBuild || chain != c.parentChain || (!carrier && !c.ownBody)) {
        Rigidbody2D* rb = col->sceneObject().getComponentInParent<Rigidbody2D>();
        // A body that is being destroyed, or has no Box2D body yet, carries nothing, and the
        // collider falls back to a static one.
        carrier = (rb && !rb->isDestroying() && rb->_state->body) ? rb->_state.get() : nullptr;
        c.parentChain = chain;
    }
    if (carrier != c.attached) {
        dropFixture(c);
        c.needsBuild = true;
    }
    // A collider has either a carrier or a static body of its own. The fixture is dropped before
    // that body, since destroying the body would free it.
    if (carrier && c.ownBody) {
        dropFixture(c);
        _world->DestroyBody(c.ownBody);
        c.ownBody = nullptr;
        c.needsBuild = true;
    }

    const Transform& t = col->transform();
    Affine2D world = t.localToWorld();
    // Most colliders did not move when something else did.
    if (!c.needsBuild && carrier == c.attached && (carrier || c.ownBody) && same(world, c.builtWorld) &&
        (!carrier || carrier->syncedPose == c.builtBodyPose))
        return;
    c.builtWorld = world;
    // z only orders query results, so a change of it ends here without a new fixture: shape.tz is
    // cleared below.
    c.z = world.tz;
    b2Body* body;
    Vec3 bodyPose;
    if (carrier) {
        body = carrier->body;
        bodyPose = carrier->syncedPose;
    } else {
        bodyPose = poseOf(t);
        if (!c.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {bodyPose.x, bodyPose.y};
            def.angle = bodyPose.z * Deg2Rad;
            c.ownBody = _world->CreateBody(&def);
            c.ownPose = bodyPose;
            c.needsBuild = true;
        } else if (bodyPose != c.ownPose) {
            // Moving the static body leaves the shape relative to it as it was, so the fixture can
            // stay and its contacts are not torn down.
            c.ownBody->SetTransform({bodyPose.x, bodyPose.y}, bodyPose.z * Deg2Rad);
            c.ownPose = bodyPose;
        }
        body = c.ownBody;
    }
    // Undoes position and rotation of the body but no scale, which therefore stays in the shape.
    // An object at (5, 3), turned by 90 degrees and scaled by 2, gives a plain scale of 2 on its
    // own static body.
    Affine2D shape = Affine2D::trs({bodyPose.x, bodyPose.y, 0}, bodyPose.z, Vec3::one()).inverse() * world;
    shape.tz = 0;
    c.builtBodyPose = bodyPose;
    // Compared with a tolerance because the relative shape picks up rounding while a body moves.
    // An exact test would rebuild fixtures again and again, and each rebuild drops the contacts.
    if (c.needsBuild || !near(shape, c.builtShape)) buildFixture(c, carrier, *body, shape);
}

void PhysicsWorld::writeBack() {
    for (auto* b : _bodies) {
        auto* rb = b->owner.get();
        // Static and disabled bodies are not moved by the simulation, so their transforms stay in
        // charge.
        if (!rb || !b->body || !b->body->IsEnabled() || b->body->GetType() == b2_staticBody) continue;
        Vec3 pose{b->body->GetPosition().x, b->body->GetPosition().y, b->body->GetAngle() * Rad2Deg};
        if (pose == b->syncedPose) continue;
        Transform& t = rb->transform();
        Vec3 e = t.eulerAngles();
        // The x and y angles are kept, and a body that only moved is spared the round trip through
        // Euler angles.
        if (pose.z != e.z) t.eulerAngles({e.x, e.y, pose.z});
        t.position({pose.x, pose.y, t.position().z});
        // What the transform reads back (rounded through its parents) is what later syncs compare.
        b->syncedPose = poseOf(t);
    }
}

// ---- stepping and contacts ----

void PhysicsWorld::step(double dt) {
    // The order matters. Moves made by code must reach Box2D before it simulates, and the impact
    // list must hold this step's contacts only. The transforms are written before handlers run, so
    // that these see the new poses. Handlers come last, outside Box2D's step, during which bodies
    // and fixtures may not be created or destroyed.
    sync();
    _listener->impacts.clear();
    _world->Step(float(dt), VelocityIterations, PositionIterations);
    writeBack();
    std::vector<ContactEvent> events;
    collectContacts(events);
    deliver(events);
}

void PhysicsWorld::findKinematicTriggers(std::vector<Touching>& out) {
    // Box2D makes contacts only when a dynamic body takes part; a kinematic body passing
    // through a trigger (or a kinematic trigger over a static collider) is found here.
    struct Query final : b2QueryCallback {
        b2Fixture* self = nullptr;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* other = f->GetBody();
            // Fixtures of one body never meet each other, and pairs with a dynamic body already
            // have a Box2D contact.
            if (other == self->GetBody() || other->GetType() == b2_dynamicBody) return true;
            // Two solid shapes without a dynamic body do not push each other and are not reported.
            if (!self->IsSensor() && !f->IsSensor()) return true;
            // The query only finds bounding boxes that meet; this tests the shapes themselves.
            if (b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0, self->GetBody()->GetTransform(),
                              other->GetTransform()))
                found.push_back(f);
            return true;
        }
    };
    for (auto* b : _bodies) {
        if (!b->body || !b->body->IsEnabled() || b->body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
            Query q;
            q.self = f;
            _world->QueryAABB(&q, f->GetAABB(0));
            // Two kinematic bodies find each other from both sides, so such a pair is listed
            // twice; collectContacts skips the second entry.
            for (b2Fixture* g : q.found) out.push_back({stateFrom(f), stateFrom(g), true, nullptr});
        }
    }
}

PhysicsWorld::ContactEvent PhysicsWorld::enterEvent(const Touching& t, bool swapped) const {
    // The sides follow the id order and not Box2D's fixture order, so that a pair looks the same
    // however Box2D lists it.
    ColliderState& a = swapped ? *t.b : *t.a;
    ColliderState& b = swapped ? *t.a : *t.b;
    ContactEvent e{t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, a.owner, b.owner, {},
                   velocityOf(a), velocityOf(b)};
    if (t.trigger || !t.contact) return e;
    b2WorldManifold wm;
    t.contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; ours points into the event's `a`.
    Vec2 into = swapped ? fromB2(wm.normal) : -fromB2(wm.normal);
    for (int i = 0; i < t.contact->GetManifold()->pointCount; ++i)
        e.contacts.push_back({fromB2(wm.points[i]), into, wm.separations[i]});
    // The velocities from before the impact replace the present ones read above, which stay if the
    // contact has no record.
    if (auto* impact = _listener->find(t.contact)) {
        e.velocityA = swapped ? impact->velocityB : impact->velocityA;
        e.velocityB = swapped ? impact->velocityA : impact->velocityB;
    }
    return e;
}

void PhysicsWorld::collectContacts(std::vector<ContactEvent>& events) {
    // Each step has its own number. A pair that touched in step 7 but not in step 8 still carries
    // 7 and is thereby known to have ended.
    ++_stepId;
    std::vector<Touching> touching;
    for (b2Contact* k = _world->GetContactList(); k; k = k->GetNext()) {
        // Box2D keeps a contact as soon as two bounding boxes meet, so the shapes may still be
        // apart.
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        touching.push_back({stateFrom(k->GetFixtureA()), stateFrom(k->GetFixtureB()),
                            k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor(), k});
    }
    findKinematicTriggers(touching);

    std::vector<ContactEvent> begins, ends;
    for (const Touching& t : touching) {
        if (!t.a->owner || !t.b->owner) continue;
        bool swapped = t.a->id > t.b->id; // pairs are kept in id order
        PairKey key = swapped ? PairKey{t.b->id, t.a->id} : PairKey{t.a->id, t.b->id};
        // An existing pair is left as it is, so inserted tells whether the touch is new.
        auto [it, inserted] = _pairs.try_emplace(key);
        Pair& p = it->second;
        if (!inserted && p.seen == _stepId) continue; // met twice (two kinematic bodies)
        if (!inserted && p.trigger != t.trigger) {
            // The trigger flag changed while touching: the old kind of contact ends.
            if (p.announced) ends.push_back(exitEvent(p));
            p.announced = false;
            // Handled as a new pair from here on, so that an enter of the other kind follows the
            // exit.
            inserted = true;
        }
        p.seen = _stepId;
        p.trigger = t.trigger;
        if (!inserted) continue;
        ContactEvent e = enterEvent(t, swapped);
        // The handles are kept in the pair because its exit is built later, when the contact no
        // longer exists.
        p.a = e.a;
        p.b = e.b;
        begins.push_back(std::move(e));
    }
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.seen == _stepId) {
            ++it;
            continue;
        }
        // If the enter never went out completely, the pair disappears without an exit.
        if (it->second.announced) ends.push_back(exitEvent(it->second));
        it = _pairs.erase(it);
    }
    // Leaving one thing before entering the next.
    events = std::move(ends);
    for (auto& e : begins) events.push_back(std::move(e));
}

PhysicsWorld::ContactEvent PhysicsWorld::exitEvent(const Pair& p) {
    return {p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.a, p.b, {}, {}, {}};
}

void PhysicsWorld::endPairsOf(const ColliderState& c, std::vector<ContactEvent>& events) {
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->first.first != c.id && it->first.second != c.id) {
            ++it;
            continue;
        }
        if (it->second.announced) events.push_back(exitEvent(it->second));
        // Erasing the pair keeps the next step from reporting the same exit again, and makes
        // deliver drop an enter that is still waiting.
        it = _pairs.erase(it);
    }
}

void PhysicsWorld::deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue; // destroyed by an earlier handler
        bool enter = e.kind == EventKind::TriggerEnter || e.kind == EventKind::CollisionEnter;
        // Exits are not checked against _pairs, because their entry has been erased by now or
        // already stands for the next kind of contact.
        if (!enter) {
            notify(e, false);
            notify(e, true);
            continue;
        }
        // An earlier handler may have ended this contact already (disabled a collider).
        PairKey key = a->instanceId() < b->instanceId() ? PairKey{a->instanceId(), b->instanceId()}
                                                        : PairKey{b->instanceId(), a->instanceId()};
        // The key is built in id order, as in collectContacts; any other order would miss the
        // entry.
        if (!_pairs.contains(key)) continue;
        notify(e, false);
        notify(e, true);
        // Announced once both sides heard it; a contact that ends while its enter is still
        // going out sends no exit, so no component hears an exit without the enter.
        if (auto it = _pairs.find(key); it != _pairs.end()) it->second.announced = true;
    }
}

void PhysicsWorld::notify(const ContactEvent& e, bool fromB) {
    const Ref<Collider2D>& selfRef = fromB ? e.b : e.a;
    const Ref<Collider2D>& otherRef = fromB ? e.a : e.b;
    Collider2D* self = selfRef.get();
    if (!self || !otherRef) return;

    // Every component of the collider's object, and of its rigid body's object when that is
    // another one (a collider on a child). Handles: handlers may destroy any of them.
    std::vector<Ref<Component>> targets;
    auto addAll = [&targets](SceneObject& o) {
        // The list is complete before the first handler runs, so a component added by a handler is
        // not called for this event.
        for (std::size_t i = 0; i < o.componentCount(); ++i) targets.emplace_back(&o.componentAt(i));
    };
    SceneObject& own = self->sceneObject();
    addAll(own);
    Rigidbody2D* selfBody = self->_state->attached ? self->_state->attached->owner.get() : nullptr;
    if (selfBody && &selfBody->sceneObject() != &own) addAll(selfBody->sceneObject());

    bool trigger = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerExit;
    Collision2D info;
    if (!trigger) {
        Collider2D& other = *otherRef;
        info.collider = otherRef;
        info.otherCollider = selfRef;
        info.rigidbody = other._state->attached ? other._state->attached->owner : Ref<Rigidbody2D>();
        info.otherRigidbody = selfBody;
        info.contacts = e.contacts;
        // The event's normals point into a, while the components on b's side expect them to point
        // into b.
        if (fromB)
            for (auto& p : info.contacts) p.normal = -p.normal;
        // If a moves at (3, 0) towards a resting b, a's side hears (3, 0) and b's side hears (-3,
        // 0).
        info.relativeVelocity = fromB ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }

    for (auto& ref : targets) {
        Component* c = ref.get();
        // Checked anew before each call, since the handler before it may have destroyed or
        // deactivated the component or its object.
        if (!c || c->isDestroying()) continue;
        SceneObject& o = c->sceneObject();
        if (o.isDestroying() || !o.activeInHierarchy()) continue;
        Collider2D* other = otherRef.get();
        if (!other) return; // destroyed by a handler: nothing left to report
        try {
            switch (e.kind) {
            case EventKind::TriggerEnter: ComponentCalls::onTriggerEnter2D(*c, *other); break;
            case EventKind::TriggerExit: ComponentCalls::onTriggerExit2D(*c, *other); break;
            case EventKind::CollisionEnter: ComponentCalls::onCollisionEnter2D(*c, info); break;
            case EventKind::CollisionExit: ComponentCalls::onCollisionExit2D(*c, info); break;
            }
        } catch (...) {
            // An exception from one handler is logged, and the remaining components still get
            // their call.
            Console::logException(std::current_exception(), c);
        }
    }
}

// ---- queries ----

std::vector<ColliderState*> PhysicsWorld::statesAt(Vec2 point) {
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<ColliderState*> found;
        bool ReportFixture(b2Fixture* f) override {
            // The tree search goes by bounding boxes, so the shape itself has the last word.
            if (f->TestPoint(p)) found.push_back(stateFrom(f));
            return true;
        }
    } q;
    q.p = toB2(point);
    b2AABB box;
    // A box without extent finds the fixtures whose bounding box covers the point.
    box.lowerBound = box.upperBound = q.p;
    _world->QueryAABB(&q, box);
    std::sort(q.found.begin(), q.found.end(), before);
    return std::move(q.found);
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point) {
    // statesAt does not sync by itself, so its callers do it first.
    sync();
    std::vector<Collider2D*> out;
    for (auto* s : statesAt(point))
        if (auto* c = s->owner.get()) out.push_back(c);
    return out;
}

float PhysicsWorld::reach(Vec2 origin) const {
    float farthest = 0;
    for (const b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const b2AABB& box = f->GetAABB(0);
            // The larger distance on each axis leads to the farthest corner: from (0, 0), a box
            // from (1, 1) to (3, 4) gives 3 and 4 and thus a reach of 5. Without any fixture the
            // result is 0.
            float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
            float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
            farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
        }
    }
    return farthest;
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    // NaN is tested by itself because it would pass the comparison; infinity is allowed.
    if (std::isnan(distance) || distance < 0) throw std::invalid_argument("Ray distance must not be negative.");
    sync();
    struct Hit {
        ColliderState* state;
        RaycastHit2D hit;
    };
    std::vector<Hit> hits;
    float length = direction.length();
    Vec2 dir = length > 0 ? direction / length : Vec2{};

    // Colliders around the origin are met at once (Box2D's ray tests skip them).
    std::vector<ColliderState*> inside = statesAt(origin);
    // There is no surface point to report, so the hit lies at the origin and its normal points
    // back along the ray.
    for (auto* s : inside) hits.push_back({s, {s->owner, origin, -dir, 0.0f, 0.0f}});

    if (length > 0 && distance > 0) {
        bool bounded = std::isfinite(distance);
        // An unbounded ray only needs to reach past the farthest collider.
        float span = bounded ? distance : reach(origin) + 1.0f;
        b2Vec2 p1 = toB2(origin), p2 = toB2(origin + dir * span);
        // A tiny distance added to a large origin can round to the same point, and Box2D asserts
        // that a ray has a length.
        if ((p2 - p1).LengthSquared() > 0) {
            struct Ray final : b2RayCastCallback {
                std::vector<std::pair<b2Fixture*, RaycastHit2D>> found;
                float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                    RaycastHit2D h;
                    h.point = fromB2(point);
                    h.normal = fromB2(normal);
                    h.fraction = fraction;
                    found.emplace_back(f, h);
                    return 1.0f; // keep going: every hit, in no particular order
                }
            } ray;
            _world->RayCast(&ray, p1, p2);
            for (auto& [f, h] : ray.found) {
                ColliderState* s = stateFrom(f);
                // Already listed at distance 0.
                if (std::find(inside.begin(), inside.end(), s) != inside.end()) continue;
                h.collider = s->owner;
                // The fraction is relative to the ray as cast: 0.25 of a span of 10 is a distance
                // of 2.5.
                h.distance = h.fraction * span;
                // The span of an unbounded ray is only a helper length, and a finite distance is
                // no part of an infinite one.
                if (!bounded) h.fraction = 0;
                hits.push_back({s, h});
            }
        }
    }
    // Equal distances fall back to z and then id, which keeps the order the same from call to
    // call.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return before(x.state, y.state);
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (auto& h : hits)
        if (h.hit.collider) out.push_back(std::move(h.hit));
    return out;
}

bool PhysicsWorld::contains(ColliderState& c, Vec2 point) {
    sync();
    // The fixture is read after the sync, which may have replaced it. It is null for an empty
    // shape, and a disabled body must be ruled out here because TestPoint looks at the shape
    // alone.
    return c.fixture && c.fixture->GetBody()->IsEnabled() && c.fixture->TestPoint(toB2(point));
}

Rect PhysicsWorld::bounds(ColliderState& c) {
    sync();
    if (!c.fixture || !c.fixture->GetBody()->IsEnabled()) return {};
    b2AABB box;
    const b2Shape* shape = c.fixture->GetShape();
    // Computed afresh, since the box stored in the fixture serves the tree search and may be
    // larger than the shape.
    shape->ComputeAABB(&box, c.fixture->GetBody()->GetTransform(), 0);
    if (shape->GetType() == b2Shape::e_polygon) {
        // Box2D pads polygons with a thin skin; the collider's own outline is without it.
        b2Vec2 skin(shape->m_radius, shape->m_radius);
        box.lowerBound += skin;
        box.upperBound -= skin;
    }
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

} // namespace platform::internal
