/*
 * Turns the two panel layouts into working panels: each wiring function adds the panel's component
 * to the root and binds its widgets by path, and the matching template runs that same function on
 * its copies.
 */
#include "prefabs/DialogPrefabs.h"

#include "core/SceneObject.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "layout/Bind.h"
#include "layout/Prefab.h"
#include "ui/Button.h"
#include "ui/Label.h"

using namespace platform;

void wireMessageBox(SceneObject& root) {
    auto& box = root.addComponent<KivUtils::Interface::UI::MessageBox>();
    // Paths are relative to `root` and must match the layout's object names.
    box.textField = bind<Label>(root, "Panel/Message");
    box.yesButton = bind<Button>(root, "Panel/Yes");
    box.noButton = bind<Button>(root, "Panel/No");
    box.okButton = bind<Button>(root, "Panel/Ok");
}

void wireCuprins(SceneObject& root) {
    auto& cuprins = root.addComponent<KivUtils::Interface::UI::CuprinsCanvas>();
    cuprins.closeButton = bind<Button>(root, "Panel/Close");
}

Template messageBoxPrefab() {
    return prefab(MessageBoxLayout, wireMessageBox);
}

Template cuprinsPrefab() {
    return prefab(CuprinsLayout, wireCuprins);
}
