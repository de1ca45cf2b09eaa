#pragma once
// One clickable rectangle of a spread's metadata file and its name, which names its picture
// and its scene object.

#include "interface/revista/areas/metadata/IAreaDefinition.h"

#include <string>

namespace KivUtils::Interface::VirtualRevista::Areas::Metadata {

class VirtualRevistArea : public IAreaDefinition {
public:
    VirtualRevistArea() = default;
    VirtualRevistArea(std::optional<AreaRect> rect, std::string metadata)
        : _rect(std::move(rect)), Metadata(std::move(metadata)) {}

    const std::optional<AreaRect>& Rect() const override { return _rect; }
    void Rect(std::optional<AreaRect> rect) { _rect = std::move(rect); }

private:
    std::optional<AreaRect> _rect;

public:
    std::string Metadata;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Metadata
