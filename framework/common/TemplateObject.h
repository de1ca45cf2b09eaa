#pragma once
// A stored scene-object template instantiated at run time: the platform's template (a layout
// prefab or a builder), whose whole subtree is built and wired before anything in it wakes.

#include "core/Template.h"

namespace KivUtils::Common {

using TemplateObject = platform::Template;

} // namespace KivUtils::Common
