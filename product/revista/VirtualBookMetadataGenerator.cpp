/*
 * Builds an area's name from the spread's left page number, the area's side and its index.
 */
#include "revista/VirtualBookMetadataGenerator.h"

#include "interface/revista/areas/internal/DrawnArea.h"

using KivUtils::Interface::VirtualRevista::Areas::Internal::DrawAreaSide;
using KivUtils::Interface::VirtualRevista::Areas::Internal::DrawnArea;

std::string VirtualBookMetadataGenerator::Generate(const DrawnArea& area, std::int32_t leftPageNumber,
                                                   std::int32_t indexOnPage) {
    // Any side but Right takes the left page: 12 and index 0 give 12_1.
    const std::int32_t page = area.Side() == DrawAreaSide::Right ? leftPageNumber + 1 : leftPageNumber;
    return std::to_string(page) + "_" + std::to_string(indexOnPage + 1);
}
