#pragma once
// One chapter of the product configuration: its actions in play order.

#include "common/MultiDimensionalArray.h"
#include "interface/InterfaceAction.h"

namespace KivUtils::Interface {

class CapitolList : public Common::MultiDimensionalArray<InterfacePlayList::InterfaceAction> {
public:
    CapitolList() = default;
    explicit CapitolList(int size) : MultiDimensionalArray(size) {}
    // New actions with the same type, target and sub-type.
    CapitolList Clone() const;
};

} // namespace KivUtils::Interface
