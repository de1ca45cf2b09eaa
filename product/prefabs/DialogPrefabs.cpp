#include "prefabs/DialogPrefabs.h"

#include "core/SceneObject.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "layout/Bind.h"
#include "layout/Prefab.h"
#include "ui/Button.h"
#include "ui/Label.h"

using namespace platform;

Template messageBoxPrefab() {
    return prefab(MessageBoxLayout, [](SceneObject& root) {
        auto& box = root.addComponent<KivUtils::Interface::UI::MessageBox>();
        box.textField = bind<Label>(root, "Panel/Message");
        box.yesButton = bind<Button>(root, "Panel/Yes");
        box.noButton = bind<Button>(root, "Panel/No");
        box.okButton = bind<Button>(root, "Panel/Ok");
    });
}

Template cuprinsPrefab() {
    return prefab(CuprinsLayout, [](SceneObject& root) {
        auto& cuprins = root.addComponent<KivUtils::Interface::UI::CuprinsCanvas>();
        cuprins.closeButton = bind<Button>(root, "Panel/Close");
    });
}
