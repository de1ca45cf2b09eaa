#include "visual/BackgroundRepeater.h"

#include "core/Time.h"
#include "core/Transform.h"

#include <cmath>

namespace KivUtils::Visual {

using namespace platform;

void BackgroundRepeater::awake() {
    startPosition = transform().position();
}

void BackgroundRepeater::update() {
    float r = 0;
    if (tileSizeZ > 0) {
        // In double: game time grows for ever and a float product would lose the fraction.
        double wrapped = std::fmod(Time::time() * double(scrollSpeed), double(tileSizeZ));
        if (wrapped < 0) wrapped += tileSizeZ;
        r = float(wrapped);
        if (r >= tileSizeZ) r = 0;
    }
    transform().position(startPosition + Vec3{-1, 0, 0} * r);
}

} // namespace KivUtils::Visual
