#pragma once
// A button: raises onClick when clicked while interactable.

#include "core/Event.h"
#include "ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick; // subscribe / unsubscribe / clear (remove all)

    void onPointerClick(PointerEventData& e) override;
    // Clicks it from code (ignored when not interactable).
    void press();
};

} // namespace platform
