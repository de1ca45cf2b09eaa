/*
 * Builds the magazine editor scene from its layout. The callback given to instantiate receives the
 * new root, adds the AreaEditor to it, fills its references by path and wires the buttons to it.
 * The asset list names both layouts, because the area prefab is instantiated apart from the
 * scene's own layout.
 */
#include "scenes/RevistaEditor/RevistaEditorScene.h"

#include "common/KIVCam.h"
#include "core/SceneObject.h"
#include "gfx/SpriteRenderer.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "scenes/RevistaEditor/AreaEditor.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

using namespace platform;

void buildRevistaEditorScene(Scene&) {
    Layout::load(RevistaEditorLayout)->instantiate(nullptr, [](SceneObject& root) {
        if (auto* camera = bindObject(root, "Camera")) camera->addComponent<KivUtils::Common::KIVCam>();
        auto& editor = root.addComponent<AreaEditor>();
        editor.content = RevistaContent::read();
        editor.spread = bind<SpriteRenderer>(root, "Spread");
        editor.areasParent = bindObject(root, "Areas");
        editor.pagesLabel = bind<Label>(root, "Canvas/Bottom/Pages");
        editor.status = bind<Label>(root, "Canvas/Bottom/Status");
        editor.areaTemplate = prefab(RevistaDrawnAreaLayout);
        AreaEditor* self = &editor;
        // A button the layout lacks is skipped, and the editor's other actions still work. The
        // editor is also the subscriber, and the lambda captures a plain pointer to it.
        if (auto* prev = bind<Button>(root, "Canvas/Bottom/Prev"))
            prev->onClick.subscribe(&editor, [self] { self->turn(-1); });
        if (auto* next = bind<Button>(root, "Canvas/Bottom/Next"))
            next->onClick.subscribe(&editor, [self] { self->turn(1); });
        if (auto* save = bind<Button>(root, "Canvas/Bottom/Save"))
            save->onClick.subscribe(&editor, [self] { self->save(); });
    });
}

SceneAssets revistaEditorAssets() {
    return layoutAssets({RevistaEditorLayout, RevistaDrawnAreaLayout}).sceneAssets();
}
