#pragma once
// How keyboard navigation marks the focused element: an outline of this colour and width
// (screen pixels) just outside its rectangle, drawn over it.

#include "core/Math.h"

namespace platform {

struct FocusStyle {
    Color color = Color::fromBytes(255, 170, 0);
    float width = 4;
};

} // namespace platform
