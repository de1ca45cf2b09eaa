#pragma once
// Storage for the framework's statics and single instances: made on first use, and
// registered then to return to that start-up state between tests.

#include "core/StaticResets.h"

#include <memory>

namespace KivUtils::Common {

// One slot per type: give each static group its own struct.
template <class T> T& staticSlot() {
    static std::unique_ptr<T> slot;
    if (!slot) {
        slot = std::make_unique<T>();
        platform::StaticResets::add(&slot, [] { slot.reset(); });
    }
    return *slot;
}

} // namespace KivUtils::Common
