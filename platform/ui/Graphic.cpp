/*
 * Gives drawable elements a rectangle that is looked up once and then kept by reference, and a
 * final draw colour multiplied channel by channel.
 */
#include "ui/Graphic.h"

#include "ui/RectTransform.h"

namespace platform {

RectTransform& Graphic::rectTransform() {
    if (RectTransform* rt = _rect.get()) return *rt;
    RectTransform& rt = rectTransformOf(sceneObject());
    _rect = &rt;
    return rt;
}

Color Graphic::drawColor(float inheritedAlpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * inheritedAlpha};
}

bool Graphic::hitTest(Vec2 screen) {
    return rectTransform().containsScreenPoint(screen);
}

} // namespace platform
