#pragma once
// Pictures packed under names, for a magazine whose pictures are not loaded by path.

#include "gfx/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace KivUtils::Interface::VirtualRevista {

class SpriteAtlas {
public:
    void add(std::string name, platform::SpritePtr sprite) { _sprites[std::move(name)] = std::move(sprite); }
    // The sprite of that name, or none.
    platform::SpritePtr GetSprite(std::string_view name) const {
        auto it = _sprites.find(name);
        return it == _sprites.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, platform::SpritePtr, std::less<>> _sprites;
};

using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

} // namespace KivUtils::Interface::VirtualRevista
