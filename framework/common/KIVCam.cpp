/*
 * Fits the attached camera's viewport to targetaspect and centres it between bars. awake looks up
 * the camera, publishes this instance and makes the first fit; after that lateUpdate compares the
 * screen with the last fitted size and refits when they differ.
 */
#include "common/KIVCam.h"

#include "common/StaticSlot.h"
#include "core/Input.h"
#include "core/Log.h"
#include "gfx/Camera.h"
#include "system/Application.h"

namespace KivUtils::Common {

using namespace platform;

namespace {
struct CamSlot {
    Ref<KIVCam> instance;
};
} // namespace

KIVCam* KIVCam::Instance() { return staticSlot<CamSlot>().instance.get(); }

void KIVCam::awake() {
    attachedCamera = getComponent<Camera>();
    if (!attachedCamera) Console::logWarning("KIVCam needs a camera on its object; the viewport is left alone.", this);
    staticSlot<CamSlot>().instance = this;
    updateAspect();
    invokeRepeating([this] { updateAspect(); }, 1.0, 1.0);
}

Vec2 KIVCam::mousePosition() const { return Input::mousePosition(); }

void KIVCam::updateAspect() {
    // Stored even when there is no camera, so lateUpdate doesn't see a change on every frame.
    _fittedWidth = Application::screenWidth();
    _fittedHeight = Application::screenHeight();
    updateAspect(static_cast<float>(_fittedWidth), static_cast<float>(_fittedHeight));
}

void KIVCam::lateUpdate() {
    // An explicit updateAspect(w, h) stays until the screen itself changes size.
    if (Application::screenWidth() != _fittedWidth || Application::screenHeight() != _fittedHeight) updateAspect();
}

void KIVCam::updateAspect(float sWidth, float sHeight) {
    if (!attachedCamera || sWidth <= 0 || sHeight <= 0) return;
    // Below 1 the screen is too narrow: 1024x768 gives 0.75, so the viewport is 0.75 high and
    // starts at 0.125. A 2:1 screen gives 1.125, so the width becomes about 0.889.
    float scale = (sWidth / sHeight) / targetaspect;
    if (scale < 1.0f) {
        // Narrower than the target: bars above and below.
        attachedCamera->rect(Rect(0, (1.0f - scale) / 2.0f, 1, scale));
    } else {
        float inv = 1.0f / scale;
        attachedCamera->rect(Rect((1.0f - inv) / 2.0f, 0, inv, 1));
    }
}

} // namespace KivUtils::Common
