/*
 * Builds a pointer sample from either the polled mouse buttons or a single touch, so that its
 * readers can treat both alike.
 */
#include "events/MouseState.h"

namespace KivUtils::Events {

using platform::Input;
using platform::TouchPhase;

MouseState MouseState::CreateFromInput() {
    MouseState s;
    s.Button0Up = Input::getMouseButtonUp(0);
    s.Button1Up = Input::getMouseButtonUp(1);
    s.Button2Up = Input::getMouseButtonUp(2);
    s.Button0Down = Input::getMouseButtonDown(0);
    s.Button1Down = Input::getMouseButtonDown(1);
    s.Button2Down = Input::getMouseButtonDown(2);
    s.Button0Pressed = Input::getMouseButton(0);
    s.Button1Pressed = Input::getMouseButton(1);
    s.Button2Pressed = Input::getMouseButton(2);
    platform::Vec2 p = Input::mousePosition();
    s.Position = {p.x, p.y, 0};
    s.IsTouch = false;
    return s;
}

// A touch fills button 0 only; buttons 1 and 2 keep their false defaults.
MouseState MouseState::CreateFromTouch(const platform::Touch& touch) {
    MouseState s;
    s.Button0Up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    s.Button0Down = touch.phase == TouchPhase::Began;
    // Began counts as held too, so a new touch has Button0Down and Button0Pressed set together,
    // while an ended one has only Button0Up.
    s.Button0Pressed =
        touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    s.Position = {touch.position.x, touch.position.y, 0};
    s.IsTouch = true;
    return s;
}

} // namespace KivUtils::Events
