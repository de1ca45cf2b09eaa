#pragma once
// What makes a spread's clickable areas: reads the spread's metadata, clears the areas of
// the previous spread and creates one ClickablePageArea per area of the collection.

#include "core/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

class ClickablePageArea;

namespace KivUtils::Interface::VirtualRevista::Areas {

template <class CollectionType, class AreaType> class GenericAreaManager : public platform::Component {
public:
    virtual std::optional<CollectionType> LoadPageMetadata(std::int32_t pageNumber) = 0;
    virtual void Clear() = 0;
    virtual std::vector<ClickablePageArea*> CreatePageAreas(const CollectionType& areaCollection) = 0;
    virtual ClickablePageArea* CreatePageArea(const AreaType& area) = 0;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas
