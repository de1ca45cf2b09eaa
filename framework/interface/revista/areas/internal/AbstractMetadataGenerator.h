#pragma once
// Names a newly drawn area of the area-drawing tool.

#include <cstdint>
#include <string>

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

class DrawnArea;

class AbstractMetadataGenerator {
public:
    virtual ~AbstractMetadataGenerator() = default;
    // `indexOnPage` counts the areas of the area's page from 0.
    virtual std::string Generate(const DrawnArea& area, std::int32_t leftPageNumber,
                                 std::int32_t indexOnPage) = 0;
    virtual void Reset() = 0;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
