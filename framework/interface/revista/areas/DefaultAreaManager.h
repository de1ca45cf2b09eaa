#pragma once
// Reads a spread's areas from the JSON text resource "<JsonPath>/Page<N>" (N the spread's even
// page number) and creates them as scene objects "ClickableArea_<name>" at the scene root. An
// area whose name would lead its picture out of the resource folder ("../x", "/etc/x"), or
// whose rectangle is empty, is refused with a warning; the rest of the spread still loads.

#include "core/Ref.h"
#include "interface/revista/areas/GenericAreaManager.h"
#include "interface/revista/areas/metadata/VirtualRevistAreas.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Interface::VirtualRevista::Areas {

class DefaultAreaManager
    : public GenericAreaManager<Metadata::VirtualRevistAreas, Metadata::VirtualRevistArea> {
public:
    static constexpr const char* AREA_OBJECT_PREFIX = "ClickableArea_";

    std::string JsonPath;

    std::optional<Metadata::VirtualRevistAreas> LoadPageMetadata(std::int32_t pageNumber) override;
    void Clear() override;
    std::vector<ClickablePageArea*>
    CreatePageAreas(const Metadata::VirtualRevistAreas& areaCollection) override;
    ClickablePageArea* CreatePageArea(const Metadata::VirtualRevistArea& area) override;
    std::vector<ClickablePageArea*> PageAreas() const;

    // The resource path of a spread's metadata ("<JsonPath>/Page<N>"), N taken down to even.
    static std::string metadataPath(std::string_view jsonPath, std::int32_t pageNumber);
    // Why an area name cannot name a picture inside the resource folder (empty, absolute, a
    // ".." step, a NUL), or none for a good name.
    static std::optional<std::string> NameProblem(std::string_view name);

private:
    std::vector<platform::Ref<ClickablePageArea>> _pageAreas;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas
