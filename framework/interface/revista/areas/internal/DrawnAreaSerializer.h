#pragma once
// The drawing tool's areas as a metadata file holds them: each rectangle (lower-left corner
// and a positive size, however it was dragged), the object's position and the area's name.

#include "interface/revista/areas/internal/AbstractDataSerializer.h"

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

class DrawnAreaSerializer : public AbstractDataSerializer {
public:
    Metadata::VirtualRevistAreas GetData(const std::vector<DrawnArea*>& drawnAreas) override;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
