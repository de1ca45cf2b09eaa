/*
 * Sets an object's width or height to its layout's minimum or preferred size.
 */
#include "ui/ContentSizeFitter.h"

#include "ui/LayoutUtility.h"
#include "ui/RectTransform.h"

namespace platform {

// Axis 0 is the width, 1 the height.
void ContentSizeFitter::fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    SceneObject& o = sceneObject();
    float size = mode == FitMode::MinSize ? layout::minSize(o, axis) : layout::preferredSize(o, axis);
    rectTransformOf(o).setSizeWithCurrentAnchors(axis, size);
}

} // namespace platform
