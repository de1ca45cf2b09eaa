#pragma once
// An entry of the magazine's table of contents: the page it opens. The viewer connects the
// button on the same object to that page. In the global namespace, as authored scenes name
// it; it lives beside the viewer, which holds its entries.

#include "core/Component.h"

#include <cstdint>

class ContentButton : public platform::Component {
public:
    std::int32_t chapterPageIndex = 0;

    // The interactable state of the button on this object (nothing without one).
    void SetInteractive(bool interactive);
};
