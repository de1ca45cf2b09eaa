#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (fractions of the
// parent), a pivot (fraction of itself), the pivot's offset from the anchors' reference
// point and the size beyond the anchors' span. Units are canvas units; the canvas maps
// them to screen pixels (lower-left origin, y up).
//
// The object's Transform local position is kept equal to the pivot's place in the parent's
// rectangle; moving the Transform directly (tweens, authored positions) moves the anchored
// position by the same amount.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Transform.h"

#include <array>

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return _anchorMin; }
    void anchorMin(Vec2 v) { _anchorMin = v; }
    Vec2 anchorMax() const { return _anchorMax; }
    void anchorMax(Vec2 v) { _anchorMax = v; }
    void anchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vec2 pivot() const { return _pivot; }
    void pivot(Vec2 v) { _pivot = v; }
    Vec2 anchoredPosition() const;
    void anchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return _sizeDelta; }
    void sizeDelta(Vec2 v) { _sizeDelta = v; }

    // Anchors stretched over the whole parent with the given inset (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    void size(Vec2 s) {
        setSizeWithCurrentAnchors(0, s.x);
        setSizeWithCurrentAnchors(1, s.y);
    }

    // Own rectangle in local units, the pivot at the origin.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    RectTransform* parentRect() const;
    Canvas* canvas() const; // nearest canvas above (or on) this object

    // Local units -> screen pixels.
    Affine2D localToScreen() const;
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> screenCorners() const;
    // The axis-aligned box around the corners, in screen pixels.
    Rect screenRect() const;
    Rect worldRect() const { return screenRect(); }
    bool containsScreenPoint(Vec2 screen) const;
    // A screen point in local units (pivot at the origin).
    Vec2 screenToLocal(Vec2 screen) const;
    // Screen pixels per local unit (the canvas scale times the local scales).
    float screenScale() const;

    // Writes the Transform's local position from the anchors (absorbing direct moves first).
    void syncLocalPosition() const;

private:
    friend class Canvas;
    void absorbDirectMove() const;
    bool isRootCanvas() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
    mutable Vec2 _written{}; // the local position last written by syncLocalPosition
    // Lookups cached because layout and hit tests ask for them constantly.
    Ref<Canvas> _canvasHere; // set by a canvas on the same object
    mutable SceneObject* _parentObject = nullptr;
    mutable Ref<RectTransform> _parentRect;
    mutable std::size_t _parentComponents = 0;
    mutable bool _parentKnown = false;
};

// The rect transform of an object, added when missing.
RectTransform& rectTransformOf(SceneObject& object);

} // namespace platform
