#pragma once
// Position, rotation (Euler angles in degrees; z turns in 2D) and scale of a scene object,
// local to its parent.

#include "core/Math.h"

#include <cstdint>

namespace platform {

class SceneObject;

// 2D affine map plus a depth offset: world = parent * translate * rotate(z) * scale.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D inverse() const;
    static Affine2D trs(Vec3 position, float rotationZDegrees, Vec3 scale);
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& sceneObject() const { return _owner; }
    Transform* parent() const;

    Vec3 localPosition() const { return _localPosition; }
    void localPosition(Vec3 p) {
        _localPosition = p;
        ++_changes;
    }
    Vec3 localEulerAngles() const { return _localEuler; }
    void localEulerAngles(Vec3 e) {
        _localEuler = e;
        ++_changes;
    }
    Vec3 localScale() const { return _localScale; }
    void localScale(Vec3 s) {
        _localScale = s;
        ++_changes;
    }

    Vec3 position() const;
    void position(Vec3 world);
    Vec3 eulerAngles() const; // z: the sum along the parent chain
    void eulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }

    void translate(Vec3 delta) {
        _localPosition += delta;
        ++_changes;
    }
    void rotate(float degreesZ) {
        _localEuler.z += degreesZ;
        ++_changes;
    }

    // Goes up with every change to any transform (and every re-parenting), so that caches of
    // world poses (the physics world's) can tell cheaply that nothing moved.
    static std::uint64_t changeCount() { return _changes; }
    static void noteChange() { ++_changes; }

private:
    SceneObject& _owner;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    static inline std::uint64_t _changes = 0;
};

} // namespace platform
