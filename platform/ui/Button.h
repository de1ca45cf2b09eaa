#pragma once
// A button: raises onClick when clicked (or, under keyboard navigation, given Enter or
// Space) while interactable.

#include "core/Event.h"
#include "ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick; // subscribe / unsubscribe / clear (remove all)

    void onPointerClick(PointerEventData& e) override;
    void onSubmit() override { press(); } // Enter or Space under keyboard navigation
    // Clicks it from code (ignored when not interactable).
    void press();
};

} // namespace platform
