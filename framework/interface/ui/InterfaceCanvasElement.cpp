/*
 * Finds the panel's canvas on its own object when the panel awakes.
 */
#include "interface/ui/InterfaceCanvasElement.h"

#include "ui/Canvas.h"

namespace KivUtils::Interface::UI {

void InterfaceCanvasElement::awake() {
    _canvas = getComponent<platform::Canvas>();
}

} // namespace KivUtils::Interface::UI
