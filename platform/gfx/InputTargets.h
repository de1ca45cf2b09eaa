#pragma once
// What the input recorder and replayer ask of the UI, so that a recorded press, drag or key
// on a UI element names that element by object path and a replay finds it wherever the
// layout has put it since. The UI module implements it; the runtime hands it to both.

#include "core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An element's rectangle on screen: its lower-left corner and the edges to its lower-right
// and upper-left corners (rotated and scaled rectangles included).
struct ScreenQuad {
    Vec2 origin, xEdge, yEdge;

    // A point given as fractions of the rectangle (0..1 inside it, beyond it outside).
    Vec2 pointAt(Vec2 fraction) const { return origin + xEdge * fraction.x + yEdge * fraction.y; }
    // The fractions of a screen point; none for a rectangle of no area.
    std::optional<Vec2> fractionOf(Vec2 screen) const;
};

struct InputElement {
    std::string path;
    ScreenQuad quad;
};

class InputTargets {
public:
    virtual ~InputTargets() = default;
    // The UI element a pointer at `screen` acts on now, or none (the world, nothing, or
    // pointer input switched off).
    virtual std::optional<InputElement> elementAt(Vec2 screen) = 0;
    // The element that takes the keys now (an input field being edited, the focus of
    // keyboard navigation), or none.
    virtual std::optional<std::string> keyElement() = 0;
    // Where the element a path names is now; none when the path names no active element.
    virtual std::optional<ScreenQuad> locate(std::string_view path) = 0;
    // Makes the element a path names take the keys (nothing when it is gone).
    virtual void giveKeys(std::string_view path) = 0;
};

} // namespace platform
