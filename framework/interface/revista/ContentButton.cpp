/*
 * Switches the button beside this component, looked up afresh at each call.
 */
#include "interface/revista/ContentButton.h"

#include "ui/Button.h"

void ContentButton::SetInteractive(bool interactive) {
    if (auto* button = getComponent<platform::Button>()) button->interactable(interactive);
}
