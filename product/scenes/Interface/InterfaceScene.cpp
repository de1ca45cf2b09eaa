/*
 * Builds the main screen in a fixed order. The chapter count is settled first, creating a
 * configuration, a loading screen and settings if the scene runs alone; then the four overlay
 * canvases are instantiated; last comes the main layout, whose root receives MainInterface with
 * references to its own buttons and to those canvases. Chapter buttons are generated from the
 * count, and a button's name drives its picture, its caption and what it opens. The asset list at
 * the end uses the same names to find the pictures.
 */
#include "scenes/Interface/InterfaceScene.h"

#include "book/BookPrefab.h"
#include "common/KIVCam.h"
#include "core/Component.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "gfx/Sprite.h"
#include "interface/CapButton.h"
#include "interface/MainInterface.h"
#include "interface/ProductConfig.h"
#include "interface/buttons/InterfaceCloseButton.h"
#include "interface/buttons/PlayStoreButton.h"
#include "interface/buttons/SiteButton.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "interface/ui/ProfilesCanvas.h"
#include "interface/ui/SettingsCanvas.h"
#include "io/Resources.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "layout/Prefab.h"
#include "prefabs/DialogPrefabs.h"
#include "prefabs/InterfacePrefabs.h"
#include "scenes/DebugConfig.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

using namespace platform;
using namespace KivUtils::Interface;

namespace {

// Intro counts as a button too, so seven chapters fill exactly two rows.
constexpr std::size_t BUTTONS_PER_ROW = 4;
// What a chapter button's name says it opens (see CapButton).
constexpr const char* INTRO_NAME = "intro";
// The caption cuts this prefix off and the name list puts it on, so both must use the same
// constant.
constexpr const char* CHAPTER_PREFIX = "cap";

std::string pictureOf(const std::string& buttonName) {
    return "Interface/button_" + buttonName;
}

// Expects the intro name or the prefix followed by a number: "cap12" loses its first three
// characters and becomes "Capitolul 12".
std::string captionOf(const std::string& buttonName) {
    if (buttonName == INTRO_NAME) return "Să începem!";
    return "Capitolul " + buttonName.substr(std::string_view(CHAPTER_PREFIX).size());
}

// Without the start-up (the scene started on its own): the settings it would have set.
class StandaloneSettings : public Component {
protected:
    // Acts only when no settings reference exists, so one chosen earlier stays in force.
    void awake() override {
        if (!KivUtils::Data::SettingsFactory::Settings())
            KivUtils::Data::SettingsFactory::SetSettingsReference(
                &KivUtils::Interface::Data::SaveDataManager::getInstance());
    }
};

// The configuration read now (a scene opened on its own makes one that wakes with it).
std::size_t configuredChapters(Scene& scene) {
    // An existing configuration answers at once, and none of the stand-alone objects below are
    // made.
    if (auto* config = ProductConfig::getInstance()) return config->chapters.size();
    ensureProductConfig(scene);
    ensureLoadingScreen();
    scene.createObject("StandaloneSettings").addComponent<StandaloneSettings>();
    // The new configuration is looked up by its object's name, inactive objects included, because
    // it may not have woken yet and getInstance() could still find nothing.
    auto* made = scene.findIncludingInactive(ProductConfig::DEBUG_OBJECT_NAME);
    auto* config = made ? made->getComponent<ProductConfig>() : nullptr;
    // Zero chapters is a valid answer: the screen then shows the intro button alone.
    return config ? config->chapters.size() : 0;
}

// Fills rows of four in name order. With five chapters there are six names: the first row takes
// intro and cap1 to cap3, the second cap4 and cap5.
void addChapterButtons(SceneObject& chapters, std::size_t count) {
    const Template row = prefab(ChapterRowLayout);
    const Template button = prefab(ChapterButtonLayout);
    const auto names = chapterButtonNames(count);
    SceneObject* currentRow = nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Index 0 always starts a row, so currentRow is set before the first button needs it.
        if (i % BUTTONS_PER_ROW == 0) currentRow = &row.instantiate(&chapters);
        auto& item = button.instantiate(currentRow);
        // The name goes on before CapButton is added, since that component takes its meaning from
        // it.
        item.name(names[i]);
        // The picture is replaced only if a matching png exists; otherwise the image keeps what
        // the prefab gave it.
        if (auto* image = item.getComponent<Image>())
            if (Resources::resolveResource(pictureOf(names[i]), {"png"}))
                image->sprite(Sprite::load(pictureOf(names[i])));
        // A button without a caption label is still usable, so the label is optional.
        if (auto* caption = bind<Label>(item, "Caption")) caption->text(captionOf(names[i]));
        item.addComponent<CapButton>();
    }
}

} // namespace

