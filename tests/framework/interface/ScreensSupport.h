#pragma once
// What the loading-screen and dialog tests share: the state of the scene's pointer processor
// and a loading screen built in code from plain sprites.

#include "core/SceneObject.h"
#include "core/Template.h"
#include "events/MouseEventProccessor.h"
#include "gfx/SortingLayers.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/LoadingScreen.h"

namespace screens_test {

using KivUtils::Events::MouseEventProccessor;

// Whether the current scene's processor captures pointer events (false without one).
inline bool capturing() {
    auto* p = MouseEventProccessor::current();
    return p && p->captureEvents();
}

struct ScreenParts {
    bool background = true;
    int characters = 2;
    bool animObject = true;
};

inline platform::SpriteRenderer& addSprite(platform::SceneObject& parent, const std::string& name, int order,
                                           const std::string& layer = "Default") {
    auto& o = platform::SceneObject::create(name, &parent);
    auto& r = o.addComponent<platform::SpriteRenderer>();
    r.sprite(platform::Sprite::create(platform::Texture::solid(platform::Color::white(), 4, 4)));
    r.sortingLayerName(layer);
    r.sortingOrder(order);
    return r;
}

// Wires the parts before anything wakes, as a prefab's builder does.
inline platform::SceneObject& buildScreen(platform::SceneObject& root, ScreenParts parts) {
    auto& screen = root.addComponent<KivUtils::Interface::LoadingScreen>();
    if (parts.background) screen.bg = &addSprite(root, "Background", 0, "BackLayer");
    for (int i = 0; i < parts.characters; ++i)
        screen.characters.emplace_back(
            &addSprite(root, "Character" + std::to_string(i), 1 + i, "CharacterLayer"));
    if (parts.animObject) screen.animObject = &addSprite(root, "Star", 4, "StarLayer").sceneObject();
    return root;
}

// The layers the parts are drawn on, so a test can tell which one a text copied.
inline void addLayers() {
    for (const char* layer : {"BackLayer", "CharacterLayer", "StarLayer"})
        platform::SortingLayers::add(layer);
}

inline platform::Template screenTemplate(ScreenParts parts = {}) {
    return platform::Template("LoadingScreen",
                              [parts](platform::SceneObject& root) { buildScreen(root, parts); });
}

} // namespace screens_test
