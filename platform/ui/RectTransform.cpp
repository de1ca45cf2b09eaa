/*
 * Turns anchors, pivot, anchored position and size into a local rectangle, a Transform position
 * and a mapping to the screen. Sizes are resolved up the parent chain on demand, ending at a root
 * canvas or at a parent without a rectangle. Screen queries go through localToScreen, which first
 * brings the Transform up to date at each level it passes. Several const methods therefore write
 * cached state and the Transform.
 */
#include "ui/RectTransform.h"

#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

RectTransform& rectTransformOf(SceneObject& object) {
    return object.getOrAddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = sceneObject().parent();
    if (!p) return nullptr;
    // The cached result is dropped when the parent changes or the remembered rectangle is gone. If
    // the parent had no rectangle, a changed component count is the sign that one may have been
    // added.
    bool stale = !_parentKnown || p != _parentObject || (_parentRect.token() && !_parentRect) ||
                 (!_parentRect.token() && p->componentCount() != _parentComponents);
    if (stale) {
        _parentObject = p;
        _parentRect = p->getComponent<RectTransform>();
        _parentComponents = p->componentCount();
        _parentKnown = true;
    }
    return _parentRect.get();
}

Canvas* RectTransform::canvas() const {
    return sceneObject().getComponentInParent<Canvas>();
}

bool RectTransform::isRootCanvas() const {
    Canvas* c = _canvasHere.get();
    return c && c->isRootCanvas();
}

// Compares the Transform with the position last written here and adds the difference to the
// anchored position. Recording the new position keeps the same move from being counted twice.
void RectTransform::absorbDirectMove() const {
    Vec3 lp = transform().localPosition();
    if (lp.x != _written.x || lp.y != _written.y) {
        _anchoredPosition += Vec2{lp.x, lp.y} - _written;
        _written = {lp.x, lp.y};
    }
}

Vec2 RectTransform::anchoredPosition() const {
    absorbDirectMove();
    return _anchoredPosition;
}

void RectTransform::anchoredPosition(Vec2 v) {
    // A pending direct move is taken in before the new value replaces it; otherwise it would be
    // added on top later.
    absorbDirectMove();
    _anchoredPosition = v;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    absorbDirectMove();
    // With left 10, right 30 and a centred pivot, the width is the parent's minus 40 and the pivot
    // sits at 5 - 15 = -10 from the parent's centre.
    _sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits between the insets in proportion to where it lies in the rectangle.
    _anchoredPosition = {left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y};
}

// Inverts the formula in rect(): for a parent 400 wide, anchors 0 to 1 and a wanted width of 300,
// sizeDelta.x becomes -100.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* p = isRootCanvas() ? nullptr : parentRect();
    Vec2 parentSize = p ? p->rect().size() : Vec2{};
    if (axis == 0)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
}

Rect RectTransform::rect() const {
    // A root canvas ignores any parent, so its size is its sizeDelta alone.
    RectTransform* p = isRootCanvas() ? nullptr : parentRect();
    Vec2 parentSize = p ? p->rect().size() : Vec2{};
    float w = _sizeDelta.x + (_anchorMax.x - _anchorMin.x) * parentSize.x;
    float h = _sizeDelta.y + (_anchorMax.y - _anchorMin.y) * parentSize.y;
    return {-w * _pivot.x, -h * _pivot.y, w, h};
}

void RectTransform::syncLocalPosition() const {
    if (isRootCanvas()) return;
    absorbDirectMove();
    RectTransform* p = parentRect();
    Rect pr = p ? p->rect() : Rect{};
    Vec2 amin{pr.x + _anchorMin.x * pr.width, pr.y + _anchorMin.y * pr.height};
    Vec2 amax{pr.x + _anchorMax.x * pr.width, pr.y + _anchorMax.y * pr.height};
    // The reference point lies between the anchors at the pivot's fraction. In a parent spanning
    // -200 to 200 with anchors 0 and 1, a pivot of 0.25 gives -100.
    Vec2 ref{amin.x + (amax.x - amin.x) * _pivot.x, amin.y + (amax.y - amin.y) * _pivot.y};
    Vec2 pos = ref + _anchoredPosition;
    Vec3 lp = transform().localPosition();
    transform().localPosition({pos.x, pos.y, lp.z});
    // Remembered so that the next absorbDirectMove does not take this write for an outside move.
    _written = pos;
}

Affine2D RectTransform::localToScreen() const {
    if (Canvas* c = _canvasHere.get(); c && c->isRootCanvas()) return c->canvasToScreen();
    // Must come before the local position is read below, or the matrix would use an outdated
    // place.
    syncLocalPosition();
    const Transform& t = transform();
    Affine2D local = Affine2D::trs(t.localPosition(), t.localEulerAngles().z, t.localScale());
    if (RectTransform* p = parentRect()) return p->localToScreen() * local;
    if (Transform* pt = t.parent()) return pt->localToWorld() * local;
    return local;
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    Affine2D m = localToScreen();
    Rect r = rect();
    auto at = [&](float x, float y) { return m.apply(Vec3{x, y, 0}).xy(); };
    return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

// Taking the extremes of all four corners keeps the box right for rotated rectangles too.
Rect RectTransform::screenRect() const {
    auto c = screenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    return localToScreen().inverse().apply(Vec3{screen.x, screen.y, 0}).xy();
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Affine2D m = localToScreen();
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return false; // scaled to nothing (e.g. a button growing from 0)
    return rect().contains(m.inverse().apply(Vec3{screen.x, screen.y, 0}).xy());
}

// The determinant is the factor by which areas grow, so its root is the mean scale: 2 by 8 gives
// 4. The absolute value covers mirrored objects.
float RectTransform::screenScale() const {
    Affine2D m = localToScreen();
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

} // namespace platform
