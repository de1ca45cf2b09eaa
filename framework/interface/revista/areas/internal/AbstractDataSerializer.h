#pragma once
// Turns the drawing tool's areas into the records a spread's metadata file is written from.

#include "interface/revista/areas/metadata/VirtualRevistAreas.h"

#include <vector>

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

class DrawnArea;

class AbstractDataSerializer {
public:
    virtual ~AbstractDataSerializer() = default;
    virtual Metadata::VirtualRevistAreas GetData(const std::vector<DrawnArea*>& drawnAreas) = 0;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
