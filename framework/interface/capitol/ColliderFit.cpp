/*
 * Gives a clickable object a collider that matches its drawn size. Both functions return an
 * existing collider of their shape untouched; otherwise they add one and size it from drawnBox,
 * which merges sprite corners in the object's local space. When drawnBox finds nothing usable, the
 * new collider keeps its defaults.
 */
#include "interface/capitol/ColliderFit.h"

#include "core/SceneObject.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"

#include <algorithm>
#include <optional>

namespace KivUtils::Interface::CapitolInterface {

using namespace platform;

namespace {

struct LocalBox {
    Vec2 min, max;
    Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

std::optional<LocalBox> drawnBox(SceneObject& object) {
    const Affine2D toLocal = object.transform().worldToLocal();
    std::optional<LocalBox> box;
    for (SpriteRenderer* r : object.getComponentsInChildren<SpriteRenderer>(true)) {
        if (!r->sprite() || !r->sceneObject().activeSelf()) continue;
        Vec3 corners[4];
        if (!r->worldCorners(corners)) continue;
        for (Vec3 c : corners) {
            // Corners arrive in world space, while the box size and offset are set in the object's
            // own units.
            const Vec3 p = toLocal.apply(c);
            // The first corner seeds the box; starting from zero would stretch it to the object's
            // origin.
            if (!box) box = LocalBox{{p.x, p.y}, {p.x, p.y}};
            box->min = {std::min(box->min.x, p.x), std::min(box->min.y, p.y)};
            box->max = {std::max(box->max.x, p.x), std::max(box->max.y, p.y)};
        }
    }
    // A box with no width or no height counts as nothing drawn.
    if (box && (box->size().x <= 0 || box->size().y <= 0)) return std::nullopt;
    return box;
}

} // namespace

BoxCollider2D& fittedBoxCollider(SceneObject& object) {
    if (auto* existing = object.getComponent<BoxCollider2D>()) return *existing;
    auto& collider = object.addComponent<BoxCollider2D>();
    if (auto box = drawnBox(object)) {
        collider.size(box->size());
        collider.offset(box->center());
    }
    return collider;
}

CircleCollider2D& fittedCircleCollider(SceneObject& object) {
    if (auto* existing = object.getComponent<CircleCollider2D>()) return *existing;
    auto& collider = object.addComponent<CircleCollider2D>();
    if (auto box = drawnBox(object)) {
        // A 4 by 2 box gives radius 2, so its corners lie slightly outside the circle.
        collider.radius(std::max(box->size().x, box->size().y) / 2);
        collider.offset(box->center());
    }
    return collider;
}

} // namespace KivUtils::Interface::CapitolInterface
