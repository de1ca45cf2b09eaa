#pragma once
// Clips the children of its object to the object's rectangle (drawing and pointer hits).
// The object's own graphic is drawn only with showMaskGraphic.

#include "core/Component.h"

namespace platform {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace platform
