/*
 * Raises onClick for pointer clicks and code presses while interactable.
 */
#include "ui/Button.h"

namespace platform {

void Button::onPointerClick(PointerEventData&) {
    press();
}

void Button::press() {
    if (!isInteractable()) return;
    onClick.raise();
}

} // namespace platform
