/*
 * Combines the asset lists of several layouts without duplicates, in order of first mention. A
 * picture shown by one layout outranks the same picture hidden in another, whichever is merged
 * first.
 */
#include "layout/LayoutAssets.h"

#include "layout/Layout.h"

#include <algorithm>

namespace platform {

namespace {
void mergeInto(std::vector<std::string>& into, const std::vector<std::string>& from) {
    for (const std::string& s : from)
        if (std::find(into.begin(), into.end(), s) == into.end()) into.push_back(s);
}
} // namespace

void LayoutAssets::merge(const LayoutAssets& other) {
    mergeInto(pictures, other.pictures);
    mergeInto(hiddenPictures, other.hiddenPictures);
    // Must follow both picture merges: shown {a} with hidden {a, b} leaves hidden {b}.
    std::erase_if(hiddenPictures, [this](const std::string& s) {
        return std::find(pictures.begin(), pictures.end(), s) != pictures.end();
    });
    mergeInto(sounds, other.sounds);
    mergeInto(fonts, other.fonts);
}

SceneAssets LayoutAssets::sceneAssets() const {
    return SceneAssets{pictures, sounds};
}

LayoutAssets layoutAssets(std::initializer_list<std::string_view> layoutNames) {
    LayoutAssets all;
    for (std::string_view name : layoutNames)
        all.merge(Layout::load(name)->assets());
    return all;
}

} // namespace platform
