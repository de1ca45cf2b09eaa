#pragma once
// A spread's metadata file read into records, and written back:
//   {"Areas": [{"Rect": {"x": -4.2, "y": 0.5, "width": 2, "height": 1.5,
//                        "position": {"x": 0, "y": 0, "z": 0}}, "Metadata": "12_1"}]}
// Member names are matched in any letter case; numbers may be written as text.

#include "interface/revista/areas/metadata/IMetadataCollection.h"
#include "interface/revista/areas/metadata/VirtualRevistArea.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Interface::VirtualRevista::Areas::Metadata {

class VirtualRevistAreas : public IMetadataCollection<VirtualRevistArea> {
public:
    explicit VirtualRevistAreas(std::vector<VirtualRevistArea> areas = {}) : _areas(std::move(areas)) {}

    const std::vector<VirtualRevistArea>& Areas() const override { return _areas; }
    std::vector<VirtualRevistArea>& Areas() { return _areas; }

    // None for empty text, text that is not JSON or not a JSON object.
    static std::optional<VirtualRevistAreas> fromJson(std::string_view text);
    std::string toJson() const;

private:
    std::vector<VirtualRevistArea> _areas;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Metadata
