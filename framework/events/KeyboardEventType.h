/*
 * Names the three kinds of key report passed to keyboard subscribers.
 */
#pragma once

namespace KivUtils::Events {

enum class KeyboardEventType { UP = 0, DOWN = 1, PRESSED = 2 };

} // namespace KivUtils::Events
