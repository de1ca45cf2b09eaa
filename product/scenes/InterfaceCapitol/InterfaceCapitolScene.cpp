/*
 * Builds the chapter screen by instantiating its layout and attaching components to objects found
 * by name. CapitolInterface is made first, because the key, song and name components added after
 * it each hold a pointer to it. The children of Capitols are prepared and listed in layout order,
 * and that order numbers the chapters.
 */
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"

#include "common/StringUtils.h"
#include "interface/CapButtonResolver.h"
#include "interface/capitol/CapitolInterface.h"
#include "interface/capitol/Element.h"
#include "interface/capitol/InterfaceIndicator.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "scenes/DebugConfig.h"
#include "scenes/InterfaceCapitol/CapitolKeys.h"
#include "scenes/InterfaceCapitol/ChapterNames.h"
#include "scenes/InterfaceCapitol/ChapterSongButton.h"

using namespace platform;
using KivUtils::Interface::CapitolInterface::CapitolInterface;
using KivUtils::Interface::CapitolInterface::Element;
using KivUtils::Interface::CapitolInterface::InterfaceIndicator;

// Goes by the children's names alone: an integer such as "12" only marks the root as numbered, a
// name whose meaning has a type gets an Element, and other names are left as they are. An Element
// already present is kept and not touched.
void prepareChapterRoot(SceneObject& root) {
    bool numbered = false;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        SceneObject& child = root.child(i);
        if (KivUtils::Common::StringUtils::isInt(child.name())) {
            numbered = true;
        } else if (Element::meaningOf(child.name()).type && !child.getComponent<Element>()) {
            child.addComponent<Element>().tryToResolve = true;
        }
    }
    // Added after the loop so that several numbered children still give the root one resolver.
    if (numbered) root.addComponent<KivUtils::Interface::InterfacePlayList::CapButtonResolver>();
}

void buildInterfaceCapitolScene(Scene& scene) {
    ensureProductConfig(scene);
    Layout::load(InterfaceCapitolLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& screen = root.addComponent<CapitolInterface>();
        screen.backButton = bindObject(root, "Back");
        screen.playButton = bindObject(root, "Play");
        if (SceneObject* indicatorObject = bindObject(root, "Indicator")) {
            auto& indicator = indicatorObject->addComponent<InterfaceIndicator>();
            indicator.indicators = {bindObject(root, "Indicator/LessonMarker"),
                                    bindObject(root, "Indicator/GameMarker")};
            screen.indicator = &indicator;
        }
        // Without Capitols the list stays empty, and ChapterSongButton then finds chapter number
        // 0.
        if (SceneObject* capitols = bindObject(root, "Capitols")) {
            for (std::size_t i = 0; i < capitols->childCount(); ++i) {
                SceneObject& chapter = capitols->child(i);
                prepareChapterRoot(chapter);
                screen.capitols.emplace_back(&chapter);
            }
        }
        root.addComponent<CapitolKeys>().screen = &screen;
        // The chapter's song and the spoken names.
        auto& song = root.addComponent<ChapterSongButton>();
        song.screen = &screen;
        song.button = bindObject(root, "Song");
        auto& names = root.addComponent<ChapterNames>();
        names.screen = &screen;
        // Copies references bound above, so song.button has to be set before this line.
        names.buttons = {screen.backButton, screen.playButton, song.button};
    });
}

SceneAssets interfaceCapitolAssets() {
    return layoutAssets({InterfaceCapitolLayout}).sceneAssets();
}
