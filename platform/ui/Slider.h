#pragma once
// A slider: a value between min and max (optionally whole numbers) set by pressing or
// dragging along its handle area; the fill and the handle follow the value.

#include "core/Event.h"
#include "core/Ref.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace platform {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return _min; }
    void minValue(float v);
    float maxValue() const { return _max; }
    void maxValue(float v);
    bool wholeNumbers() const { return _whole; }
    void wholeNumbers(bool w);
    float value() const { return _value; }
    void value(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float n);
    Direction direction = Direction::LeftToRight;

    RectTransform* fillRect() const { return _fill.get(); }
    void fillRect(RectTransform* r) {
        _fill = r;
        updateVisuals();
    }
    RectTransform* handleRect() const { return _handle.get(); }
    void handleRect(RectTransform* r) {
        _handle = r;
        updateVisuals();
    }

    Event<float> onValueChanged;

    void onPointerDown(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData&) override {}
    void onDrag(PointerEventData& e) override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void updateDrag(Vec2 screen);
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
    Ref<RectTransform> _fill, _handle;
    Vec2 _grabOffset; // where the handle was taken, from its centre
};

} // namespace platform
