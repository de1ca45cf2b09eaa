/*
 * Builds tweens whose getter and setter hold a Ref to the component: once it is gone, the getter
 * gives a default value and the setter does nothing. Positions travel as Vec3 because tweenVec3
 * does the work.
 */
#include "ui/UiTweens.h"

#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace platform::ui {

Tween tweenAnchoredPosition(RectTransform& rect, Vec2 end, double duration) {
    Ref<RectTransform> r(rect);
    return tweenVec3(
        &rect, [r] { return r ? Vec3(r->anchoredPosition()) : Vec3{}; },
        [r](Vec3 v) {
            if (r) r->anchoredPosition(v.xy());
        },
        Vec3(end), duration);
}

Tween tweenColor(Graphic& graphic, Color end, double duration) {
    Ref<Graphic> g(graphic);
    return platform::tweenColor(
        &graphic, [g] { return g ? g->color() : Color{}; },
        [g](Color c) {
            if (g) g->color(c);
        },
        end, duration);
}

} // namespace platform::ui