// The result has one more entry than there are chapters, and its last entry is the highest
// chapter; for 0 that is intro itself.
std::vector<std::string> chapterButtonNames(std::size_t chapters) {
    std::vector<std::string> names{std::string(INTRO_NAME)};
    for (std::size_t i = 1; i <= chapters; ++i)
        names.push_back(std::string(CHAPTER_PREFIX) + std::to_string(i));
    return names;
}

void buildInterfaceScene(Scene& scene) {
    // Must run before the layout is built, as it both counts the chapters and makes sure a
    // configuration exists.
    const std::size_t chapterCount = configuredChapters(scene);

    // The canvases are created outside the main layout and ahead of it, so that their pointers are
    // ready when MainInterface is filled in.
    auto* cuprins = cuprinsPrefab().instantiate().getComponent<UI::CuprinsCanvas>();
    auto* settings = settingsPrefab().instantiate().getComponent<UI::SettingsCanvas>();
    auto* profiles = profilesPrefab().instantiate().getComponent<UI::ProfilesCanvas>();
    auto* messageBox = messageBoxPrefab().instantiate().getComponent<UI::MessageBox>();

    Layout::load(InterfaceLayout)->instantiate(nullptr, [&](SceneObject& root) {
        if (auto* camera = bindObject(root, "Camera")) camera->addComponent<KivUtils::Common::KIVCam>();
        if (auto* chapters = bindObject(root, "Canvas/Chapters")) addChapterButtons(*chapters, chapterCount);
        if (auto* close = bindObject(root, "Canvas/Top/Close")) close->addComponent<InterfaceCloseButton>();
        if (auto* site = bindObject(root, "Canvas/Links/Site")) site->addComponent<SiteButton>();
        if (auto* store = bindObject(root, "Canvas/Links/Store")) store->addComponent<PlayStoreButton>();

        auto& main = root.addComponent<MainInterface>();
        main.cuprinsButton = bindObject(root, "Canvas/Top/Contents");
        main.settingsButton = bindObject(root, "Canvas/Top/Settings");
        main.profileButton = bindObject(root, "Canvas/Profile");
        main.profileLabel = bind<Label>(root, "Canvas/ProfileName");
        // These four are separate instances, not children of this root.
        main.cuprinsCanvas = cuprins;
        main.settingsCanvas = settings;
        main.profilesCanvas = profiles;
        main.messageBox = messageBox;

        // The school book: its two closed books on the right; an open book covers the screen.
        auto& bookSpot = SceneObject::create("BookSpot", &root);
        // The position is relative to the layout's root, which is the parent of this spot.
        bookSpot.transform().localPosition({5.2f, -0.725f, 0});
        // The book shares the message box that MainInterface uses.
        placeBook(bookSpot, {.messageBox = messageBox});
    });
}

// The picture loop needs chapter numbers without a gap: it tries cap1, cap2 and so on and ends at
// the first one with no png, so with cap1 to cap3 and cap5 present it stops at cap4.
SceneAssets interfaceSceneAssets() {
    auto assets = layoutAssets({InterfaceLayout, SettingsLayout, ProfilesLayout, ProfilePickLayout,
                                ChapterRowLayout, ChapterButtonLayout, CuprinsLayout, MessageBoxLayout, BookLayout});
    // The chapters' pictures are chosen by code: those the resources hold are decoded ahead.
    for (std::size_t i = 1; Resources::resolveResource(pictureOf(chapterButtonNames(i).back()), {"png"}); ++i)
        assets.pictures.push_back(pictureOf(chapterButtonNames(i).back()));
    return assets.sceneAssets();
}
