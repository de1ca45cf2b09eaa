#pragma once
// Marks the root of a built layout (or prefab) with the layout's name, so that binding by
// path can say which layout lacks an object.

#include "core/Component.h"

#include <string>

namespace platform::layout_internal {

class LayoutRoot : public Component {
public:
    explicit LayoutRoot(std::string layoutName) : layoutName(std::move(layoutName)) {}
    std::string layoutName;
};

} // namespace platform::layout_internal
