#pragma once
// Puts a spread's clickable areas on the magazine viewer: at every page change it has the
// area manager create the new spread's areas and wires them to the viewer's preview and detail
// view. Resting on an area previews its picture, a click opens it in the detail view and locks
// the areas (and hides the page number and the scene's close button) until the viewer's back
// button closes it. An area's picture is "<current scene in lower case>/<area name>", or the
// atlas picture of that name when the viewer uses its atlas.

#include "core/Component.h"
#include "core/Ref.h"
#include "gfx/Sprite.h"
#include "interface/revista/areas/metadata/VirtualRevistAreas.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ClickablePageArea;

namespace platform {
class SceneObject;
class SpriteRenderer;
} // namespace platform

namespace KivUtils::Interface::VirtualRevista {
class VirtualRevista;
namespace Areas {
class DefaultAreaManager;
}
} // namespace KivUtils::Interface::VirtualRevista

namespace KivUtils::Interface::VirtualRevista::Assets {

class AreaLoader : public platform::Component {
public:
    platform::Ref<VirtualRevista> revista;
    platform::Ref<Areas::DefaultAreaManager> areaManager;
    platform::Ref<platform::SceneObject> gameCloseButton;
    // Taken from the viewer when the loader starts.
    platform::Ref<platform::SceneObject> previewHolder;
    platform::Ref<platform::SpriteRenderer> previewRenderer;
    platform::Ref<platform::SceneObject> detailedHolder;
    platform::Ref<platform::SpriteRenderer> detailedRenderer;
    platform::Ref<platform::SceneObject> pageNumberField;
    std::vector<platform::Ref<ClickablePageArea>> pageAreas;

    void OnPageChanged(std::int32_t pageIndex);
    void OnDetailedViewToggled(bool isActive);
    void LoadPageAreas();
    void CreatePageAreas(const Areas::Metadata::VirtualRevistAreas& data);
    void ClearExistingAreas();
    void UnlockAreaEvents();
    void HandleAreaClick(const std::string& metadata);
    void HandleAreaHover(const std::string& metadata);
    void HandleAreaExit();
    platform::SpritePtr GetSprite(const std::string& metadata);

    // The resource folder of the areas' pictures for a scene: its name in lower case.
    static std::string pictureFolder(const std::string& sceneName);

protected:
    void start() override;
    void onDestroy() override;

private:
    void releasePictures();

    // The current areas' pictures, loaded once per spread rather than at every hovered frame;
    // those this loader brought into the picture cache leave it with their spread.
    std::map<std::string, platform::SpritePtr> _pictures;
    std::vector<std::string> _cachedHere;
};

} // namespace KivUtils::Interface::VirtualRevista::Assets
