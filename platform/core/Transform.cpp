/*
 * Builds 2D affine maps and uses them to turn local poses into world poses and back. Nothing is
 * cached: world queries climb the parents through the owning objects, so their cost grows with
 * depth. The world setters store local values and raise the shared change counter.
 */
#include "core/Transform.h"

#include "core/SceneObject.h"

#include <cmath>

namespace platform {

// Applies `o` first and this map second, so a parent goes on the left of its child.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2D Affine2D::inverse() const {
    float det = a * d - b * c;
    Affine2D r;
    if (std::fabs(det) < 1e-12f) { // a zero scale collapses the map; keep it finite
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset goes through the inverted matrix: scale 2 with tx 6 gives r.a 0.5 and tx -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Affine2D Affine2D::trs(Vec3 p, float rz, Vec3 s) {
    float rad = rz * Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    return m;
}

Transform* Transform::parent() const {
    auto* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

Affine2D Transform::localToWorld() const {
    Affine2D local = Affine2D::trs(_localPosition, _localEuler.z, _localScale);
    if (auto* p = parent()) return p->localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (auto* p = parent()) return p->transformPoint(_localPosition);
    return _localPosition;
}

void Transform::position(Vec3 world) {
    ++_changes;
    if (auto* p = parent())
        _localPosition = p->inverseTransformPoint(world);
    else
        _localPosition = world;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = _localEuler;
    for (auto* p = parent(); p; p = p->parent()) e += p->_localEuler;
    return e;
}

// Inverts the getter's plain sum: world 90 under a parent at 30 stores 60.
void Transform::eulerAngles(Vec3 world) {
    Vec3 parentEuler = parent() ? parent()->eulerAngles() : Vec3{};
    _localEuler = world - parentEuler;
    ++_changes;
}

// A product per axis that leaves rotation between the levels out of account.
Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (auto* p = parent(); p; p = p->parent()) s = Vec3::scale(s, p->_localScale);
    return s;
}

} // namespace platform
