/*
 * Watches the pointer each frame and tells the listed controls to slide out or in. The first time
 * and position come from start, and update compares against them.
 */
#include "interface/video/VideoControlsManager.h"

#include "common/KIVCam.h"
#include "core/Input.h"
#include "core/Time.h"

namespace KivUtils::Interface::Video {

using namespace platform;

Vec3 VideoControlsManager::pointer() {
    if (auto* cam = Common::KIVCam::Instance()) return cam->mousePosition();
    return Input::mousePosition();
}

void VideoControlsManager::start() {
    lastInput = Time::time();
    lastMousePosition = pointer();
}

void VideoControlsManager::update() {
    const Vec3 now = pointer();
    const bool moved = now.x != lastMousePosition.x || now.y != lastMousePosition.y || now.z != lastMousePosition.z;
    if (moved || Input::getMouseButton(0) || Input::getMouseButton(1) || Input::getMouseButton(2)) {
        lastInput = Time::time();
        lastMousePosition = now;
    }
    // With the default delay of 4, input last seen at 10 s leaves the controls in view at 14 s and
    // hides them at the first frame after that.
    const bool rested = Time::time() - lastInput > inputDelay;
    for (auto& ref : elements) {
        VideoControlElement* element = ref.get();
        if (!element) continue;
        // Testing showing first starts each slide once instead of anew every frame.
        if (rested && element->showing) element->Hide(moveSpeed);
        else if (!rested && !element->showing) element->Show(moveSpeed);
    }
}

} // namespace KivUtils::Interface::Video
