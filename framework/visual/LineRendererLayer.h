#pragma once
// Keeps its object's line on a chosen sorting layer.

#include "core/Component.h"
#include "core/SceneObject.h"
#include "gfx/LineRenderer.h"

#include <string>

namespace KivUtils::Visual {

class LineRendererLayer : public platform::Component {
public:
    std::string sortingLayer;

protected:
    void update() override {
        if (sortingLayer.empty()) return;
        if (auto* r = getComponent<platform::LineRenderer>(); r && r->sortingLayerName() != sortingLayer)
            r->sortingLayerName(sortingLayer);
    }
};

} // namespace KivUtils::Visual
