#pragma once
// A spread's metadata: its areas in creation order.

#include <vector>

namespace KivUtils::Interface::VirtualRevista::Areas::Metadata {

template <class AreaType> class IMetadataCollection {
public:
    virtual ~IMetadataCollection() = default;
    virtual const std::vector<AreaType>& Areas() const = 0;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Metadata
