#pragma once
// Scrolls a background to the left at scrollSpeed and jumps back by one tile each time it has
// moved a whole tile, so a picture of two equal tiles seems to run for ever.

#include "core/Component.h"
#include "core/Math.h"

namespace KivUtils::Visual {

class BackgroundRepeater : public platform::Component {
public:
    float scrollSpeed = 1; // units per second
    float tileSizeZ = 1;   // the tile's width in units
    platform::Vec3 startPosition;

protected:
    void awake() override;
    void update() override;
};

} // namespace KivUtils::Visual
