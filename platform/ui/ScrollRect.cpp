/*
 * Works by comparing two rectangles in the viewport's local space, where y grows upwards, and
 * shifting the content's anchored position by the difference. Drag and wheel input first move the
 * content freely, and clamp() then pulls it back. lateUpdate() repeats the clamp so that a resized
 * content or viewport is corrected without any input. The normalized position is derived from the
 * same two rectangles on each call and is not stored.
 */
#include "ui/ScrollRect.h"

#include "ui/Canvas.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace platform {

RectTransform& ScrollRect::view() {
    if (auto* v = _viewport.get()) return *v;
    return rectTransformOf(sceneObject());
}

Rect ScrollRect::contentBoundsInView() {
    RectTransform* c = _content.get();
    RectTransform& v = view();
    // Content corners mapped into the viewport's local space.
    auto corners = c->screenCorners();
    // The corners go through screen space, so content and viewport need not share a parent. The
    // min/max pass then gives the enclosing box even if the content is rotated.
    Affine2D toView = v.localToScreen().inverse();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : corners) {
        Vec2 q = toView.apply(Vec3{p.x, p.y, 0}).xy();
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ScrollRect::clamp() {
    RectTransform* c = _content.get();
    if (!c || movementType != MovementType::Clamped) return;
    Rect vb = view().rect();
    Rect cb = contentBoundsInView();
    Vec2 delta{};
    // At most one edge is corrected per axis. Content taller than the view moves only when a gap
    // shows: with a view of 0..100 and content at -150..90, the top gap gives delta.y = 10.
    if (vertical) {
        if (cb.height <= vb.height)
            delta.y = vb.yMax() - cb.yMax(); // short content sits at the top
        else if (cb.yMax() < vb.yMax())
            delta.y = vb.yMax() - cb.yMax();
        else if (cb.y > vb.y)
            delta.y = vb.y - cb.y;
    }
    if (horizontal) {
        if (cb.width <= vb.width)
            delta.x = vb.x - cb.x;
        else if (cb.x > vb.x)
            delta.x = vb.x - cb.x;
        else if (cb.xMax() < vb.xMax())
            delta.x = vb.xMax() - cb.xMax();
    }
    if (delta.x != 0 || delta.y != 0) c->anchoredPosition(c->anchoredPosition() + delta);
}

float ScrollRect::verticalNormalizedPosition() {
    if (!_content) return 0;
    Rect vb = view().rect();
    Rect cb = contentBoundsInView();
    float hidden = cb.height - vb.height;
    // Content that fits has nothing to scroll and counts as being at the top.
    if (hidden <= 0) return 1;
    return std::clamp((vb.y - cb.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::verticalNormalizedPosition(float n) {
    RectTransform* c = _content.get();
    if (!c) return;
    Rect vb = view().rect();
    Rect cb = contentBoundsInView();
    float hidden = cb.height - vb.height;
    if (hidden <= 0) return;
    // With a view bottom of 0, 200 units hidden and n = 0.25, the content's bottom belongs at -50.
    // The shift is the distance from where it is now.
    float wantY = vb.y - std::clamp(n, 0.0f, 1.0f) * hidden;
    c->anchoredPosition(c->anchoredPosition() + Vec2{0, wantY - cb.y});
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (!_content || !isActiveAndEnabled()) return;
    _dragging = true;
    _startContent = _content->anchoredPosition();
    // Starts from the press position, not the current one, so the distance covered before the drag
    // was recognised is made up by the onDrag() call below.
    _startPointer = view().screenToLocal(e.pressPosition);
    onDrag(e);
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* c = _content.get();
    if (!_dragging || !c) return;
    Vec2 d = view().screenToLocal(e.position) - _startPointer;
    // Computed from the start of the drag rather than step by step, so clamping leaves no
    // accumulated error when the pointer overshoots an edge and returns.
    Vec2 p = _startContent;
    if (horizontal) p.x += d.x;
    if (vertical) p.y += d.y;
    c->anchoredPosition(p);
    clamp();
}

void ScrollRect::onScroll(PointerEventData& e) {
    RectTransform* c = _content.get();
    if (!c || !isActiveAndEnabled()) return;
    Vec2 p = c->anchoredPosition();
    // Wheel up shows what lies above: the content moves down.
    if (vertical)
        p.y -= e.scrollDelta.y * scrollSensitivity;
    else if (horizontal)
        p.x += e.scrollDelta.y * scrollSensitivity;
    if (horizontal && vertical) p.x += e.scrollDelta.x * scrollSensitivity;
    c->anchoredPosition(p);
    clamp();
}

void ScrollRect::lateUpdate() {
    if (!_content) return;
    // The layout has to be current before clamp() measures the content, otherwise the correction
    // would rest on old sizes.
    if (Canvas* cv = rectTransformOf(sceneObject()).canvas()) cv->updateLayout();
    clamp();
}

} // namespace platform
