/*
 * Reads the magazine's description and hands its spreads, chapters and contents to a viewer set up
 * on the layout's objects. The viewer is filled first; the area loader and RevistaControls, which
 * point to it, are added to the same root afterwards. Contents entries are cloned from a prefab,
 * one for each item. revistaSceneAssets reads the description again for itself, so the two
 * functions share no state and can be called in either order.
 */
#include "scenes/Revista/RevistaScene.h"

#include "common/KIVCam.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseEventSystem.h"
#include "gfx/SpriteRenderer.h"
#include "interface/buttons/SceneLoaderButton.h"
#include "interface/revista/ContentButton.h"
#include "interface/revista/VirtualRevista.h"
#include "interface/revista/areas/DefaultAreaManager.h"
#include "interface/revista/assets/AreaLoader.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "layout/Prefab.h"
#include "revista/RevistaContent.h"
#include "scenes/DebugConfig.h"
#include "scenes/Revista/RevistaControls.h"
#include "scenes/SceneNames.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

using namespace platform;
using KivUtils::Interface::VirtualRevista::PageDefinition;
using KivUtils::Interface::VirtualRevista::VirtualRevista;
using KivUtils::Interface::VirtualRevista::Areas::DefaultAreaManager;
using KivUtils::Interface::VirtualRevista::Assets::AreaLoader;

namespace {

// Clones one entry for each contents item under the given parent and registers its button with the
// viewer. The viewer's hasContent depends on this list, so it is computed after this call.
void addContents(SceneObject& entries, const RevistaContent& content, VirtualRevista& viewer) {
    const Template entry = prefab(RevistaEntryLayout);
    for (std::size_t i = 0; i < content.contents.size(); ++i) {
        auto& item = entry.instantiate(&entries);
        item.name("Entry" + std::to_string(i + 1));
        // The title and page labels are each optional: without them the entry still gets its
        // button and is registered.
        if (auto* title = bind<Label>(item, "Text")) {
            title->text(content.contents[i].title);
            title->alignment(TextAnchor::MiddleLeft);
        }
        if (auto* page = bind<Label>(item, "Page")) page->text(std::to_string(content.contents[i].page));
        auto& button = item.addComponent<ContentButton>();
        // Holds the page number as it stands in the description, not a position counted from zero:
        // an item for page 12 stores 12.
        button.chapterPageIndex = content.contents[i].page;
        viewer.contentButtons.emplace_back(&button);
    }
}

} // namespace

void buildRevistaScene(Scene& scene) {
    ensureProductConfig(scene);
    const RevistaContent content = RevistaContent::read();
    // Problems are logged and do not stop the build, which goes on with what content holds.
    for (const auto& p : content.problems)
        Console::logWarning(std::string("Magazine ") + RevistaContent::RESOURCE + ".json: " + p.where + ": " +
                            p.text);

    // The callback borrows content by reference, so it has to run before this function returns.
    Layout::load(RevistaLayout)->instantiate(nullptr, [&](SceneObject& root) {
        if (auto* camera = bindObject(root, "Camera")) camera->addComponent<KivUtils::Common::KIVCam>();
        auto& viewer = root.addComponent<VirtualRevista>();
        // Each spread becomes one PageDefinition, in the order of the description, however many
        // pages it holds.
        for (const auto& spread : content.spreads)
            viewer.pages.push_back(PageDefinition{.pageNumbers = spread});
        viewer.doubleLocationInResources = content.spreadFolder;
        viewer.detailLocationInResources = content.detailFolder;
        for (const auto& chapter : content.chapters)
            viewer.chapterPageNumbers.push_back(chapter.page);
        viewer.doublePageRenderer = bind<SpriteRenderer>(root, "Spread");
        // The order is left before right and top before bottom. An area missing from the layout
        // still takes its slot, as an empty reference, so the others keep their positions.
        for (const char* area :
             {"PageAreas/LeftTop", "PageAreas/LeftBottom", "PageAreas/RightTop", "PageAreas/RightBottom"})
            viewer.pageColliders.emplace_back(bindObject(root, area));
        viewer.previewFrame = bindObject(root, "Preview");
        viewer.previewImage = bind<SpriteRenderer>(root, "Preview/Image");
        viewer.pageNumberField = bind<InputField>(root, "Canvas/PageBar/PageNumber");
        viewer.nextBtn = {bindObject(root, "Next")};
        viewer.prevBtn = {bindObject(root, "Prev")};
        viewer.nextChapterBtns = {bindObject(root, "NextChapter")};
        viewer.prevChapterBtns = {bindObject(root, "PrevChapter")};
        viewer.content = bindObject(root, "ContentsCanvas");
        viewer.contentOpenButton = bindObject(root, "Contents");
        viewer.contentCloseButton = bind<Button>(root, "ContentsCanvas/Panel/Close");
        if (auto* entries = bindObject(root, "ContentsCanvas/Panel/Entries"))
            addContents(*entries, content, viewer);
        // Needs both the panel and at least one registered entry, hence its place after
        // addContents. A magazine with no contents items gets false even though the panel exists.
        viewer.hasContent = viewer.content && !viewer.contentButtons.empty();
        viewer.detailViewHolder = bindObject(root, "Detail");
        viewer.detailView = bind<SpriteRenderer>(root, "Detail/Image");
        viewer.detailViewBackButton = bindObject(root, "Detail/Back");
        // The shade over the spread takes the pointer while a detail is shown, so nothing under it reacts.
        if (auto* shade = bindObject(root, "Detail/Shade"))
            shade->addComponent<KivUtils::Events::MouseEventSystem>();

        // Kept in a variable because the area loader below takes the same object as its game close
        // button. It may be null, in which case no scene loader is attached.
        auto* home = bindObject(root, "Home");
        if (home)
            home->addComponent<KivUtils::Interface::SceneLoaderButton>().sceneToLoad = SceneNames::Interface;

        // The manager is made and given its folder before the loader, which stores a pointer to
        // it.
        auto& manager = root.addComponent<DefaultAreaManager>();
        manager.JsonPath = content.areaFolder;
        auto& loader = root.addComponent<AreaLoader>();
        loader.revista = &viewer;
        loader.areaManager = &manager;
        loader.gameCloseButton = home;

        auto& controls = root.addComponent<RevistaControls>();
        controls.viewer = &viewer;
        controls.pageBar = bindObject(root, "Canvas/PageBar");
        // The same scene as the Home button's, so Escape and the button lead to one place.
        controls.homeScene = SceneNames::Interface;
    });
}

SceneAssets revistaSceneAssets() {
    auto assets = layoutAssets({RevistaLayout, RevistaEntryLayout});
    // The first spread's detail pictures are asked for as soon as the viewer starts.
    const RevistaContent content = RevistaContent::read();
    // front() needs at least one spread, so an empty magazine adds nothing. Each page of the
    // spread adds two pictures: with a folder "D/", pages 2 and 3 give D/2_1, D/2_2, D/3_1 and
    // D/3_2.
    if (!content.spreads.empty())
        for (std::int32_t page : content.spreads.front())
            for (int k = 1; k <= 2; ++k)
                assets.pictures.push_back(content.detailFolder + std::to_string(page) + "_" +
                                          std::to_string(k));
    // Converted last, so that the pictures added above are included.
    return assets.sceneAssets();
}
