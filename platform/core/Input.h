#pragma once
// This frame's input state, built at the start of each frame from queued raw events
// (SDL, a replay file or a test's injections all feed the same queue).

#include "core/Event.h"
#include "core/KeyCode.h"
#include "core/Math.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // screen pixels, origin at the lower-left corner
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

struct InputEvent {
    enum class Type { PointerMove, PointerDown, PointerUp, Wheel, KeyDown, KeyUp, Text, TouchDown, TouchMove, TouchUp, TouchCancel };
    Type type = Type::PointerMove;
    Vec2 position;   // pointer / touch position in screen pixels (lower-left origin)
    Vec2 wheel;      // Wheel: scroll amount
    int button = 0;  // 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    std::string text; // Text: typed characters (UTF-8)
};

class InputState {
public:
    void push(const InputEvent& e) { _queue.push_back(e); }
    // Applies the queued events as this frame's state.
    void beginFrame(std::int64_t frame);

    bool getKey(KeyCode k) const { return held(k); }
    bool getKeyDown(KeyCode k) const { return idx(k) >= 0 && _down.test(idx(k)); }
    bool getKeyUp(KeyCode k) const { return idx(k) >= 0 && _up.test(idx(k)); }
    bool getMouseButton(int b) const { return getKey(mouseKey(b)); }
    bool getMouseButtonDown(int b) const { return getKeyDown(mouseKey(b)); }
    bool getMouseButtonUp(int b) const { return getKeyUp(mouseKey(b)); }
    bool anyKey() const { return _held.any(); }
    bool anyKeyDown() const { return _down.any(); }

    Vec2 mousePosition() const { return _pointer; }
    Vec2 mouseScrollDelta() const { return _wheel; }
    bool mousePresent() const { return _mouseSeen; }
    const std::string& inputString() const { return _typed; }

    int touchCount() const { return int(_touches.size()); }
    const Touch& getTouch(int i) const { return _touches.at(std::size_t(i)); }
    const std::vector<Touch>& touches() const { return _touches; }

    // Every raw event as it is applied, with its frame number (for recording).
    Event<std::int64_t, const InputEvent&> applied;

    void reset();

private:
    // A button number out of range names no button (not the left one).
    static KeyCode mouseKey(int b) { return b < 0 || b > 6 ? KeyCode::None : KeyCode(int(KeyCode::Mouse0) + b); }
    static int idx(KeyCode k) {
        int i = int(k);
        return i > 0 && i < KeyCodeCount ? i : -1;
    }
    bool held(KeyCode k) const { return idx(k) >= 0 && _held.test(idx(k)); }
    void press(KeyCode k);
    void release(KeyCode k);

    std::vector<InputEvent> _queue;
    std::bitset<KeyCodeCount> _held, _down, _up;
    Vec2 _pointer;
    Vec2 _wheel;
    bool _mouseSeen = false;
    std::string _typed;
    std::vector<Touch> _touches;
};

// Static access to the running engine's input state.
class Input {
public:
    static bool getKey(KeyCode k);
    static bool getKeyDown(KeyCode k);
    static bool getKeyUp(KeyCode k);
    static bool getMouseButton(int b);
    static bool getMouseButtonDown(int b);
    static bool getMouseButtonUp(int b);
    static bool anyKey();
    static bool anyKeyDown();
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();
    static const std::string& inputString();
    static int touchCount();
    static Touch getTouch(int i);
    static InputState& state();
};

} // namespace platform
