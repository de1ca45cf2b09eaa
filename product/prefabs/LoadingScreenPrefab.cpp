#include "prefabs/LoadingScreenPrefab.h"

#include "core/SceneObject.h"
#include "core/Tween.h"
#include "gfx/SpriteRenderer.h"
#include "interface/LoadingScreen.h"
#include "layout/Bind.h"
#include "layout/Prefab.h"

using namespace platform;

namespace {

// The star turns once every 2.4 s and bobs gently; both loops die with it.
void animateStar(SceneObject& star) {
    tweenRotation(star, {0, 0, -360}, 2.4).ease(Ease::Linear).loops(-1).ignoreTimeScale();
    Vec3 p = star.transform().localPosition();
    tweenLocalPosition(star, {p.x, p.y + 0.25f, p.z}, 0.8)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::Yoyo)
        .ignoreTimeScale();
}

} // namespace

Template loadingScreenPrefab() {
    return prefab(LoadingScreenLayout, [](SceneObject& root) {
        auto& screen = root.addComponent<KivUtils::Interface::LoadingScreen>();
        screen.bg = bind<SpriteRenderer>(root, "Background");
        for (const char* path : {"Girl", "Boy"})
            if (auto* character = bind<SpriteRenderer>(root, path)) screen.characters.emplace_back(character);
        if (auto* star = bind<SpriteRenderer>(root, "Star")) {
            screen.animObject = &star->sceneObject();
            animateStar(star->sceneObject());
        }
        // It covers the whole view, the scene's canvases (and any open dialog) included.
        for (auto* renderer : root.getComponentsInChildren<WorldRenderer>(true))
            renderer->drawOverUi(true);
    });
}
