#pragma once
// Tweens of UI values: a rectangle's anchored position and a graphic's colour. The target
// of each is the component, so killTweens(component) and destroying it end them.

#include "core/Tween.h"

namespace platform {

class Graphic;
class RectTransform;

namespace ui {
Tween tweenAnchoredPosition(RectTransform& rect, Vec2 end, double duration);
Tween tweenColor(Graphic& graphic, Color end, double duration);
} // namespace ui

} // namespace platform
