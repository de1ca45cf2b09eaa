#pragma once
// Walks a canvas tree in drawing order: graphics with the alpha they inherit, and the
// clip rectangles of masks around their children. Nested canvases that sort on their
// own are skipped (they walk themselves).

#include "core/Math.h"

#include <optional>

namespace platform {

class Canvas;
class Graphic;
class SceneObject;

class CanvasVisitor {
public:
    virtual ~CanvasVisitor() = default;
    // `clip` is the intersection of the masks above, in screen pixels; `drawn` is false for
    // a mask's hidden graphic (it still catches the pointer).
    virtual void visit(Graphic& graphic, float alpha, const std::optional<Rect>& clip, bool drawn) = 0;
    virtual void pushMask(Rect) {}
    virtual void popMask() {}
};

void walkCanvas(Canvas& canvas, CanvasVisitor& visitor);

std::optional<Rect> intersect(const std::optional<Rect>& a, Rect b);

} // namespace platform
