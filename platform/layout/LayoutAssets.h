#pragma once
// What a layout names from the resources, so that a scene's background load can decode it
// before the scene is built: collected from its objects and, recursively, its prefabs.

#include "core/SceneManager.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LayoutAssets {
    std::vector<std::string> pictures; // resource paths as written, each once, in file order
    // Pictures only objects that start inactive show (a closed panel, a page not open yet),
    // and no shown one: decoded when first drawn, not ahead.
    std::vector<std::string> hiddenPictures;
    std::vector<std::string> sounds;
    std::vector<std::string> fonts;

    void merge(const LayoutAssets& other);
    // What SceneManager::registerScene takes (fonts load on first use): the shown pictures.
    SceneAssets sceneAssets() const;
};

// The assets of these layouts together (e.g. a scene's layout and the prefabs its code
// instantiates), with the theme's fonts that they use.
LayoutAssets layoutAssets(std::initializer_list<std::string_view> layoutNames);

} // namespace platform
