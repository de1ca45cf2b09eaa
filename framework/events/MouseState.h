#pragma once
// One pointer sample: which of the three buttons went up, went down or are held in this
// frame, where the pointer is, and whether a touch made it.

#include "core/Input.h"
#include "core/Math.h"

namespace KivUtils::Events {

struct MouseState {
    bool Button0Up = false, Button1Up = false, Button2Up = false;
    bool Button0Down = false, Button1Down = false, Button2Down = false;
    bool Button0Pressed = false, Button1Pressed = false, Button2Pressed = false;
    platform::Vec3 Position; // screen pixels, lower-left origin
    bool IsTouch = false;

    // From the platform's mouse state (which touch screens drive with their first finger).
    static MouseState CreateFromInput();
    // From one touch: Began is a press going down, Ended and Canceled a release.
    static MouseState CreateFromTouch(const platform::Touch& touch);
};

} // namespace KivUtils::Events
