/*
 * Connects the magazine viewer's events to the clickable areas of the spread on show. A page
 * change leads through LoadPageAreas to CreatePageAreas, which drops the former areas and
 * subscribes to the new ones; their hover, exit and click events then switch the viewer's preview
 * and detail objects. GetSprite supplies the picture for both, from the atlas or from a store that
 * lasts as long as the spread. A click locks the areas, and the viewer's detail view event with
 * false unlocks them.
 */
#include "interface/revista/assets/AreaLoader.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/navigation/Navigator.h"
#include "interface/revista/VirtualRevista.h"
#include "interface/revista/areas/ClickablePageArea.h"
#include "interface/revista/areas/DefaultAreaManager.h"
#include "io/Resources.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <algorithm>
#include <cctype>

namespace KivUtils::Interface::VirtualRevista::Assets {

using platform::SceneObject;

void AreaLoader::start() {
    if (revista) {
        previewHolder = revista->previewFrame;
        previewRenderer = revista->previewImage;
        detailedHolder = revista->detailViewHolder;
        detailedRenderer = revista->detailView;
        // The field's parent object is kept, so hiding it takes the number field along with
        // whatever else sits under that parent.
        pageNumberField =
            revista->pageNumberField ? revista->pageNumberField->sceneObject().parent() : nullptr;
        revista->PageChanged.subscribe(this, &AreaLoader::OnPageChanged);
        revista->DetailedViewEnabled.subscribe(this, &AreaLoader::OnDetailedViewToggled);
        // The viewer may have shown its first spread before this loader started.
        if (revista->isInitialized && revista->currentDefinition()) LoadPageAreas();
    }
}

// Undoes the subscriptions made in start; left in place, they would have the viewer call a loader
// that no longer exists.
void AreaLoader::onDestroy() {
    if (revista) {
        revista->PageChanged.unsubscribe(this, &AreaLoader::OnPageChanged);
        revista->DetailedViewEnabled.unsubscribe(this, &AreaLoader::OnDetailedViewToggled);
    }
    releasePictures();
}

void AreaLoader::OnPageChanged(std::int32_t) {
    LoadPageAreas();
}

void AreaLoader::LoadPageAreas() {
    if (!revista || !areaManager) return;
    const std::int32_t page = revista->CurrentPageNumber();
    auto data = areaManager->LoadPageMetadata(page);
    if (data) {
        CreatePageAreas(*data);
    } else {
        // A spread without metadata must still drop the former spread's areas, or their events
        // would go on opening pictures of a page that has been left.
        ClearExistingAreas();
        platform::Console::logWarning("No metadata found for page " + std::to_string(page), this);
    }
}

// Detaches the handlers before the references are dropped, because afterwards the areas can't be
// reached from here. The area objects themselves are not destroyed by this method. Entries whose
// area is already gone are skipped.
void AreaLoader::ClearExistingAreas() {
    for (auto& area : pageAreas) {
        if (!area) continue;
        area->OnAreaClick.unsubscribe(this, &AreaLoader::HandleAreaClick);
        area->OnAreaOver.unsubscribe(this, &AreaLoader::HandleAreaHover);
        area->OnAreaExit.unsubscribe(this, &AreaLoader::HandleAreaExit);
    }
    pageAreas.clear();
    releasePictures();
}

void AreaLoader::CreatePageAreas(const Areas::Metadata::VirtualRevistAreas& data) {
    // Clearing comes first so that pageAreas holds the new spread's areas alone and no picture of
    // the old one is reused.
    ClearExistingAreas();
    for (ClickablePageArea* area : areaManager->CreatePageAreas(data)) {
        pageAreas.emplace_back(area);
        area->OnAreaClick.subscribe(this, &AreaLoader::HandleAreaClick);
        area->OnAreaOver.subscribe(this, &AreaLoader::HandleAreaHover);
        area->OnAreaExit.subscribe(this, &AreaLoader::HandleAreaExit);
    }
}

void AreaLoader::UnlockAreaEvents() {
    for (auto& area : pageAreas)
        if (area) area->CaptureEvents = true;
}

void AreaLoader::HandleAreaHover(const std::string& metadata) {
    // While the detail view is active a hover only hides it; a preview can appear at the next
    // hover event at the earliest.
    if (detailedHolder && detailedHolder->activeSelf()) {
        detailedHolder->setActive(false);
        return;
    }
    if (previewHolder) previewHolder->setActive(true);
    if (previewRenderer) previewRenderer->sprite(GetSprite(metadata));
}

void AreaLoader::HandleAreaExit() {
    if (previewHolder) previewHolder->setActive(false);
}

void AreaLoader::HandleAreaClick(const std::string& metadata) {
    // Every area is locked, not just the clicked one, so that none reacts behind the open picture;
    // UnlockAreaEvents reverses this.
    for (auto& area : pageAreas) {
        if (!area) continue;
        area->CaptureEvents = false;
        area->ShowOverlay(false);
    }
    if (pageNumberField) pageNumberField->setActive(false);
    if (previewHolder) previewHolder->setActive(false);
    if (detailedHolder) detailedHolder->setActive(true);
    if (gameCloseButton) gameCloseButton->setActive(false);
    if (detailedRenderer) detailedRenderer->sprite(GetSprite(metadata));
}

void AreaLoader::OnDetailedViewToggled(bool isActive) {
    // The close button is the opposite of the detail view in both directions, whereas the page
    // number and the areas are only restored here, having been switched off by the click.
    if (gameCloseButton) gameCloseButton->setActive(!isActive);
    if (!isActive) {
        if (pageNumberField) pageNumberField->setActive(true);
        UnlockAreaEvents();
    }
}

std::string AreaLoader::pictureFolder(const std::string& sceneName) {
    std::string folder = sceneName;
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folder;
}

platform::SpritePtr AreaLoader::GetSprite(const std::string& metadata) {
    // With an atlas, neither the name check nor the picture store below is used.
    if (revista && revista->useAtlas)
        return revista->spriteAtlas ? revista->spriteAtlas->GetSprite(metadata) : nullptr;
    if (Areas::DefaultAreaManager::NameProblem(metadata)) return nullptr; // refused when the area was made
    // A stored null counts as a hit, so a missing picture is searched for once per spread and not
    // at each hover.
    if (auto it = _pictures.find(metadata); it != _pictures.end()) return it->second;
    // In a scene named Cap3Game2 the area "12_1" gives the path "cap3game2/12_1".
    const std::string path =
        pictureFolder(Navigation::Navigator::getInstance().currentScene()) + "/" + metadata;
    platform::SpritePtr sprite;
    // A missing picture leaves the preview or the detail view empty, without a message.
    if (platform::Resources::resolveResource(path, {"png", "jpg", "jpeg"})) {
        // This must be asked before loading, since the load itself may put the texture in the
        // cache. Only paths that were not cached before are noted for release, which leaves
        // textures that others loaded in place.
        const bool wasCached = platform::Texture::isCached(path);
        if (auto texture = platform::Texture::load(path)) {
            sprite = platform::Sprite::create(texture, {0.5f, 0.5f}, 100);
            if (!wasCached) _cachedHere.push_back(path);
        }
    }
    _pictures[metadata] = sprite;
    return sprite;
}

// Drops this loader's sprites first and then the textures they were made from. Both lists end up
// empty, so calling it again does nothing.
void AreaLoader::releasePictures() {
    _pictures.clear();
    for (const auto& path : _cachedHere)
        platform::Texture::release(path);
    _cachedHere.clear();
}

} // namespace KivUtils::Interface::VirtualRevista::Assets
