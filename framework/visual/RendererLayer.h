#pragma once
// Keeps its object's renderer on a chosen sorting layer, whatever moved it elsewhere.

#include "core/Component.h"
#include "core/SceneObject.h"
#include "gfx/WorldRenderer.h"

#include <string>

namespace KivUtils::Visual {

class RendererLayer : public platform::Component {
public:
    std::string sortingLayer;

protected:
    void update() override {
        if (sortingLayer.empty()) return;
        if (auto* r = getComponent<platform::WorldRenderer>(); r && r->sortingLayerName() != sortingLayer)
            r->sortingLayerName(sortingLayer);
    }
};

} // namespace KivUtils::Visual
