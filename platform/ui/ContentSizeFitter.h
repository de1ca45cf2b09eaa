#pragma once
// Sizes its own rectangle to what its layout components need (e.g. a scroll view's
// content following its vertical layout group).

#include "core/Component.h"
#include "ui/LayoutInterfaces.h"

namespace platform {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void setLayoutHorizontal() override { fit(0); }
    void setLayoutVertical() override { fit(1); }
    bool controlsSelf() const override { return true; }

private:
    void fit(int axis);
};

} // namespace platform
