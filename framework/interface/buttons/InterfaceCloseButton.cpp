/*
 * Quits the application on a click or on Escape. start subscribes the click handler and sets a
 * flag on the shared mouse event processor; both routes end in CloseApp, but a click quits without
 * asking the processor.
 */
#include "interface/buttons/InterfaceCloseButton.h"

#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/UiMouseEventSource.h"
#include "system/Application.h"

namespace KivUtils::Interface {

using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventType;

void InterfaceCloseButton::CloseApp() {
    platform::Console::log("Closing the application.");
    platform::Application::quit();
}

void InterfaceCloseButton::start() {
    KivUtils::Events::mouseEventsOf(sceneObject()).subscribe(this, &InterfaceCloseButton::HandleMouseEvent);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void InterfaceCloseButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) CloseApp();
}

void InterfaceCloseButton::update() {
    if (!platform::Input::getKeyDown(platform::KeyCode::Escape)) return;
    auto* processor = MouseEventProccessor::current();
    // With no processor there is no capture state to respect, so Escape quits just as it does
    // while capture is on.
    if (processor && !processor->captureEvents()) return;
    CloseApp();
}

} // namespace KivUtils::Interface
