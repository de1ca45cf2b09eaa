/*
 * Turns the drawing tool's live rectangles into metadata records in the order of the given list;
 * null entries are left out, so the result can be shorter than that list.
 */
#include "interface/revista/areas/internal/DrawnAreaSerializer.h"

#include "core/SceneObject.h"
#include "interface/revista/areas/internal/DrawnArea.h"

#include <cmath>

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

using Metadata::AreaRect;
using Metadata::VirtualRevistArea;

Metadata::VirtualRevistAreas DrawnAreaSerializer::GetData(const std::vector<DrawnArea*>& drawnAreas) {
    std::vector<VirtualRevistArea> areas;
    for (const DrawnArea* area : drawnAreas) {
        if (!area) continue;
        // Dragging left or down leaves a negative size: x 3 with width -2 is stored as x 1 with
        // width 2.
        const platform::Rect r = DrawnArea::normalised(area->AreaRect());
        areas.emplace_back(AreaRect(r.x, r.y, r.width, r.height, area->sceneObject().transform().position()),
                           area->Metadata());
    }
    return Metadata::VirtualRevistAreas(std::move(areas));
}

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
