#pragma once
// Marks a canvas whose graphics the event system hit-tests; a canvas without one is
// drawn but lets the pointer through.

#include "core/Component.h"

namespace platform {

class GraphicRaycaster : public Component {};

} // namespace platform
