#include "interface/ui/CuprinsCanvas.h"

#include "core/SceneObject.h"
#include "core/Tween.h"
#include "events/MouseEventProccessor.h"
#include "ui/Button.h"

namespace KivUtils::Interface::UI {

using namespace platform;

void CuprinsCanvas::start() {
    if (auto* button = closeButton.get()) button->onClick.subscribe(this, [this] { closeMe(); });
}

void CuprinsCanvas::Activate() {
    KivUtils::Events::MouseEventProccessor::Instance().captureEvents(false);
    sceneObject().setActive(true);
}

void CuprinsCanvas::closeMe() {
    if (!sceneObject().activeSelf()) return;
    sceneObject().setActive(false);
    // A timer tween, not a routine: routines of an inactive object do not run.
    tweenCustom(this, CLOSE_DELAY, [] { return [](float) {}; }).onComplete([this] { dispatchClosed(); });
}

} // namespace KivUtils::Interface::UI
