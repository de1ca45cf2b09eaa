#pragma once
// What an area manager needs of one area of a metadata file: its rectangle (none: skipped).

#include "interface/revista/areas/metadata/AreaRect.h"

#include <optional>

namespace KivUtils::Interface::VirtualRevista::Areas::Metadata {

class IAreaDefinition {
public:
    virtual ~IAreaDefinition() = default;
    virtual const std::optional<AreaRect>& Rect() const = 0;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Metadata
