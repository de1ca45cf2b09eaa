/*
 * Turns the queue of raw events into the state that game code reads during one frame. Events
 * gather through push(); beginFrame() clears what lasts a single frame, applies the queue in order
 * and raises each event to listeners. Held keys and the pointer position carry over between
 * frames. The static Input calls forward to the current engine's state and throw when there is
 * none.
 */
#include "core/Input.h"

#include "core/Engine.h"

#include <algorithm>

namespace platform {

void InputState::press(KeyCode k) {
    int i = idx(k);
    if (i < 0) return;
    // A repeated key-down while the key is held doesn't count as a new press.
    if (!_held.test(i)) _down.set(i);
    _held.set(i);
}

void InputState::release(KeyCode k) {
    int i = idx(k);
    if (i < 0) return;
    // A release without a press leaves no trace. A press and release within one frame set both
    // _down and _up while _held ends clear, so a quick tap still shows in getKeyDown.
    if (_held.test(i)) _up.set(i);
    _held.reset(i);
}

void InputState::beginFrame(std::int64_t frame) {
    _down.reset();
    _up.reset();
    _wheel = {};
    _typed.clear();
    // Touches that ended last frame go; the rest stand still until they move.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Events pushed by a listener during the loop land in the emptied queue and wait for the next
    // frame.
    auto queue = std::move(_queue);
    _queue.clear();
    for (const auto& e : queue) {
        using T = InputEvent::Type;
        switch (e.type) {
        case T::PointerMove:
            _pointer = e.position;
            _mouseSeen = true;
            break;
        case T::PointerDown:
            _pointer = e.position;
            _mouseSeen = true;
            press(mouseKey(e.button));
            break;
        case T::PointerUp:
            _pointer = e.position;
            release(mouseKey(e.button));
            break;
        case T::Wheel: _wheel += e.wheel; break;
        case T::KeyDown: press(e.key); break;
        case T::KeyUp: release(e.key); break;
        case T::Text: _typed += e.text; break;
        case T::TouchDown: {
            Touch t;
            t.fingerId = e.fingerId;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            // One finger has at most one touch, so a new contact replaces an older one, even one
            // that ended in this same batch.
            std::erase_if(_touches, [&](const Touch& o) { return o.fingerId == e.fingerId; });
            _touches.push_back(t);
            break;
        }
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel: {
            auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& o) { return o.fingerId == e.fingerId; });
            // An unknown finger changes nothing, but the event is still raised below.
            if (it == _touches.end()) break;
            // Several moves add up: from x 10 to 14 to 20 gives 4 + 6 = 10 for the frame.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // A touch that began this frame stays Began when it moves, so its start isn't missed;
            // an end or cancel does override it.
            if (e.type == T::TouchUp)
                it->phase = TouchPhase::Ended;
            else if (e.type == T::TouchCancel)
                it->phase = TouchPhase::Canceled;
            else if (it->phase != TouchPhase::Began)
                it->phase = TouchPhase::Moved;
            break;
        }
        }
        // Raised after the change, so listeners see the state with this event applied.
        applied.raise(frame, e);
    }
}

// Held keys are dropped without an up edge, while the pointer position stays.
void InputState::reset() {
    _queue.clear();
    _held.reset();
    _down.reset();
    _up.reset();
    _wheel = {};
    _typed.clear();
    _touches.clear();
}

InputState& Input::state() { return Engine::current().input(); }
bool Input::getKey(KeyCode k) { return state().getKey(k); }
bool Input::getKeyDown(KeyCode k) { return state().getKeyDown(k); }
bool Input::getKeyUp(KeyCode k) { return state().getKeyUp(k); }
bool Input::getMouseButton(int b) { return state().getMouseButton(b); }
bool Input::getMouseButtonDown(int b) { return state().getMouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return state().getMouseButtonUp(b); }
bool Input::anyKey() { return state().anyKey(); }
bool Input::anyKeyDown() { return state().anyKeyDown(); }
Vec2 Input::mousePosition() { return state().mousePosition(); }
Vec2 Input::mouseScrollDelta() { return state().mouseScrollDelta(); }
const std::string& Input::inputString() { return state().inputString(); }
int Input::touchCount() { return state().touchCount(); }
// An index outside the touch list throws, as the lookup uses at().
Touch Input::getTouch(int i) { return state().getTouch(i); }

} // namespace platform
