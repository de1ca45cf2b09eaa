#pragma once
// Shared pieces of the physics tests: a harness with helpers to place colliders, and a
// component that writes down every contact notification its object receives.

#include "core/Component.h"
#include "core/SceneObject.h"
#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "physics/Collision2D.h"
#include "physics/Rigidbody2D.h"
#include "testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

// "enter:<this object>:<other object>" etc., in arrival order.
struct ContactLog {
    std::vector<std::string> lines;
    int count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

struct Recorder : Component {
    ContactLog* log;
    std::string tag; // tells two recorders on one object apart
    std::function<void(Recorder&, Collider2D&)> onTrigger; // optional extra work in the handler
    Collision2D lastCollision;

    Recorder(ContactLog* l, std::string t = "") : log(l), tag(std::move(t)) {}
    std::string self() const { return sceneObject().name() + tag; }

    void onTriggerEnter2D(Collider2D& other) override {
        log->lines.push_back("trigger-enter:" + self() + ":" + other.sceneObject().name());
        if (onTrigger) onTrigger(*this, other);
    }
    void onTriggerExit2D(Collider2D& other) override {
        log->lines.push_back("trigger-exit:" + self() + ":" + other.sceneObject().name());
    }
    void onCollisionEnter2D(const Collision2D& c) override {
        log->lines.push_back("collision-enter:" + self() + ":" + c.collider->sceneObject().name());
        lastCollision = c;
    }
    void onCollisionExit2D(const Collision2D& c) override {
        log->lines.push_back("collision-exit:" + self() + ":" + c.collider->sceneObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    ContactLog log; // outlives the harness: tearing the scene down ends contacts too
    Harness h;

    static SceneObject& object(const std::string& name, Vec3 position = {}) {
        auto& o = SceneObject::create(name);
        o.transform().position(position);
        return o;
    }
    static BoxCollider2D& box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        return object(name, position).addComponent<BoxCollider2D>(size);
    }
    static CircleCollider2D& circle(const std::string& name, Vec3 position, float radius = 0.5f) {
        return object(name, position).addComponent<CircleCollider2D>(radius);
    }
    static std::vector<std::string> names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (auto* c : colliders) out.push_back(c->sceneObject().name());
        return out;
    }
};

} // namespace physics_test
