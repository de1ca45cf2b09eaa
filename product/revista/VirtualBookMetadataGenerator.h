#pragma once
// Names a drawn area "{page}_{index}": the page it lies on (the right page when its x min is
// above 0) and its place among that page's areas, counted from 1 (the third of page 13 is 13_3),
// the naming of the magazine's pictures.

#include "interface/revista/areas/internal/AbstractMetadataGenerator.h"

class VirtualBookMetadataGenerator
    : public KivUtils::Interface::VirtualRevista::Areas::Internal::AbstractMetadataGenerator {
public:
    std::string Generate(const KivUtils::Interface::VirtualRevista::Areas::Internal::DrawnArea& area,
                         std::int32_t leftPageNumber, std::int32_t indexOnPage) override;
    void Reset() override {}
};
