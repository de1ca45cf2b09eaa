/*
 * Converts between a value, its fraction of the range and a pointer position. Pointer and
 * directional input both end in set(), which clamps, stores, moves the visuals and then notifies.
 * The range may run backwards (minimum above maximum), and the direction only mirrors the fraction
 * on its way to and from the screen. A press fixes the grab offset that later drags reuse.
 */
#include "ui/Slider.h"

#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The current value is clamped to the new range first, notifying only if it changed. The visuals
// need their own refresh because set() returns early for an unchanged value, whose fraction may
// still differ.
void Slider::minValue(float v) {
    _min = v;
    set(_value, true);
    updateVisuals();
}
void Slider::maxValue(float v) {
    _max = v;
    set(_value, true);
    updateVisuals();
}
void Slider::wholeNumbers(bool w) {
    _whole = w;
    set(_value, true);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // Sorted because std::clamp requires its lower bound not to exceed the upper one.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    v = std::clamp(v, lo, hi);
    if (_whole) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (std::fabs(_max - _min) < 1e-9f) return 0;
    // Also works for a backward range: from 10 to 0, the value 7 gives (7 - 10) / (0 - 10) = 0.3.
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::normalizedValue(float n) {
    value(_min + (_max - _min) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == _value) return;
    _value = v;
    // Done before the event, so listeners find the slider already showing the new value.
    updateVisuals();
    if (notify) onValueChanged.raise(v);
}

void Slider::updateVisuals() {
    // Only the anchors along the slider's axis change. For a fraction of 0.3 the fill spans 0..0.3
    // and the handle sits at 0.3; reversed, the fill spans 0.7..1 and the handle sits at 0.7.
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto setAxis = [&](Vec2 v, float x) {
        (axis == 0 ? v.x : v.y) = x;
        return v;
    };
    if (auto* f = _fill.get()) {
        Vec2 mn = f->anchorMin(), mx = f->anchorMax();
        if (reversed()) {
            f->anchors(setAxis(mn, 1 - n), setAxis(mx, 1));
        } else {
            f->anchors(setAxis(mn, 0), setAxis(mx, n));
        }
    }
    if (auto* h = _handle.get()) {
        float at = reversed() ? 1 - n : n;
        h->anchors(setAxis(h->anchorMin(), at), setAxis(h->anchorMax(), at));
    }
}

void Slider::updateDrag(Vec2 screen) {
    // The track is the handle's parent, else the fill's parent, else the slider's own rectangle.
    // It must be the rectangle those anchors refer to, or the handle would drift from the pointer.
    RectTransform* area = nullptr;
    if (auto* h = _handle.get()) area = h->parentRect();
    if (!area)
        if (auto* f = _fill.get()) area = f->parentRect();
    if (!area) area = &rectTransformOf(sceneObject());
    Rect r = area->rect();
    Vec2 local = area->screenToLocal(screen) - _grabOffset;
    // With a track 200 wide starting at -100, local x = -40 gives 60 / 200 = 0.3. A track without
    // extent gives 0.
    float n = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    normalizedValue(reversed() ? 1 - n : n);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (!isInteractable()) return;
    // Taking the handle keeps it under the pointer; pressing beside it jumps there.
    _grabOffset = {};
    RectTransform* h = _handle.get();
    if (h && h->containsScreenPoint(e.position))
        if (RectTransform* area = h->parentRect()) {
            auto c = h->screenCorners();
            Vec2 centre = (c[0] + c[2]) * 0.5f;
            // Both points are taken into the track's space, where updateDrag() subtracts the
            // difference, so pressing the handle off-centre yields its centre again.
            _grabOffset = area->screenToLocal(e.position) - area->screenToLocal(centre);
        }
    updateDrag(e.position);
}

bool Slider::onMove(Vec2 direction) {
    float along = horizontal() ? direction.x : direction.y;
    if (along == 0 || !isInteractable()) return false;
    // Towards the end of the range (the maximum, even when it is the smaller number).
    float step = _whole ? (_max >= _min ? 1.0f : -1.0f) : (_max - _min) * 0.1f;
    if (reversed()) along = -along;
    // Only the sign of the movement counts. The step is signed like the range: 0..5 steps by 0.5,
    // 10..0 by -1.
    value(_value + (along > 0 ? step : -step));
    return true;
}

void Slider::onDrag(PointerEventData& e) {
    if (!isInteractable()) return;
    updateDrag(e.position);
}

} // namespace platform
