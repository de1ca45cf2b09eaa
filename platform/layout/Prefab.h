#pragma once
// A prefab: a layout instantiated as a template. Its builder (C++) binds the built objects
// by path and wires them before the subtree wakes.

#include "core/Template.h"
#include "layout/Layout.h"

#include <string_view>

namespace platform {

// Reads Layouts/<layoutName>.json once; every instantiation builds, wires and wakes a copy.
Template prefab(std::string_view layoutName, Layout::Wiring wire = {});

} // namespace platform
