/*
 * Computes and applies rotations about z so that an object faces a point in the x/y plane, and
 * changes single components of a transform's position or rotation. Changes read the whole vector,
 * replace one component and write it back. The LookAt2D overloads end in the Vec3 form, which
 * applies what GetLookRotaion2D computes.
 */
#include "common/TransformExtension.h"

#include "core/SceneObject.h"

#include <cmath>
#include <numbers>

namespace KivUtils::Common {

using platform::Transform;
using platform::Vec3;

namespace {
float wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360.0f; mapping that to 0 keeps the
    // range half open.
    return r >= 360.0f ? 0.0f : r;
}
} // namespace

Vec3 TransformExtension::GetLookRotaion2D(const Transform& current, Vec3 target) {
    Vec3 from = current.position();
    // A target straight below gives -90, later wrapped to 270; coinciding positions give 0.
    float angle = std::atan2(target.y - from.y, target.x - from.x) * 180.0f / std::numbers::pi_v<float>;
    Vec3 euler = current.eulerAngles();
    return {wrap360(euler.x), wrap360(euler.y), wrap360(angle)};
}

Vec3 TransformExtension::GetLookRotaion2D(const Transform& current, const Transform& target) {
    return GetLookRotaion2D(current, target.position());
}

void TransformExtension::LookAt2D(Transform& current, Vec3 target) {
    current.eulerAngles(GetLookRotaion2D(current, target));
}

void TransformExtension::LookAt2D(Transform& current, const Transform& target) { LookAt2D(current, target.position()); }

// The angle is passed on as given, without the wrapping that the look rotation gets.
void TransformExtension::set2DRotation(Transform& current, float angle) {
    Vec3 e = current.eulerAngles();
    current.eulerAngles({e.x, e.y, angle});
}

float TransformExtension::get2DRotation(const Transform& current) { return current.eulerAngles().z; }

void TransformExtension::setLocal2DRotation(Transform& current, float angle) {
    Vec3 e = current.localEulerAngles();
    current.localEulerAngles({e.x, e.y, angle});
}

void TransformExtension::setX(Transform& current, float value) {
    Vec3 p = current.position();
    current.position({value, p.y, p.z});
}

void TransformExtension::setY(Transform& current, float value) {
    Vec3 p = current.position();
    current.position({p.x, value, p.z});
}

// Direct children only, in index order; the pointers do not own the objects.
std::vector<platform::SceneObject*> TransformExtension::GetChildrenAsSceneObjects(const Transform& current) {
    std::vector<platform::SceneObject*> out;
    const auto& object = current.sceneObject();
    for (std::size_t i = 0; i < object.childCount(); ++i) out.push_back(&object.child(i));
    return out;
}

} // namespace KivUtils::Common
