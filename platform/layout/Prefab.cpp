/*
 * Loads the layout at once and returns a template sharing it.
 */
#include "layout/Prefab.h"

namespace platform {

Template prefab(std::string_view layoutName, Layout::Wiring wire) {
    return Layout::load(layoutName)->asTemplate(std::move(wire));
}

} // namespace platform
