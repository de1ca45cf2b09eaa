#pragma once
// Base of everything a canvas draws (images, labels): a colour, a tint set by the widget
// that owns it (button states), an alpha that fades it and its children (a toggle's
// checkmark), and whether the pointer can hit it.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

namespace platform {

class Renderer;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return _color; }
    virtual void color(Color c) { _color = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool v) { _raycastTarget = v; }

    // Multiplies the colour when drawn (selectable state colours).
    Color tint() const { return _tint; }
    void tint(Color c) { _tint = c; }
    // Fades this graphic and everything under it.
    float alpha() const { return _alpha; }
    void alpha(float a) { _alpha = a; }

    RectTransform& rectTransform();
    // The colour to draw with: colour x tint, alpha x `inheritedAlpha`.
    Color drawColor(float inheritedAlpha) const;

    // Draws in screen pixels; `inheritedAlpha` already includes this graphic's alpha.
    virtual void drawGraphic(Renderer& renderer, float inheritedAlpha) = 0;
    // Whether a screen point hits it (the rectangle, by default).
    virtual bool hitTest(Vec2 screen);

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    float _alpha = 1;
    bool _raycastTarget = true;
    Ref<RectTransform> _rect;
};

} // namespace platform
