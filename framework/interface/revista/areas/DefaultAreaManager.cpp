/*
 * Turns the metadata of a spread into live clickable objects and keeps references to them so that
 * they can be removed again. Loading clears the previous areas and returns the parsed collection
 * without creating anything; the caller passes that collection on to have the objects made.
 * Creation only adds to the list, so areas made without a load or a clear in between pile up
 * beside the old ones.
 */
#include "interface/revista/areas/DefaultAreaManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "interface/revista/areas/ClickablePageArea.h"
#include "io/Resources.h"

namespace KivUtils::Interface::VirtualRevista::Areas {

using Metadata::VirtualRevistArea;
using Metadata::VirtualRevistAreas;
using platform::Console;

namespace {
// Both pages of a spread lead to the same number: 7 gives 6 and 6 stays 6. The remainder of a
// negative odd number is -1, not 0, so -1 goes down to -2.
std::int32_t downToEven(std::int32_t n) {
    return (n % 2 == 0) ? n : n - 1;
}
} // namespace

std::string DefaultAreaManager::metadataPath(std::string_view jsonPath, std::int32_t pageNumber) {
    return std::string(jsonPath) + "/Page" + std::to_string(downToEven(pageNumber));
}

std::optional<std::string> DefaultAreaManager::NameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.find('\0') != std::string_view::npos) return "it holds a NUL character";
    if (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'))
        return "it is an absolute path";
    // Each step between slashes of either kind is compared whole, so "a/../b" is refused while
    // "a/..b" passes. The loop runs up to and including the name's length, so a name ending in a
    // slash just yields one last empty step.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return "it leaves the resource folder";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<VirtualRevistAreas> DefaultAreaManager::LoadPageMetadata(std::int32_t pageNumber) {
    const std::int32_t page = downToEven(pageNumber);
    Console::log("[DefaultAreaManager]Loading metadata from page " + std::to_string(page) + "!", this);
    // Clearing before the read means a spread with no metadata, or with metadata that does not
    // parse, ends up with no areas rather than those of the spread before.
    Clear();
    const std::string path = metadataPath(JsonPath, page);
    auto text = platform::Resources::loadText(path);
    if (!text) {
        Console::log("[DefaultAreaManager]" + path + ".json not exits!", this);
        return std::nullopt;
    }
    auto areas = VirtualRevistAreas::fromJson(text.value());
    if (!areas) {
        Console::logError("[DefaultAreaManager]Could not load metadata from page " + std::to_string(page),
                          this);
        return std::nullopt;
    }
    return areas;
}

void DefaultAreaManager::Clear() {
    for (auto& area : _pageAreas) {
        // A reference is empty when its object has already gone by another way.
        if (!area) continue;
        // Out of the hit tests and the object paths at once; gone at the end of the frame.
        area->sceneObject().setActive(false);
        platform::destroy(area->sceneObject());
    }
    _pageAreas.clear();
}

std::vector<ClickablePageArea*>
DefaultAreaManager::CreatePageAreas(const VirtualRevistAreas& areaCollection) {
    // Refused areas are left out, so the result can be shorter than the collection and its indices
    // need not match.
    std::vector<ClickablePageArea*> created;
    for (const auto& area : areaCollection.Areas())
        if (auto* made = CreatePageArea(area)) created.push_back(made);
    return created;
}

// Every check comes before the object is created, so a refused area leaves nothing in the scene.
// An area without a rectangle is skipped without a warning.
ClickablePageArea* DefaultAreaManager::CreatePageArea(const VirtualRevistArea& area) {
    const auto& rect = area.Rect();
    if (!rect) return nullptr;
    if (auto problem = NameProblem(area.Metadata)) {
        Console::logWarning("[DefaultAreaManager]Area \"" + area.Metadata + "\" refused: " + *problem +
                                " (an area names a picture inside the resource folder)",
                            this);
        return nullptr;
    }
    // Written as a negated test so that a NaN size is refused too, as well as zero and negative
    // ones. InitArea divides by both sides.
    if (!(rect->width > 0) || !(rect->height > 0)) {
        Console::logWarning(
            "[DefaultAreaManager]Area \"" + area.Metadata + "\" refused: its rectangle is empty", this);
        return nullptr;
    }
    auto& object = platform::SceneObject::create(AREA_OBJECT_PREFIX + area.Metadata);
    auto& clickable = object.addComponent<ClickablePageArea>();
    clickable.InitArea(*rect, area.Metadata);
    // Only areas recorded here are found by Clear and PageAreas.
    _pageAreas.emplace_back(&clickable);
    return &clickable;
}

std::vector<ClickablePageArea*> DefaultAreaManager::PageAreas() const {
    std::vector<ClickablePageArea*> out;
    for (const auto& area : _pageAreas)
        if (area) out.push_back(area.get());
    return out;
}

} // namespace KivUtils::Interface::VirtualRevista::Areas
