/*
 * Slides one control between its visible and hidden positions. Show and Hide set the flag, stop
 * the running tween and let SetPosition start a new move from wherever the control stands. The
 * flag tells where the control is heading, not that it has arrived.
 */
#include "interface/video/VideoControlElement.h"

#include "core/SceneObject.h"
#include "ui/RectTransform.h"
#include "ui/UiTweens.h"

namespace KivUtils::Interface::Video {

using namespace platform;

void VideoControlElement::Show(float speed) {
    showing = true;
    try {
        // A failure to stop the old tween is swallowed so that the new move still starts.
        killCurrent(false);
    } catch (...) {
    }
    SetPosition(speed, visiblePosition);
}

void VideoControlElement::Hide(float speed) {
    showing = false;
    try {
        killCurrent(false);
    } catch (...) {
    }
    SetPosition(speed, hiddenPosition);
}

void VideoControlElement::killCurrent(bool complete) { moveTween.kill(complete); }

Vec3 VideoControlElement::currentPosition() const {
    if (auto* rect = getComponent<RectTransform>()) {
        Vec2 p = rect->anchoredPosition();
        return {p.x, p.y, 0};
    }
    return transform().position();
}

void VideoControlElement::SetPosition(float speed, Vec3 position) {
    auto* rect = getComponent<RectTransform>();
    const Vec3 from = currentPosition();
    const Vec3 to = rect ? Vec3(position.x, position.y, 0) : position;
    double duration = 0;
    // With equal end positions or a speed of 0 there is no rate to work out; duration stays 0 and
    // the control jumps to its target below.
    if (Vec3::distance(visiblePosition, hiddenPosition) > 0 && speed != 0) {
        tCalc.emplace(visiblePosition, hiddenPosition, speed);
        duration = tCalc->calcTime(from, to);
    }
    if (duration <= 0) {
        // Already there, or nowhere to travel: no tween.
        if (rect) rect->anchoredPosition({to.x, to.y});
        else transform().position(to);
        moveTween = {};
        return;
    }
    moveTween = rect ? ui::tweenAnchoredPosition(*rect, {to.x, to.y}, duration) : tweenPosition(sceneObject(), to, duration);
    moveTween.ease(Ease::Linear);
}

} // namespace KivUtils::Interface::Video
