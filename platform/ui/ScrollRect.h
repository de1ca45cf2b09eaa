#pragma once
// A scroll view: moves its content inside the viewport by dragging and by the mouse
// wheel, kept inside the viewport (clamped) or free.

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/EventHandlers.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content() const { return _content.get(); }
    void content(RectTransform* r) { _content = r; }
    // Null: this object's own rectangle.
    RectTransform* viewport() const { return _viewport.get(); }
    void viewport(RectTransform* r) { _viewport = r; }
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 30; // canvas units per wheel step

    // 1 shows the top of the content, 0 the bottom.
    float verticalNormalizedPosition();
    void verticalNormalizedPosition(float n);
    bool isDragging() const { return _dragging; }

    void onInitializePotentialDrag(PointerEventData&) override {}
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData&) override { _dragging = false; }
    void onScroll(PointerEventData& e) override;

    // Moves the content back inside the viewport (clamped mode).
    void clamp();

protected:
    void lateUpdate() override;

private:
    RectTransform& view();
    Rect contentBoundsInView();

    Ref<RectTransform> _content, _viewport;
    Vec2 _startContent, _startPointer;
    bool _dragging = false;
};

} // namespace platform
