/*
 * Turns screen points into named elements and names back into areas on screen. A point goes to the
 * UI first; if nothing there claims it, the main camera maps it into the world and the overlapping
 * collider that ranks highest wins. Looking up a path runs the other way, and both directions use
 * the same quad helper, so they agree on a world object's area.
 */
#include "runtime/SceneInputTargets.h"

#include "core/ObjectPath.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/WorldRenderer.h"
#include "physics/Collider2D.h"
#include "physics/Physics2D.h"
#include "ui/RectTransform.h"

#include <tuple>

namespace platform {

namespace {

// The quad is one corner plus the two edges leaving it: corners (100,50), (180,50) and (100,90)
// give edges (80,0) and (0,40). Without a main camera or a box with area there is none.
std::optional<ScreenQuad> worldQuad(const Collider2D& collider) {
    const Camera* camera = Camera::main();
    const Rect box = collider.bounds();
    if (!camera || box.width <= 0 || box.height <= 0) return std::nullopt;
    const Vec3 lowerLeft = camera->worldToScreenPoint({box.x, box.y, 0});
    const Vec3 lowerRight = camera->worldToScreenPoint({box.xMax(), box.y, 0});
    const Vec3 upperLeft = camera->worldToScreenPoint({box.x, box.yMax(), 0});
    const Vec2 origin{lowerLeft.x, lowerLeft.y};
    return ScreenQuad{origin, Vec2{lowerRight.x, lowerRight.y} - origin,
                      Vec2{upperLeft.x, upperLeft.y} - origin};
}

// Drawing rank of a collider's object: drawn on top sorts last.
std::tuple<int, int, int> rankOf(const Collider2D& collider) {
    // The leading 1 puts an object with a renderer above one without, even on a negative layer:
    // {1, -5, 0} beats {0, 0, 0}.
    if (const auto* r = collider.sceneObject().getComponent<WorldRenderer>())
        return {1, r->sortingLayerRank(), r->sortingOrder()};
    return {0, 0, 0};
}

} // namespace

std::optional<InputElement> SceneInputTargets::elementAt(Vec2 screen) {
    if (auto element = _ui.elementAt(screen)) return element;
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    const Collider2D* top = nullptr;
    // With >=, the later of two equally ranked colliders wins.
    for (const Collider2D* c : Physics2D::overlapPointAll({world.x, world.y}))
        if (c->sceneObject().activeInHierarchy() && (!top || rankOf(*c) >= rankOf(*top))) top = c;
    if (!top) return std::nullopt;
    auto quad = worldQuad(*top);
    if (!quad) return std::nullopt;
    return InputElement{objectPath(top->sceneObject()), *quad};
}

std::optional<ScreenQuad> SceneInputTargets::locate(std::string_view path) {
    SceneObject* o = findByObjectPath(path);
    if (!o) return std::nullopt;
    if (o->getComponent<RectTransform>()) return _ui.locate(path);
    if (const auto* collider = o->getComponent<Collider2D>(); collider && o->activeInHierarchy())
        return worldQuad(*collider);
    return std::nullopt;
}

} // namespace platform
