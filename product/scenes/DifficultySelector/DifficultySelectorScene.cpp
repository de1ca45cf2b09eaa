/*
 * Builds the level choice from its layout. While the layout is instantiated, the selector is
 * attached to the root and given the two tiles found by name, and the same two objects go to the
 * key focus, so pointer and keys act on the same tiles.
 */
#include "scenes/DifficultySelector/DifficultySelectorScene.h"

#include "interface/DificultySelector.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "scenes/DebugConfig.h"
#include "scenes/SceneNames.h"
#include "ui/EscapeTo.h"
#include "ui/SpriteKeyFocus.h"

using namespace platform;

void buildDifficultySelectorScene(Scene& scene) {
    ensureProductConfig(scene);
    Layout::load(DifficultySelectorLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& selector = root.addComponent<KivUtils::Interface::DificultySelector>();
        selector.medieButton = bindObject(root, "Medie");
        selector.mareButton = bindObject(root, "Mare");
        auto& keys = root.addComponent<SpriteKeyFocus>();
        // Reads the selector's fields, so it must come after both binds.
        keys.targets = {selector.medieButton, selector.mareButton};
        root.addComponent<EscapeTo>(SceneNames::InterfaceCapitol);
    });
}

SceneAssets difficultySelectorAssets() {
    return layoutAssets({DifficultySelectorLayout}).sceneAssets();
}
